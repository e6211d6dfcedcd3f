/*
 * Compares one option with each picture's code, so at most one of the three shows.
 */
#include "core/PointerMarks.h"

namespace tv {

void SetCursorOption(PointerMarks& marks, Long option) {
  marks.imgLook.visible = option == CursorOption::Look;
  marks.imgLeft.visible = option == CursorOption::TurnLeft;
  marks.imgRight.visible = option == CursorOption::TurnRight;
  marks.lbl1AP.visible = false;
}

}  // namespace tv

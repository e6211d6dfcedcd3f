#include "core/PointerMarks.h"

namespace tv {

void SetCursorOption(PointerMarks& marks, Long option) {
  marks.imgLook.visible = option == 1;
  marks.imgLeft.visible = option == 2;
  marks.imgRight.visible = option == 3;
  marks.lbl1AP.visible = false;
}

}  // namespace tv

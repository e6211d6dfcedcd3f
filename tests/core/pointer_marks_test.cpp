// The marks beside the pointer: one of look, turn left and turn right, or none, and the cost
// label hidden by every choice.
#include <gtest/gtest.h>

#include "core/PointerMarks.h"

namespace tv {
namespace {

TEST(SetCursorOption, ShowsOneMarkAndHidesTheCostLabel) {
  struct Case {
    Long option;
    bool look, left, right;
  };
  const Case cases[] = {{0, false, false, false}, {1, true, false, false},
                        {2, false, true, false},  {3, false, false, true},
                        {4, false, false, false}, {-1, false, false, false}};
  for (const Case& c : cases) {
    PointerMarks marks;
    for (Mark* m : {&marks.imgLook, &marks.imgLeft, &marks.imgRight, &marks.lbl1AP}) {
      m->visible = true;
      m->left = 7;
      m->top = 9;
    }
    marks.curMove.visible = true;
    SetCursorOption(marks, c.option);
    EXPECT_EQ(marks.imgLook.visible, c.look) << c.option;
    EXPECT_EQ(marks.imgLeft.visible, c.left) << c.option;
    EXPECT_EQ(marks.imgRight.visible, c.right) << c.option;
    EXPECT_FALSE(marks.lbl1AP.visible) << c.option;
    // Positions are the caller's; the other marks are not touched.
    EXPECT_EQ(marks.imgLook.left, 7);
    EXPECT_EQ(marks.lbl1AP.top, 9);
    EXPECT_TRUE(marks.curMove.visible);
  }
}

}  // namespace
}  // namespace tv

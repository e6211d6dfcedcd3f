// Where the form's pointer points: an icon with its centre, a cursor file with the hot spot it
// stores; a damaged header or a hot spot off the picture falls back to the centre.
#include <gtest/gtest.h>

#include <string>

#include "battle/PointerHotSpot.h"
#include "support/TestFolder.h"

namespace tv {
namespace {

// The six-byte header and the first directory entry of an icon (type 1) or cursor (type 2)
// file; the fields after the hot spot do not matter here.
std::string header(int type, int count, int hotX, int hotY) {
  std::string bytes = {0, 0, static_cast<char>(type), 0, static_cast<char>(count), 0};
  const std::string entry = {32,
                             32,
                             0,
                             0,
                             static_cast<char>(hotX & 0xff),
                             static_cast<char>(hotX >> 8),
                             static_cast<char>(hotY & 0xff),
                             static_cast<char>(hotY >> 8),
                             0,
                             0,
                             0,
                             0,
                             22,
                             0,
                             0,
                             0};
  return bytes + entry;
}

struct HotSpotCase {
  const char* name;
  std::string file;
  HotSpot expected;
};

class PointerHotSpotCases : public ::testing::TestWithParam<HotSpotCase> {};

TEST_P(PointerHotSpotCases, OfA32By32Picture) {
  EXPECT_EQ(PointerHotSpot(GetParam().file, 32, 32), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PointerHotSpotCases,
    ::testing::Values(
        // An icon's entry holds one plane and 32 bits per pixel there: no hot spot at (1, 32).
        HotSpotCase{"IconPointsWithItsCentre", header(1, 1, 1, 32), {16, 16}},
        HotSpotCase{"CursorPointsWithItsOwnHotSpot", header(2, 1, 3, 29), {3, 29}},
        HotSpotCase{"CursorAtItsCorner", header(2, 1, 0, 0), {0, 0}},
        HotSpotCase{"CursorHotSpotOffThePicture", header(2, 1, 40, 2), {16, 16}},
        HotSpotCase{"CursorWithNoPicture", header(2, 0, 3, 4), {16, 16}},
        HotSpotCase{"CutShort", header(2, 1, 3, 4).substr(0, 12), {16, 16}},
        HotSpotCase{"NotAnIconAtAll", std::string("BM") + std::string(40, '\0'), {16, 16}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PointerHotSpot, TheGamesPointerIsAnIconAndPointsWithItsCentre) {
  const std::string bytes =
      test::readFile(std::filesystem::path(TALIVERIA_GAME_DIR) / "Master.dat/Cursor.ico");
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(PointerHotSpot(bytes, 32, 32), (HotSpot{16, 16}));
}

}  // namespace
}  // namespace tv

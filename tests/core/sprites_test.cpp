// Sprite frames of the fighters, the masks read from their pictures, and the hit test that finds
// the fighter drawn at a pixel: nearer screen rows first, lower indexes first within a row,
// transparent pixels falling through, fighters off the field never found.
#include "core/Sprites.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/Game.h"
#include "support/SpriteMaskSetup.h"

namespace tv {
namespace {

using test::PaintAllMasksSolid;
using test::PaintMask;

struct FrameCase {
  const char* name;
  Long sex, dress, status, direction;
  Long frame;
};

class FrameIndexes : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameIndexes, FollowSexDressStatusAndFacing) {
  const FrameCase& c = GetParam();
  EXPECT_EQ(FrameIndex(c.sex, c.dress, c.status, c.direction), c.frame);
  Fighter f;
  f.Sex = c.sex;
  f.Dress = c.dress;
  f.Status = c.status;
  f.Direction = c.direction;
  EXPECT_EQ(FrameOf(f), c.frame);
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, FrameIndexes,
    ::testing::Values(FrameCase{"ManInASuitStandingFacingLeft", 0, 2, 0, 3, 51},
                      FrameCase{"WomanInASuitLyingFacingLeft", 1, 2, 1, 3, 153},
                      FrameCase{"WomanInAJacketLyingFacingDownRight", 1, 3, 1, 5, 179},
                      FrameCase{"BoyStandingFacingRight", 0, 0, 0, 0, 0},
                      FrameCase{"GirlLyingFacingRight", 1, 0, 1, 0, 102}),
    [](const auto& info) { return std::string(info.param.name); });

struct DamagedFields {
  const char* name;
  Long sex, dress, status, direction;
};

class DamagedFighters : public ::testing::TestWithParam<DamagedFields> {};

TEST_P(DamagedFighters, NameNoFrame) {
  const DamagedFields& c = GetParam();
  Fighter f;
  f.Sex = c.sex;
  f.Dress = c.dress;
  f.Status = c.status;
  f.Direction = c.direction;
  EXPECT_EQ(FrameOf(f), -1);
}

// Status 2 would land on the next dress's standing frames, and Direction 6 on the lying ones:
// each field is checked by itself.
INSTANTIATE_TEST_SUITE_P(
    Sprites, DamagedFighters,
    ::testing::Values(
        DamagedFields{"StatusTwo", 0, 1, 2, 0}, DamagedFields{"StatusMinusOne", 0, 1, -1, 0},
        DamagedFields{"DressFour", 0, 4, 0, 0}, DamagedFields{"DressMinusOne", 1, -1, 0, 0},
        DamagedFields{"SexTwo", 2, 0, 0, 0}, DamagedFields{"SexMinusOne", -1, 0, 0, 0},
        DamagedFields{"DirectionSix", 0, 0, 0, 6}, DamagedFields{"DirectionMinusOne", 0, 0, 0, -1},
        DamagedFields{"HugeDirection", 0, 0, 0, std::numeric_limits<Long>::max()}),
    [](const auto& info) { return std::string(info.param.name); });

// --- masks ---

TEST(SpriteMasks, ArePaintedFromOpaqueColouredPixelsOnly) {
  SpriteMasks masks;
  EXPECT_TRUE(masks.empty());
  EXPECT_FALSE(masks.at(0, 0, 0));

  // Row 0: transparent black, transparent white (a transparent area that is not black in the
  // file), opaque pure black (a black figure pixel counts as background), opaque red, a barely
  // opaque blue pixel, opaque near-black.
  const std::uint32_t row0[] = {0x00000000u, 0x00FFFFFFu, 0xFF000000u,
                                0xFFFF0000u, 0x010000FFu, 0xFF000001u};
  std::vector<std::uint32_t> pixels(48 * 48, 0);
  std::copy(std::begin(row0), std::end(row0), pixels.begin());
  masks.setHalf(7, false, pixels.data(), 48, 48, 48);
  EXPECT_FALSE(masks.empty());
  const bool expected[] = {false, false, false, true, true, true};
  for (Long c = 0; c < 6; ++c) EXPECT_EQ(masks.at(7, 0, c), expected[c]) << "column " << c;
  // The lower half of the frame and every other frame stay background.
  for (Long r = 48; r < 96; ++r) EXPECT_FALSE(masks.at(7, r, 3));
  EXPECT_FALSE(masks.at(8, 0, 3));
}

TEST(SpriteMasks, TheLowerHalfFillsRowsFortyEightOnAndAStrideIsHonoured) {
  SpriteMasks masks;
  // A 50-pixel stride: the two extra pixels of each line are not part of the picture.
  std::vector<std::uint32_t> pixels(50 * 48, 0);
  pixels[0] = test::FigurePixel;             // row 0, column 0
  pixels[50 + 47] = test::FigurePixel;       // row 1, column 47
  pixels[48] = test::FigurePixel;            // beyond the width: ignored
  pixels[47 * 50 + 10] = test::FigurePixel;  // row 47, column 10
  masks.setHalf(0, true, pixels.data(), 48, 48, 50);
  EXPECT_TRUE(masks.at(0, 48, 0));
  EXPECT_TRUE(masks.at(0, 49, 47));
  EXPECT_TRUE(masks.at(0, 95, 10));
  EXPECT_FALSE(masks.at(0, 0, 0));
  EXPECT_FALSE(masks.at(0, 49, 1));
}

TEST(SpriteMasks, ASmallerPictureLeavesTheRestBackgroundAndRepaintingClearsTheHalf) {
  SpriteMasks masks;
  PaintMask(masks, 5, [](Long, Long) { return true; });
  EXPECT_TRUE(masks.at(5, 40, 40));
  // A 10 x 10 picture painted into the corner: the rest of the half is background again.
  const std::vector<std::uint32_t> small(10 * 10, test::FigurePixel);
  masks.setHalf(5, false, small.data(), 10, 10, 10);
  EXPECT_TRUE(masks.at(5, 9, 9));
  EXPECT_FALSE(masks.at(5, 10, 9));
  EXPECT_FALSE(masks.at(5, 9, 10));
  EXPECT_FALSE(masks.at(5, 40, 40));
  EXPECT_TRUE(masks.at(5, 60, 40));  // the lower half is untouched
}

TEST(SpriteMasks, LookupsOutsideTheFramesAreBackground) {
  SpriteMasks masks;
  PaintAllMasksSolid(masks);
  EXPECT_TRUE(masks.at(191, 95, 47));
  EXPECT_FALSE(masks.at(192, 0, 0));
  EXPECT_FALSE(masks.at(-1, 0, 0));
  EXPECT_FALSE(masks.at(0, 96, 0));
  EXPECT_FALSE(masks.at(0, 0, 48));
  EXPECT_FALSE(masks.at(0, -1, 0));
  std::vector<std::uint32_t> pixels(48 * 48, test::FigurePixel);
  masks.setHalf(192, false, pixels.data(), 48, 48, 48);  // ignored, no frame there
  masks.clear();
  EXPECT_TRUE(masks.empty());
  EXPECT_FALSE(masks.at(0, 0, 0));
}

// --- hit test ---

class HitTesting : public ::testing::Test {
 protected:
  // A man in a suit on the field at (x, y) facing `direction`.
  Long put(Long x, Long y, Long direction = 0, Long status = 0) {
    const Long n = ++g.FighterCount;
    Fighter& f = g.F(n);
    f.Sex = 0;
    f.Dress = 2;
    f.Status = status;
    f.Direction = direction;
    f.X = x;
    f.Y = y;
    f.OnField = True;
    return n;
  }
  Game g;
};

TEST_F(HitTesting, NothingIsFoundBeforeThePicturesAreLoaded) {
  put(0, 0);
  EXPECT_EQ(ObjectNumber(g, 320, 150), (HitTest{}));
}

TEST_F(HitTesting, TheSpriteRectangleAndItsRightHalf) {
  PaintAllMasksSolid(g.Screen.Masks);
  const Long n = put(0, 0);  // sprite at (296, 102), 48 x 96
  struct Probe {
    Long x, y;
    HitTest expected;
  };
  const Probe probes[] = {
      {296, 102, {n, false}}, {343, 197, {n, true}},  {320, 150, {n, false}},
      {321, 150, {n, true}},  {295, 150, {0, false}}, {344, 150, {0, false}},
      {320, 101, {0, false}}, {320, 198, {0, false}},
  };
  for (const Probe& p : probes)
    EXPECT_EQ(ObjectNumber(g, p.x, p.y), p.expected) << p.x << "," << p.y;
}

TEST_F(HitTesting, InOneScreenRowTheLowerIndexIsFoundWhereverItsMaskIsSet) {
  // Frame 48 (facing 0): only the columns 0..9 are figure. Frame 49 (facing 1): solid.
  PaintMask(g.Screen.Masks, 48, [](Long, Long column) { return column < 10; });
  PaintMask(g.Screen.Masks, 49, [](Long, Long) { return true; });
  const Long first = put(2, 0, 0);   // left 326
  const Long second = put(0, 0, 1);  // left 296, 30 pixels to the left; drawn over the first
  EXPECT_EQ(ObjectNumber(g, 330, 150), (HitTest{first, false}));
  // Where the first one is transparent the pixel falls through to the other one.
  EXPECT_EQ(ObjectNumber(g, 340, 150), (HitTest{second, true}));
  EXPECT_EQ(ObjectNumber(g, 350, 150), (HitTest{}));
  EXPECT_EQ(ObjectNumber(g, 300, 150), (HitTest{second, false}));
}

TEST_F(HitTesting, ANearerScreenRowWinsWhateverTheIndexes) {
  PaintAllMasksSolid(g.Screen.Masks);
  const Long far = put(0, 2);    // sprite rows 82..177
  const Long near = put(0, -2);  // sprite rows 122..217
  EXPECT_EQ(ObjectNumber(g, 320, 150), (HitTest{near, false}));
  EXPECT_EQ(ObjectNumber(g, 320, 100), (HitTest{far, false}));
}

TEST_F(HitTesting, LyingFightersAreFoundWithTheirOwnFrame) {
  // Only the lying frame facing 2 has a picture, in its lower half.
  PaintMask(g.Screen.Masks, FrameIndex(0, 2, 1, 2), [](Long row, Long) { return row >= 48; });
  const Long n = put(0, 0, 2, 1);
  EXPECT_EQ(ObjectNumber(g, 320, 170), (HitTest{n, false}));
  EXPECT_EQ(ObjectNumber(g, 320, 120), (HitTest{}));
  g.F(n).Status = Status::Fighting;  // standing it has no picture at all
  EXPECT_EQ(ObjectNumber(g, 320, 170), (HitTest{}));
}

TEST_F(HitTesting, FightersOffTheFieldOrBeyondItsRowsOrWithoutAFrameAreNotFound) {
  PaintAllMasksSolid(g.Screen.Masks);
  const Long off = put(0, 0);
  g.F(off).OnField = False;
  EXPECT_EQ(ObjectNumber(g, 320, 150), (HitTest{}));
  const Long high = put(0, 19);  // sprite at (296, -88): on the screen, but not on a field row
  EXPECT_EQ(ObjectNumber(g, 320, -50), (HitTest{}));
  g.F(high).Y = 18;
  EXPECT_EQ(ObjectNumber(g, 320, -50), (HitTest{high, false}));
  const Long damaged = put(10, -10);
  g.F(damaged).Status = 3;
  EXPECT_EQ(ObjectNumber(g, 15 * 10 + 300, 202 + 10), (HitTest{}));
}

TEST_F(HitTesting, ExtremeCellsFromAFileDoNotOverflow) {
  PaintAllMasksSolid(g.Screen.Masks);
  const Long huge = std::numeric_limits<Long>::max();
  put(huge, 0);
  put(std::numeric_limits<Long>::min(), -18);
  // 15 x X + 296 of the largest X lies far beyond any pixel a Long can name.
  EXPECT_EQ(ObjectNumber(g, huge, 150), (HitTest{}));
  EXPECT_EQ(ObjectNumber(g, std::numeric_limits<Long>::min(), 300), (HitTest{}));
  const Long n = put(0, 0);
  EXPECT_EQ(ObjectNumber(g, 320, 150), (HitTest{n, false}));
}

TEST_F(HitTesting, ATableCountBeyondTheRowsIsHeldToTheTable) {
  PaintAllMasksSolid(g.Screen.Masks);
  const Long n = put(0, 0);
  g.FighterCount = MaxFighters + 5;
  EXPECT_EQ(ObjectNumber(g, 320, 150), (HitTest{n, false}));
}

}  // namespace
}  // namespace tv

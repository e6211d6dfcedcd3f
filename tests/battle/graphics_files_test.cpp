// The pictures loaded at start-up: the 96 sprite frames in their loading order with the progress
// steps, the marks of Master.dat and which of them the game cannot do without, and the checks of
// the two picture folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "battle/GraphicsFiles.h"
#include "core/Sprites.h"
#include "support/TestFolder.h"

namespace tv {
namespace {

TEST(SpriteFiles, AreTheNinetySixFramesWithPicturesUpperHalfFirst) {
  const std::vector<SpriteFile> files = SpriteFiles();
  ASSERT_EQ(files.size(), 192u);
  EXPECT_EQ(files[0].relativePath, "Critter.dat/M000Up.ico");
  EXPECT_EQ(files[1].relativePath, "Critter.dat/M000Dn.ico");
  EXPECT_EQ(files[0].frame, 0);
  EXPECT_FALSE(files[0].lower);
  EXPECT_TRUE(files[1].lower);
  EXPECT_EQ(files[2].relativePath, "Critter.dat/M001Up.ico");
  EXPECT_EQ(files[12].relativePath, "Critter.dat/M010Up.ico");  // the lying frames follow
  EXPECT_EQ(files[12].frame, 6);
  EXPECT_EQ(files[24].relativePath, "Critter.dat/M100Up.ico");
  EXPECT_EQ(files[24].frame, 24);
  EXPECT_EQ(files.back().relativePath, "Critter.dat/W315Dn.ico");

  const auto w315 = std::find_if(files.begin(), files.end(), [](const SpriteFile& f) {
    return f.relativePath == "Critter.dat/W315Up.ico";
  });
  ASSERT_NE(w315, files.end());
  EXPECT_EQ(w315->frame, 179);
  EXPECT_EQ(w315->progressStep, 7);

  std::set<Long> frames;
  for (const SpriteFile& f : files) {
    frames.insert(f.frame);
    // Only the first twelve frames of each block of 24 have pictures.
    EXPECT_LT(f.frame % 24, 12) << f.relativePath;
    const Long sex = f.frame / 96, dress = f.frame % 96 / 24;
    EXPECT_EQ(f.progressStep, dress + 4 * sex) << f.relativePath;
  }
  EXPECT_EQ(frames.size(), 96u);
  // The progress bar moves forward only, one step per sex and dress.
  EXPECT_TRUE(std::is_sorted(files.begin(), files.end(), [](const auto& a, const auto& b) {
    return a.progressStep < b.progressStep;
  }));
}

TEST(MarkFiles, OnlyThePointerMarksAreNeededToPlay) {
  const std::vector<MarkFile> files = MarkFiles();
  ASSERT_EQ(files.size(), 21u);
  for (Long i = 0; i <= 11; ++i) {
    EXPECT_EQ(files[i].relativePath, "Master.dat/Move" + std::to_string(i) + ".ico");
    EXPECT_EQ(files[i].role, PictureRole::MoveMark);
    EXPECT_EQ(files[i].index, i);
    EXPECT_FALSE(files[i].fatal);
  }
  struct Expected {
    const char* path;
    PictureRole role;
    Long index;
    bool fatal;
  };
  const Expected rest[] = {
      {"Master.dat/Target.ico", PictureRole::Target, 0, true},
      {"Master.dat/Pointer.ico", PictureRole::Pointer, 0, true},
      {"Master.dat/Look.bmp", PictureRole::Look, 0, true},
      {"Master.dat/Left.bmp", PictureRole::TurnLeft, 0, true},
      {"Master.dat/Right.bmp", PictureRole::TurnRight, 0, true},
      {"Master.dat/Danger0.ico", PictureRole::Danger, 0, false},
      {"Master.dat/Danger1.ico", PictureRole::Danger, 1, false},
      {"Master.dat/Knife.gif", PictureRole::Knife, 0, false},
      {"Master.dat/Stone.gif", PictureRole::Stone, 0, false},
  };
  for (std::size_t i = 0; i < std::size(rest); ++i) {
    const MarkFile& f = files[12 + i];
    EXPECT_EQ(f.relativePath, rest[i].path);
    EXPECT_EQ(f.role, rest[i].role) << f.relativePath;
    EXPECT_EQ(f.index, rest[i].index) << f.relativePath;
    EXPECT_EQ(f.fatal, rest[i].fatal) << f.relativePath;
  }
}

TEST(MissingPictures, TheMessagesNameTheFileOrFolder) {
  EXPECT_EQ(MissingPictureMessage("Master.dat/Target.ico"),
            "Не найден файл игры: Master.dat/Target.ico. Переустановите игру.");
  test::TestFolder folder;
  EXPECT_EQ(CheckGraphicsFolders(folder.path()),
            "Не найдена папка игры: Critter.dat. Переустановите игру.");
  std::filesystem::create_directory(folder / "Critter.dat");
  EXPECT_EQ(CheckGraphicsFolders(folder.path()),
            "Не найдена папка игры: Master.dat. Переустановите игру.");
  // A file under the folder's name is no folder.
  test::writeFile(folder / "Master.dat", "x");
  EXPECT_EQ(CheckGraphicsFolders(folder.path()), MissingFolderMessage("Master.dat"));
  std::filesystem::remove(folder / "Master.dat");
  std::filesystem::create_directory(folder / "Master.dat");
  EXPECT_EQ(CheckGraphicsFolders(folder.path()), "");
}

}  // namespace
}  // namespace tv

// Finding a data file whose letter case was changed by a copy from another system.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/DataFiles.h"
#include "support/TestFolder.h"

namespace tv {
namespace {

using test::TestFolder;
using test::writeFile;

class DataFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder / "Master.dat");
    writeFile(folder / "Master.dat/target.ICO", "t");
    writeFile(folder / "Master.dat/Look.bmp", "l");
    writeFile(folder / "Master.dat/look.BMP", "L");
  }
  TestFolder folder;
};

TEST_F(DataFiles, AnExistingPathIsTakenAsItIs) {
  // Two entries differ only in case; the exact one wins without a search.
  EXPECT_EQ(FindDataFile(folder / "Master.dat/Look.bmp"), folder / "Master.dat/Look.bmp");
  EXPECT_EQ(FindDataFile(folder / "Master.dat/look.BMP"), folder / "Master.dat/look.BMP");
}

TEST_F(DataFiles, ANameInAnotherCaseIsFoundInItsFolder) {
  EXPECT_EQ(FindDataFile(folder / "Master.dat/Target.ico"), folder / "Master.dat/target.ICO");
  EXPECT_EQ(FindDataFile(folder / "Master.dat/TARGET.ICO"), folder / "Master.dat/target.ICO");
}

TEST_F(DataFiles, AMissingFileOrFolderGivesThePathUnchanged) {
  EXPECT_EQ(FindDataFile(folder / "Master.dat/Pointer.ico"), folder / "Master.dat/Pointer.ico");
  EXPECT_EQ(FindDataFile(folder / "Critter.dat/M000Up.ico"), folder / "Critter.dat/M000Up.ico");
  // A name that only looks alike after dropping a character is no match.
  EXPECT_EQ(FindDataFile(folder / "Master.dat/Target.ic"), folder / "Master.dat/Target.ic");
}

TEST_F(DataFiles, ARelativeNameIsLookedUpInTheCurrentFolder) {
  const std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(folder / "Master.dat");
  const std::filesystem::path found = FindDataFile("TARGET.ico");
  std::filesystem::current_path(saved);
  EXPECT_EQ(found, std::filesystem::path("target.ICO"));
}

}  // namespace
}  // namespace tv

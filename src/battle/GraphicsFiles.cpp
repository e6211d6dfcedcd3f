/*
 * Builds the lists of pictures the battle screen loads and the messages for pictures or folders
 * that cannot be used. SpriteFiles and MarkFiles only put together paths and slots without
 * touching the disk; CheckGraphicsFolders is the function here that looks at it. The lists and the
 * folder check use the same two folder constants, so they agree on where the pictures lie.
 */
#include "battle/GraphicsFiles.h"

#include <system_error>

#include "core/DataFiles.h"
#include "core/Sprites.h"

namespace tv {

namespace {

constexpr const char* SpriteFolder = "Critter.dat";
constexpr const char* MarkFolder = "Master.dat";

std::string markPath(const std::string& name) {
  return std::string(MarkFolder) + "/" + name;
}

}  // namespace

std::vector<SpriteFile> SpriteFiles() {
  std::vector<SpriteFile> files;
  // Two halves for each of the 2 x 4 x 2 x 6 = 96 combinations below, 192 entries in all.
  files.reserve(2 * 96);
  for (Long sex = 0; sex <= 1; ++sex) {
    for (Long dress = 0; dress <= 3; ++dress) {
      for (Long status = 0; status <= 1; ++status) {
        for (Long direction = 0; direction <= 5; ++direction) {
          // Sex 1, dress 2, status 0 and direction 3 give Critter.dat/W203Up.ico and W203Dn.ico
          // with step 6; the step goes from 0 to 7, rising after every 24 files.
          const std::string stem = std::string(SpriteFolder) + "/" + (sex == 0 ? "M" : "W") +
                                   std::to_string(dress) + std::to_string(status) +
                                   std::to_string(direction);
          const Long frame = FrameIndex(sex, dress, status, direction);
          const Long step = dress + 4 * sex;
          files.push_back({stem + "Up.ico", frame, false, step});
          files.push_back({stem + "Dn.ico", frame, true, step});
        }
      }
    }
  }
  return files;
}

std::vector<MarkFile> MarkFiles() {
  std::vector<MarkFile> files;
  for (Long i = 0; i <= 11; ++i)
    files.push_back(
        {markPath("Move" + std::to_string(i) + ".ico"), PictureRole::MoveMark, i, false});
  files.push_back({markPath("Target.ico"), PictureRole::Target, 0, true});
  files.push_back({markPath("Pointer.ico"), PictureRole::Pointer, 0, true});
  files.push_back({markPath("Look.bmp"), PictureRole::Look, 0, true});
  files.push_back({markPath("Left.bmp"), PictureRole::TurnLeft, 0, true});
  files.push_back({markPath("Right.bmp"), PictureRole::TurnRight, 0, true});
  for (Long i = 0; i <= 1; ++i)
    files.push_back(
        {markPath("Danger" + std::to_string(i) + ".ico"), PictureRole::Danger, i, false});
  files.push_back({markPath("Knife.gif"), PictureRole::Knife, 0, false});
  files.push_back({markPath("Stone.gif"), PictureRole::Stone, 0, false});
  return files;
}

std::string MissingPictureMessage(const std::string& relativePath) {
  return "Не найден файл игры: " + relativePath + ". Переустановите игру.";
}

std::string PictureProblemMessage(const std::string& relativePath, FileRefusal refusal) {
  // None is worded as missing, so a caller whose file was read but could not be shown has to pass
  // Damaged, as SelectSurface does.
  if (refusal == FileRefusal::Missing || refusal == FileRefusal::None)
    return MissingPictureMessage(relativePath);
  return "Файл игры не читается: " + relativePath + " — " + RefusalText(refusal, PictureFileLimit) +
         ". Переустановите игру.";
}

std::string MissingFolderMessage(const std::string& folder) {
  return "Не найдена папка игры: " + folder + ". Переустановите игру.";
}

std::string CheckGraphicsFolders(const std::filesystem::path& programFolder) {
  for (const char* folder : {SpriteFolder, MarkFolder}) {
    std::error_code error;
    // With the error code this query does not throw: a path that cannot be examined, or a plain
    // file of that name, is reported as a missing folder too.
    if (!std::filesystem::is_directory(programFolder / folder, error))
      return MissingFolderMessage(folder);
  }
  return {};
}

}  // namespace tv

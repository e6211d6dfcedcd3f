#pragma once
// Pictures of the game tree, read the game's way (never waiting on a pipe of a picture's name,
// nor decoding a file larger than any picture of the game) and decoded from memory, so that a
// path of any bytes works.
#include <QImage>
#include <filesystem>
#include <string>

#include "core/OutsideFile.h"

namespace tv::ui {

struct PictureRead {
  QImage image;
  // None when the picture was decoded; Damaged when the file was read but holds no picture.
  FileRefusal refusal = FileRefusal::None;
  // The file's bytes, for what a decoded image does not keep (an icon's hot spot).
  std::string bytes;
};

// The picture at path, its letter case looked up as FindDataFile does.
PictureRead ReadPicture(const std::filesystem::path& path);

}  // namespace tv::ui

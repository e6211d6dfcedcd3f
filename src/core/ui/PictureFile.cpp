/*
 * Reads a picture file's bytes under a size limit and decodes them from memory, reporting failure
 * through the refusal field.
 */
#include "core/ui/PictureFile.h"

#include "core/DataFiles.h"

namespace tv::ui {

PictureRead ReadPicture(const std::filesystem::path& path) {
  PictureRead read;
  FileBytes file = ReadDataFile(path, PictureFileLimit);
  read.refusal = file.refusal;
  if (!file) return read;
  if (BitmapCutShort(file.bytes)) {
    read.refusal = FileRefusal::Damaged;
    return read;
  }
  read.image = QImage::fromData(reinterpret_cast<const uchar*>(file.bytes.data()),
                                static_cast<int>(file.bytes.size()));
  if (read.image.isNull()) read.refusal = FileRefusal::Damaged;
  // Moved only after decoding has read the buffer; an undecodable file still hands its bytes back,
  // a cut-short bitmap does not.
  read.bytes = std::move(file.bytes);
  return read;
}

}  // namespace tv::ui

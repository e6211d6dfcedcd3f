#pragma once
// Reading a whole file into memory without the stream library's exceptions: a folder in place of
// the file or a read error must be a refused file, not an exception out of the reader.
#include <filesystem>
#include <string>

namespace tv {

// The file's bytes; false when it cannot be opened or read to its end.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

}  // namespace tv

#pragma once
// Writing the generated tree: files are rewritten only when their bytes change, so a rebuild
// leaves the tree (and its time stamps) exactly as it was.
#include <filesystem>
#include <string>
#include <vector>

namespace episodes {

std::string readBinary(const std::filesystem::path& file);
// Writes the bytes unless the file already holds exactly them; throws on failure.
void writeIfChanged(const std::filesystem::path& file, const std::string& bytes);
// A make-style dependency file naming every input the run read.
void writeDepfile(const std::filesystem::path& depfile, const std::filesystem::path& target,
                  const std::vector<std::filesystem::path>& inputs);

}  // namespace episodes

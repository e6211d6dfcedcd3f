#pragma once
// Writing the generated tree: files are rewritten only when their bytes change, so a rebuild
// leaves the tree (and its time stamps) exactly as it was.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace episodes {

std::string readBinary(const std::filesystem::path& file);
// Writes the bytes unless the file already holds exactly them; throws on failure.
void writeIfChanged(const std::filesystem::path& file, const std::string& bytes);
// A 64-bit FNV-1a digest, enough to tell whether an input set has changed since the last run.
std::uint64_t digest(const std::string& bytes, std::uint64_t seed = 14695981039346656037ull);
// A make-style dependency file naming every input the run read.
void writeDepfile(const std::filesystem::path& depfile, const std::filesystem::path& target,
                  const std::vector<std::filesystem::path>& inputs);

}  // namespace episodes

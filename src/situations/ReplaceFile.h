#pragma once
// Replacing a file as a whole: the new content goes into a temporary file beside the target,
// which is then renamed over it, so a failed write never destroys the previous file.
#include <filesystem>
#include <string_view>

namespace tv {

// Creates a new, empty temporary file in the target's folder and returns its path; an empty
// path when none could be created.
std::filesystem::path reserveSiblingTemp(const std::filesystem::path& target);
// Renames the temporary file over the target; on failure the temporary file is removed.
bool commitTemp(const std::filesystem::path& temp, const std::filesystem::path& target);
// Writes all bytes to target through a temporary file.
bool writeFileReplacing(const std::filesystem::path& target, std::string_view bytes);

}  // namespace tv

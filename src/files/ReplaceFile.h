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

// Whether a file name is one of the temporary files above ("<target>.~<pid>.<n>.tmp"), and of
// which process.
bool IsReplacementTemp(const std::string& name, long& pid);
// At start, before anything is written: removes the temporary files that a process killed in
// the middle of a replacement left in the folder and in its game folders (Vesk, FightLogs,
// Personages), those of processes that no longer run and this one's own (a process id comes
// back after a restart). Nothing else is touched. Returns how many were removed.
int RemoveLeftoverTemporaries(const std::filesystem::path& folder);

}  // namespace tv

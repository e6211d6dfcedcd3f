#pragma once
// Personage files (*.bxp in the Personages folder): twenty "Key=Value" lines in Windows-1251
// with CR LF, written from the editor's values and read back into them. The printer gets the
// same lines.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Game.h"
#include "editor/EditorOutcome.h"
#include "editor/PersonageForm.h"

namespace tv {

inline constexpr const char* PersonagesFolderName = "Personages";
inline constexpr const char* PersonageExtension = ".bxp";
inline constexpr int PersonageLineCount = 20;
// Twenty short lines; a file far larger is no personage.
inline constexpr std::size_t PersonageFileLimit = 16 * 1024;

// The twenty lines of a personage in file order, as UTF-8 text: what "Печать" prints and what
// a personage file holds.
std::vector<std::string> PersonageLines(const PersonageForm& values);
// The file's bytes: the lines in Windows-1251, each ended by CR LF.
std::string EncodePersonage(const PersonageForm& values);

// Applies the items of a personage file's bytes to the values in file order, as the controls'
// change handling would (the age box selects its age class), until "EndPersonage" or the end of
// the bytes. A value a control cannot take stops the reading there with a message; what was
// applied before it stays. Any bytes are safe to give it.
EditorOutcome ReadPersonage(std::string_view bytes, PersonageForm& values);
// Whether the bytes hold at least one item the editor knows before "EndPersonage" (that item
// included).
bool HoldsPersonageItem(std::string_view bytes);

// The folder personage files are kept in, and the file of a name chosen there.
std::filesystem::path PersonagesFolder(const std::filesystem::path& programFolder);
std::filesystem::path PersonageFilePath(const std::filesystem::path& folder, std::string_view name);
// The personage folder of a game where the game writes (the chooser lists the player's files
// and the game's together), and the file of a chosen name: read from the player's copy first,
// saved where the game writes.
std::filesystem::path PersonagesFolder(const GameFiles& files);
std::filesystem::path PersonageToRead(const GameFiles& files, std::string_view name);
std::filesystem::path PersonageToWrite(const GameFiles& files, std::string_view name);

// The question to ask before saving when the values hold characters the file's code page cannot
// hold (they would be written as "?"), naming them; nothing when it holds them all.
std::optional<std::string> UnsavableCharactersQuestion(const PersonageForm& values);
// Writes the values to the file through a temporary file, so a failed write keeps the old one. A
// file without write permission is refused, named; a missing folder is made.
EditorOutcome SavePersonageFile(const std::filesystem::path& path, const PersonageForm& values);
// Reads the file into the values; a file that cannot be read changes nothing.
EditorOutcome LoadPersonageFile(const std::filesystem::path& path, PersonageForm& values);

}  // namespace tv

#pragma once
// The name the player types for "В файл" and "Из файла": the file it names must stay inside the
// Personages folder.
#include <string>
#include <string_view>

namespace tv {

struct PersonageFileName {
  std::string Name;     // the typed name without leading and trailing spaces, no extension
  std::string Problem;  // UTF-8 message for the player; empty when the name is accepted
  bool accepted() const { return Problem.empty(); }
};

// Refuses what the chooser refuses for a typed name (an empty name, folder separators, a leading
// dot, control characters) and names too long for a file name.
PersonageFileName CheckPersonageFileName(std::string_view typed);

}  // namespace tv

#include "editor/PersonageFileName.h"

#include "editor/PersonageFile.h"
#include "situations/Chooser.h"

namespace tv {

namespace {

std::string_view trimmedSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

PersonageFileName CheckPersonageFileName(std::string_view typed) {
  PersonageFileName result{std::string(trimmedSpaces(typed)), {}};
  // The same rule as for any name typed into the chooser, with the length the folder can hold.
  if (const auto problem = NewFileNameProblem(result.Name, PersonageExtension))
    result.Problem = *problem;
  return result;
}

}  // namespace tv

#include "editor/PersonageFileName.h"

#include <algorithm>

#include "editor/PersonageFile.h"

namespace tv {

namespace {

// The longest file name the file systems we run on accept, in bytes, extension included.
constexpr std::size_t MaxFileNameBytes = 255;

bool isControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

std::string_view trimmedSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

PersonageFileName CheckPersonageFileName(std::string_view typed) {
  PersonageFileName result{std::string(trimmedSpaces(typed)), {}};
  const std::string& name = result.Name;
  if (name.empty()) {
    result.Problem = "Введите имя файла персонажа.";
  } else if (std::any_of(name.begin(), name.end(), isControl)) {
    result.Problem = "Имя файла персонажа не может содержать управляющие символы.";
  } else if (name.find_first_of("/\\") != std::string::npos) {
    result.Problem =
        "Имя файла персонажа не может содержать знаки «/» и «\\»: файл хранится в папке " +
        std::string(PersonagesFolderName) + ".";
  } else if (name == "." || name == "..") {
    result.Problem = "Имя файла персонажа «" + name + "» недопустимо.";
  } else if (name.size() + std::string_view(PersonageExtension).size() > MaxFileNameBytes) {
    result.Problem = "Имя файла персонажа слишком длинное.";
  }
  return result;
}

}  // namespace tv

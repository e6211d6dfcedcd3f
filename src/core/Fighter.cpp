/*
 * Converts a fighter's name between its fixed 32-byte Windows-1251 field and UTF-8 text.
 */
#include "core/Fighter.h"

#include <algorithm>

#include "core/Cp1251.h"

namespace tv {

std::string Fighter::nameUtf8() const {
  return Cp1251ToUtf8(std::string_view(Name.data(), Name.size()));
}

std::string_view Fighter::trimmedName() const {
  const std::string_view name(Name.data(), Name.size());
  const std::size_t first = name.find_first_not_of(' ');
  // A name of spaces alone gives an empty view; otherwise the view points into this fighter's own
  // Name.
  if (first == std::string_view::npos) return {};
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

void Fighter::setNameUtf8(std::string_view utf8) {
  const std::string bytes = Utf8ToCp1251(utf8);
  Name.fill(' ');
  std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), NameLength), Name.begin());
}

}  // namespace tv

#include "core/Fighter.h"

#include <algorithm>

#include "core/Cp1251.h"

namespace tv {

std::string Fighter::nameUtf8() const {
  return Cp1251ToUtf8(std::string_view(Name.data(), Name.size()));
}

void Fighter::setNameUtf8(std::string_view utf8) {
  const std::string bytes = Utf8ToCp1251(utf8);
  Name.fill(' ');
  std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), NameLength), Name.begin());
}

}  // namespace tv

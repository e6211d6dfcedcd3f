#include "situations/ShownFile.h"

#include <system_error>

namespace tv {

bool IsShownFile(const std::filesystem::path& folder, const std::string& name) {
  if (name.empty() || name.front() == '.') return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(folder / name, ec);
}

}  // namespace tv

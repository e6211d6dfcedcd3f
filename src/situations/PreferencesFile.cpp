#include "situations/PreferencesFile.h"

#include <system_error>

#include "core/Cp1251.h"
#include "core/Settings.h"
#include "core/WholeFile.h"
#include "situations/ReplaceFile.h"

namespace tv {

bool SavePreferences(const Game& g) {
  std::string existing;
  if (!ReadWholeFile(g.readPath(SettingsFileName), existing)) existing.clear();
  const std::string text = WithPreferences(Cp1251ToUtf8(existing), g.preferences);
  std::error_code ec;
  std::filesystem::create_directories(g.writableFolder(), ec);
  return writeFileReplacing(g.writePath(SettingsFileName), Utf8ToCp1251(text));
}

}  // namespace tv

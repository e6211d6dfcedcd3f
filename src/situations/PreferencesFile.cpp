#include "situations/PreferencesFile.h"

#include <system_error>

#include "core/Cp1251.h"
#include "core/OutsideFile.h"
#include "core/Settings.h"
#include "files/ReplaceFile.h"

namespace tv {

bool SavePreferences(const Game& g) {
  // The other lines of the file are kept; a file that is there but cannot be read (a pipe, a
  // file far too large) is left alone rather than replaced by the preferences alone.
  const FileBytes existing = ReadOutsideFile(g.Files.readPath(SettingsFileName), SettingsFileLimit);
  if (!existing && existing.refusal != FileRefusal::Missing) return false;
  const std::string text = WithPreferences(Cp1251ToUtf8(existing.bytes), g.preferences);
  if (!g.Files.makeWriteFolder("")) return false;
  return writeFileReplacing(g.Files.writePath(SettingsFileName), Utf8ToCp1251(text));
}

}  // namespace tv

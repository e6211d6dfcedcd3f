#pragma once
// The text of Taliveria.ini: "Key=Value" lines under [Section] headers, read and updated as text
// (UTF-8 inside; the file itself is Windows-1251). Section and key names are case-blind, as
// players write them by hand; a value in double quotes keeps its blanks at either end.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tv {

using IniEntry = std::pair<std::string, std::string>;

// The keys and values of one section, in file order (a key may come more than once).
std::vector<IniEntry> IniSectionEntries(std::string_view text, std::string_view section);

// The text with each given key set in the section: the key's first line there is rewritten, a
// key not yet there is added at the section's end, a missing section is added at the end of the
// text. Every other line (comments, other keys, other sections) stays as it was. Lines end with
// CR LF.
std::string IniWithValues(std::string_view text, std::string_view section,
                          const std::vector<IniEntry>& values);

bool IniNamesEqual(std::string_view a, std::string_view b);

}  // namespace tv

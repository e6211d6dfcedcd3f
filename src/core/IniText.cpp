/*
 * Reads and rewrites INI text one line at a time. linesOf cuts the text, parse sorts a line into
 * header, entry or other, and both public functions walk these lines with a flag that tells
 * whether the last header matched the wanted section. Parsed names and values are views into the
 * caller's text, so they are copied into strings before being returned. The writer collects its
 * output as separate lines and joins them at the very end, which lets missing keys be inserted in
 * the middle.
 */
#include "core/IniText.h"

#include <algorithm>

namespace tv {

namespace {

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Takes off one pair of quotes at most. The size check leaves a value that is a single quote
// character as it is, since its front and back are the same character.
std::string unquoted(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

// A newline ends a line rather than starting another: "a\n" gives one line, "a\n\nb" gives three.
// A CR before the newline stays in the view.
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// What one line of the file is.
struct IniLine {
  enum Kind { Other, Header, Entry } kind = Other;
  std::string_view name;  // the section of a header, the key of an entry
  std::string_view value;
};

IniLine parse(std::string_view line) {
  const std::string_view text = trimmed(line);
  if (text.empty() || text.front() == ';' || text.front() == '#') return {};
  if (text.front() == '[') {
    const std::size_t close = text.find(']');
    // A header without its bracket still counts as a header, so the entries below it do not fall
    // into the section above.
    if (close == std::string_view::npos) return {IniLine::Header, {}, {}};
    return {IniLine::Header, trimmed(text.substr(1, close - 1)), {}};
  }
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return {};
  // The first equals sign divides the line: "a=b=c" has the key "a" and the value "b=c".
  return {IniLine::Entry, trimmed(text.substr(0, equals)), trimmed(text.substr(equals + 1))};
}

std::string quotedIfNeeded(const std::string& value) {
  const bool blankAtEnd = !value.empty() && (value.front() == ' ' || value.back() == ' ' ||
                                             value.front() == '\t' || value.back() == '\t');
  return blankAtEnd ? '"' + value + '"' : value;
}

}  // namespace

// Folds ASCII letters only; bytes of other UTF-8 letters must match exactly.
bool IniNamesEqual(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) {
      return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return lower(x) == lower(y);
  });
}

std::vector<IniEntry> IniSectionEntries(std::string_view text, std::string_view section) {
  std::vector<IniEntry> entries;
  bool inSection = false;
  for (const std::string_view line : linesOf(text)) {
    const IniLine parsed = parse(line);
    if (parsed.kind == IniLine::Header) {
      // A section whose header comes twice yields the entries of both places.
      inSection = IniNamesEqual(parsed.name, section);
    } else if (parsed.kind == IniLine::Entry && inSection) {
      entries.emplace_back(std::string(parsed.name), unquoted(parsed.value));
    }
  }
  return entries;
}

std::string IniWithValues(std::string_view text, std::string_view section,
                          const std::vector<IniEntry>& values) {
  std::vector<bool> written(values.size(), false);
  const auto entryLine = [](const IniEntry& e) { return e.first + '=' + quotedIfNeeded(e.second); };
  std::vector<std::string> out;
  bool inSection = false;
  bool sectionSeen = false;
  // Keys not found in the section go right after its last entry, before blank lines and the
  // next header.
  std::size_t sectionEnd = 0;
  for (const std::string_view raw : linesOf(text)) {
    // For an empty line the search gives npos, and npos + 1 wraps to 0, so the line stays empty.
    const std::string_view line = raw.substr(0, raw.find_last_not_of('\r') + 1);
    const IniLine parsed = parse(line);
    if (parsed.kind == IniLine::Header) {
      inSection = IniNamesEqual(parsed.name, section);
      if (inSection) {
        sectionSeen = true;
        sectionEnd = out.size() + 1;
      }
    }
    std::string kept(line);
    if (inSection && parsed.kind == IniLine::Entry) {
      for (std::size_t i = 0; i < values.size(); ++i) {
        // A value is used once; a later line with the same key is kept as it was.
        if (!written[i] && IniNamesEqual(parsed.name, values[i].first)) {
          kept = entryLine(values[i]);
          written[i] = true;
          break;
        }
      }
    }
    out.push_back(std::move(kept));
    if (inSection && parsed.kind != IniLine::Other) sectionEnd = out.size();
  }
  std::vector<std::string> added;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!written[i]) added.push_back(entryLine(values[i]));
  }
  if (!sectionSeen && !added.empty()) {
    // Sets the new section apart with a blank line, unless the text is empty or already ends with
    // one.
    if (!out.empty() && !out.back().empty()) out.emplace_back();
    out.push_back('[' + std::string(section) + ']');
    sectionEnd = out.size();
  }
  out.insert(out.begin() + static_cast<std::ptrdiff_t>(sectionEnd), added.begin(), added.end());
  std::string result;
  for (const std::string& line : out) result += line + "\r\n";
  return result;
}

}  // namespace tv

/*
 * Parses an episode's text into an EpisodeSource and stops at the first fault by throwing through
 * fail. readEpisode goes line by line: items before the first fighter header set the episode's own
 * fields, later ones go through applyFighterItem to the newest row. Personage items are only
 * collected here; their values are checked when buildEpisodeStart applies them.
 */
#include "EpisodeSource.h"

#include "PersonageSource.h"

namespace episodes {

namespace {

bool parseFlag(const std::filesystem::path& file, const KeyValue& item) {
  long v = parseWhole(file, item);
  if (v != 0 && v != 1) fail(file, item.line, item.key + " must be 0 or 1");
  return v == 1;
}

// "Rules=1,1,0,1": permissions from rule 0 on; the rules not listed stay allowed.
std::array<bool, 16> parseRules(const std::filesystem::path& file, const KeyValue& item) {
  std::array<bool, 16> rules;
  rules.fill(true);
  std::size_t index = 0;
  std::size_t start = 0;
  // The bound is <= so that an empty value or a trailing comma still yields one last empty item,
  // which parseFlag refuses. "1,0" sets rule 0 to true and rule 1 to false, and rules 2 to 15 keep
  // the true from fill.
  while (start <= item.value.size()) {
    std::size_t comma = item.value.find(',', start);
    if (comma == std::string::npos) comma = item.value.size();
    if (index >= rules.size()) fail(file, item.line, "at most 16 rules");
    KeyValue one{item.line, "Rules", item.value.substr(start, comma - start)};
    rules[index++] = parseFlag(file, one);
    start = comma + 1;
  }
  return rules;
}

void applyFighterItem(const std::filesystem::path& file, const KeyValue& item, FighterSource& f) {
  const std::string& k = item.key;
  if (k == "Personage")
    f.personage = item.value;
  else if (k == "X")
    f.X = parseWhole(file, item);
  else if (k == "Y")
    f.Y = parseWhole(file, item);
  else if (k == "Direction")
    f.Direction = parseWhole(file, item);
  else if (k == "Human")
    f.Human = parseFlag(file, item);
  else if (k == "OnField")
    f.OnField = parseFlag(file, item);
  else if (k == "Team") {
    // The Latin A looks the same but is refused.
    if (item.value == "А")
      f.TeamA = true;
    else if (item.value == "Б")
      f.TeamA = false;
    else
      fail(file, item.line, "Team must be А or Б (Cyrillic)");
  } else if (isPersonageKey(k)) {
    // Kept in file order with its line number, so a repeated key ends with its last value when
    // fighterFrom applies the list.
    f.changes.push_back(item);
  } else {
    fail(file, item.line, "unknown key " + k);
  }
}

}  // namespace

EpisodeSource readEpisode(const std::filesystem::path& file) {
  EpisodeSource episode;
  episode.source = file;
  episode.Rules.fill(true);
  FighterSource* current = nullptr;
  for (const SourceLine& line : splitLines(readSource(file))) {
    if (line.text.empty() || line.text.front() == '#') continue;
    if (line.text.front() == '[') {
      const std::string prefix = "[Fighter ";
      if (line.text.rfind(prefix, 0) != 0 || line.text.back() != ']') {
        fail(file, line.number, "expected [Fighter <row>]");
      }
      KeyValue row{line.number, "Fighter",
                   line.text.substr(prefix.size(), line.text.size() - prefix.size() - 1)};
      FighterSource f;
      f.row = static_cast<int>(parseWhole(file, row));
      f.line = line.number;
      // Row n must land at fighters[n - 1]: with two rows read, only [Fighter 3] passes.
      if (f.row != static_cast<int>(episode.fighters.size()) + 1) {
        fail(file, line.number, "fighter rows must follow each other from 1");
      }
      episode.fighters.push_back(f);
      // push_back may move the vector's storage, so the pointer is taken again after each new row.
      current = &episode.fighters.back();
      continue;
    }
    KeyValue item = parseKeyValue(file, line);
    // There is no way back to the episode's own keys after a header: a Surface line there reaches
    // applyFighterItem and is refused as unknown.
    if (current) {
      applyFighterItem(file, item, *current);
    } else if (item.key == "Surface") {
      episode.Surface = parseWhole(file, item);
      if (episode.Surface < 0 || episode.Surface > 3) fail(file, item.line, "Surface is 0..3");
    } else if (item.key == "Rules") {
      episode.Rules = parseRules(file, item);
    } else if (item.key == "SameClothes") {
      episode.SameClothes = parseFlag(file, item);
    } else {
      fail(file, item.line, "unknown key " + item.key);
    }
  }
  // A missing Personage shows only once all lines are read; the error points at the row's header
  // line.
  for (const FighterSource& f : episode.fighters) {
    if (f.personage.empty()) fail(file, f.line, "every fighter names its Personage");
  }
  return episode;
}

}  // namespace episodes

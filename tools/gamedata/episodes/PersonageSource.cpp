/*
 * Checks personage items against fixed ranges and stores them in a tv::Fighter. readPersonage
 * requires the lines to match PersonageKeys one for one and runs the values through
 * applyPersonageItem on a throwaway fighter, so a bad sample fails as soon as it is read.
 * fighterFrom later uses the same function to put the items, and an episode's changes, into the
 * real rows.
 */
#include "PersonageSource.h"

#include <algorithm>

namespace episodes {

namespace {

// Both ends are inclusive: for Dress, 1 and 3 pass and 0 is refused. The 0 that children get is
// set directly in fighterFrom, past this check.
struct Range {
  std::string_view key;
  long low;
  long high;
};

// The ranges of the personage editor's controls; a sample personage must load there unchanged.
constexpr std::array<Range, 18> Ranges = {{
    {"Sex", 0, 1},
    {"Age", 0, 1},
    {"AgeYears", 5, 255},
    {"Dress", 1, 3},
    {"BaseHits", 2, 50},
    {"BaseVelocity", 3, 12},
    {"BaseIntuition", 0, 4},
    {"BaseAttack", 1, 12},
    {"BaseAttackLeg", 1, 20},
    {"BaseShield", 1, 10},
    {"BaseKick", 10, 99},
    {"BaseDefence", 0, 95},
    {"BaseCritical", 0, 90},
    {"BaseNeatness", 5, 95},
    {"DangerDamage", 10, 90},
    {"BaseMotionAccel", 0, 4},
    {"Height", 0, 255},
    {"Weight", 0, 255},
}};

// A key without an entry in Ranges passes with no bounds here, but applyPersonageItem then refuses
// it, since its chain of names holds the same 18 keys. A new numeric item has to be added in both
// places and in PersonageKeys.
long checkedWhole(const std::filesystem::path& file, const KeyValue& item) {
  long value = parseWhole(file, item);
  auto range =
      std::find_if(Ranges.begin(), Ranges.end(), [&](const Range& r) { return r.key == item.key; });
  if (range != Ranges.end() && (value < range->low || value > range->high)) {
    fail(file, item.line,
         item.key + " must lie in " + std::to_string(range->low) + ".." +
             std::to_string(range->high));
  }
  return value;
}

}  // namespace

// EndPersonage only closes a sample and sets nothing in a fighter, so an episode row that uses it
// gets the unknown key error.
bool isPersonageKey(std::string_view key) {
  return key != "EndPersonage" &&
         std::find(PersonageKeys.begin(), PersonageKeys.end(), key) != PersonageKeys.end();
}

Personage readPersonage(const std::filesystem::path& file) {
  Personage p;
  p.source = file;
  p.utf8Text = readSource(file);
  std::vector<SourceLine> lines = splitLines(p.utf8Text);
  // Equal counts keep PersonageKeys[i] in range below. They also leave no room for blank or
  // comment lines in a sample.
  if (lines.size() != PersonageKeys.size()) {
    fail(file, 0, "must have exactly " + std::to_string(PersonageKeys.size()) + " lines");
  }
  // Takes the values only to have them checked; the caller gets them as text in items.
  tv::Fighter probe;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    KeyValue item = parseKeyValue(file, lines[i]);
    if (item.key != PersonageKeys[i]) {
      fail(file, item.line, "expected the key " + std::string(PersonageKeys[i]));
    }
    if (item.key == "EndPersonage") {
      if (item.value != "OK") fail(file, item.line, "EndPersonage must be OK");
    } else {
      applyPersonageItem(file, item, probe);
    }
    p.items[item.key] = item;
  }
  return p;
}

void applyPersonageItem(const std::filesystem::path& file, const KeyValue& item, tv::Fighter& f) {
  // Name has to be dealt with before checkedWhole, which would refuse it as no whole number.
  if (item.key == "Name") {
    if (item.value.empty() || item.value.back() == ' ') {
      fail(file, item.line, "a name must not be empty or end in a space");
    }
    if (item.value.find(',') != std::string::npos) {
      fail(file, item.line, "a name with a comma does not load back");
    }
    f.setNameUtf8(item.value);
    return;
  }
  // The range check comes before the casts to tv::Byte below, so these get 255 at most.
  long v = checkedWhole(file, item);
  const std::string& k = item.key;
  if (k == "Sex")
    f.Sex = v;
  else if (k == "Age")
    f.Age = v;
  else if (k == "AgeYears")
    f.AgeYears = static_cast<tv::Byte>(v);
  else if (k == "Dress")
    f.Dress = v;
  else if (k == "BaseHits")
    f.BaseHits = v;
  else if (k == "BaseVelocity")
    f.BaseVelocity = v;
  else if (k == "BaseIntuition")
    f.BaseIntuition = v;
  else if (k == "BaseAttack")
    f.BaseAttack = v;
  else if (k == "BaseAttackLeg")
    f.BaseAttackLeg = static_cast<tv::Byte>(v);
  else if (k == "BaseShield")
    f.BaseShield = v;
  else if (k == "BaseKick")
    f.BaseKick = v;
  else if (k == "BaseDefence")
    f.BaseDefence = v;
  else if (k == "BaseCritical")
    f.BaseCritical = v;
  else if (k == "BaseNeatness")
    f.BaseNeatness = v;
  else if (k == "DangerDamage")
    f.DangerDamage = v;
  else if (k == "BaseMotionAccel")
    f.BaseMotionAccel = v;
  else if (k == "Height")
    f.Height = static_cast<tv::Byte>(v);
  else if (k == "Weight")
    f.Weight = static_cast<tv::Byte>(v);
  else
    fail(file, item.line, "unknown personage key " + k);
}

}  // namespace episodes

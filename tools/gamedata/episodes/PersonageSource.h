#pragma once
// Sample personages: the twenty items of a personage file, in the order the editor writes them.
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "SourceText.h"
#include "core/Fighter.h"

namespace episodes {

inline constexpr std::array<std::string_view, 20> PersonageKeys = {
    "Name",         "Sex",           "Age",          "AgeYears",      "Dress",           "BaseHits",
    "BaseVelocity", "BaseIntuition", "BaseAttack",   "BaseAttackLeg", "BaseShield",      "BaseKick",
    "BaseDefence",  "BaseCritical",  "BaseNeatness", "DangerDamage",  "BaseMotionAccel", "Height",
    "Weight",       "EndPersonage",
};

struct Personage {
  std::filesystem::path source;
  std::string utf8Text;                   // the file as written, UTF-8 with LF
  std::map<std::string, KeyValue> items;  // by key
};

// Reads a personage source and checks the keys, their order and every value's range.
Personage readPersonage(const std::filesystem::path& file);

bool isPersonageKey(std::string_view key);
// Applies one personage item to a fighter row, checking the value against the editor's range.
void applyPersonageItem(const std::filesystem::path& file, const KeyValue& item, tv::Fighter& f);

}  // namespace episodes

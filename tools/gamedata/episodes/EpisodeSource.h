#pragma once
// An episode's source: the surface, the rules and the fighter rows, each row a sample personage
// with optional changes and its place on the field.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "SourceText.h"

namespace episodes {

struct FighterSource {
  int row = 0;
  int line = 0;
  std::string personage;          // stem of a file in content/personages
  std::vector<KeyValue> changes;  // personage items that differ from the sample
  long X = 0;
  long Y = 0;
  long Direction = 0;
  bool TeamA = true;
  bool Human = false;
  bool OnField = true;
};

struct EpisodeSource {
  std::filesystem::path source;
  long Surface = 3;
  std::array<bool, 16> Rules{};
  // "SameClothes=1": the story dresses both teams alike (a figure shows only sex and dress), so
  // opposing fighters may look the same; without it they must not.
  bool SameClothes = false;
  std::vector<FighterSource> fighters;  // rows 1..n in order
};

// Reads content/episodes/<id>.txt; every key is checked, unknown ones are refused.
EpisodeSource readEpisode(const std::filesystem::path& file);

}  // namespace episodes

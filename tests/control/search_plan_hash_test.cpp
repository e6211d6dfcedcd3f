// Every plan and every score the search finds over the measured positions and a set of random
// ones, for many seeds, folded into one hash per position, against the hashes recorded in
// search_plans.txt. A change meant to make the search faster and nothing else must leave every
// line as it is; a change of the search's play must record the new lines on purpose (the failure
// prints them).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "control/PlanSearch.h"
#include "control/RandomSituation.h"
#include "support/SearchPositions.h"

namespace tv {
namespace {

constexpr std::uint64_t Seeds = 12;
constexpr int RandomPositions = 300;

struct Fold {
  std::uint64_t plans = 0xcbf29ce484222325ULL;  // FNV-1a
  std::uint64_t scores = 0xcbf29ce484222325ULL;

  static void add(std::uint64_t& h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 0x100000001b3ULL;
  }
  void add(const Plan& plan, double score) {
    add(plans, &plan.StepCount, sizeof plan.StepCount);
    for (int k = 1; k <= plan.StepCount && k <= Plan::Capacity; ++k) {
      const PlanStep s = plan.step(k);
      add(plans, &s.Kind, sizeof s.Kind);
      add(plans, &s.Arg1, sizeof s.Arg1);
      add(plans, &s.Arg2, sizeof s.Arg2);
    }
    add(scores, &score, sizeof score);
  }
  std::string line(const std::string& name) const {
    char text[64];
    std::snprintf(text, sizeof text, " %016llx %016llx", static_cast<unsigned long long>(plans),
                  static_cast<unsigned long long>(scores));
    return name + text;
  }
};

void search(Game& g, Fold& fold) {
  Plan best;
  const double score = SearchPlan(g, Plan{}, best);
  fold.add(best, score);
}

std::map<std::string, std::string> computed() {
  std::map<std::string, std::string> lines;
  for (const test::SearchCase& c : test::searchCases()) {
    const std::string name = c.name + " " + std::to_string(c.actionPoints);
    Fold fold;
    auto g = c.make();
    test::readyToSearch(*g, c.actionPoints);
    for (std::uint64_t seed = 1; seed <= Seeds; ++seed) {
      g->setRandom(std::make_unique<SeededRandom>(seed));
      search(*g, fold);
    }
    lines[name] = fold.line(name);
  }
  // Every surface, rule, episode, knife, stone, lying and blinded fighter, and damaged cells.
  Fold fold;
  std::mt19937_64 rng(2024);
  for (int round = 0; round < RandomPositions; ++round) {
    test::Arena arena(static_cast<std::uint64_t>(round) + 1);
    test::SituationShape shape;
    shape.oddCells = round % 4 == 0;
    test::randomSituation(arena, rng, shape);
    arena.g().LiveOutput = false;
    search(arena.g(), fold);
  }
  lines["random"] = fold.line("random");
  return lines;
}

TEST(SearchPlanHash, EveryPlanAndScoreAsRecorded) {
  const auto file = std::filesystem::path(TALIVERIA_SOURCE_DIR) / "tests/control/search_plans.txt";
  std::ifstream in(file);
  ASSERT_TRUE(in) << file;
  std::map<std::string, std::string> recorded;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const auto end = line.find_last_of(' ', line.find_last_of(' ') - 1);
    recorded[line.substr(0, end)] = line;
  }
  const std::map<std::string, std::string> now = computed();
  std::string all;
  for (const auto& [name, line] : now) all += line + "\n";
  EXPECT_EQ(now, recorded) << "plans and scores found now:\n" << all;
}

}  // namespace
}  // namespace tv

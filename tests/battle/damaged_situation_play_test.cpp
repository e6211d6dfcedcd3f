// Situation files may hold any value in a fighter's fields, and the game reads them as they are.
// Each case is a file that once made the arithmetic of the rules overflow (found by review or by
// the situation fuzzer); it is played headlessly under its episode index, as the game would play
// it, and must stay defined (the sanitizer build turns any overflow into a failure).
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/EpisodeTables.h"
#include "situations/HeadlessFight.h"
#include "situations/SituationFile.h"
#include "support/FightFixture.h"

namespace tv {
namespace {

constexpr Long Top = std::numeric_limits<Long>::max();
constexpr Long Bottom = std::numeric_limits<Long>::min();

struct Placed {
  Long x;
  Long y;
  bool teamA;
  Long age = 1;
  Long sex = 0;
};

struct DamagedCase {
  std::string name;
  Long episode;
  std::vector<Placed> fighters;
};

void PrintTo(const DamagedCase& c, std::ostream* os) {
  *os << c.name;
}

class DamagedSituationPlay : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedSituationPlay, PlaysItsEpisodeWithoutOverflow) {
  const DamagedCase& c = GetParam();
  test::Arena arena;
  for (const Placed& p : c.fighters) {
    const Long n = arena.add(p.x, p.y, p.teamA);
    arena.g().F(n).Age = p.age;
    arena.g().F(n).Sex = p.sex;
  }
  HeadlessRunOptions options;
  options.situation = arena.folder / (c.name + ".bxs");
  ASSERT_TRUE(WriteSituation(arena.g(), options.situation));
  options.episode = c.episode;
  options.fights = 4;
  options.turnLimit = 60;
  options.keepProtocol = false;
  const HeadlessRunResult result = RunHeadlessFights(options);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.victories + result.draws + result.defeats + result.noResult, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSituationPlay,
    ::testing::Values(
        // The trial by combat steps team Б up and to the left: X - 1 and Y + 1.
        DamagedCase{"TeamBAtTheTopEndInTheTrialByCombat",
                    Episode::TrialByCombat,
                    {{0, 0, true}, {Top, Top, false}, {4, 0, false}}},
        // The crowd brawl's children compare their row and column with those of fighter 10.
        DamagedCase{"ComputerChildAtTheCornerInTheCrowdBrawl",
                    Episode::CrowdBrawl,
                    {{0, 0, true}, {Bottom, Top, false, 0}, {4, 0, false}}},
        DamagedCase{"EveryCornerInTheCrowdBrawl",
                    Episode::CrowdBrawl,
                    {{Top, Top, true, 0},
                     {Bottom, Bottom, false, 0},
                     {Top, Bottom, true, 0},
                     {Bottom, Top, false, 0},
                     {0, 0, true},
                     {2, 0, false},
                     {4, 0, true},
                     {6, 0, false},
                     {8, 0, true},
                     {Bottom, Top, false}}},
        // The fighter class of an adult is 3 - Sex, for the balance table and the lunge.
        DamagedCase{"AdultAtTheBottomOfTheSexRange",
                    Episode::CrowdBrawl,
                    {{0, 0, true}, {2, 0, false, 1, Bottom}, {-2, 0, false, 1, Top}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tv

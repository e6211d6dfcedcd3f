// The way to the next episode as the panel of a decided fight tells it: the wins of the last
// twelve fights with two draws as one win, counted as the chooser and the unlocking count them;
// the next episode once it is open; nothing after the last one.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/EpisodeTables.h"
#include "situations/EpisodeProgress.h"
#include "situations/EpisodeUnlock.h"
#include "situations/LoadStage.h"
#include "support/StatRecords.h"

namespace tv {
namespace {

using test::StatRecord;
using test::WonFights;

struct WinsCase {
  Long wins;
  Long draws;
  const char* counted;
};

class WinsTowards : public ::testing::TestWithParam<WinsCase> {};

TEST_P(WinsTowards, CountsADrawAsHalfAWin) {
  const WinsCase& c = GetParam();
  EXPECT_EQ(WinsTowardsNextEpisode(c.wins, c.draws), std::string("побед для следующего эпизода: ") +
                                                         c.counted + " из 7 в последних 12 боях");
}

INSTANTIATE_TEST_SUITE_P(Cases, WinsTowards,
                         ::testing::Values(WinsCase{0, 0, "0"}, WinsCase{3, 0, "3"},
                                           WinsCase{0, 1, "0,5"}, WinsCase{2, 1, "2,5"},
                                           WinsCase{6, 2, "7"}, WinsCase{5, 3, "6,5"}));

class EpisodeProgress : public ::testing::Test {
 protected:
  void SetUp() override { g.Episode = Episode::FirstContact; }
  test::LoadStage stage;
  Game& g = stage.g();
};

TEST_F(EpisodeProgress, ReadsTheLastTwelveFightsOfTheEpisodesStatistics) {
  // Thirteen fights: an old win beyond the twelve, then ten defeats, a draw and a win.
  std::string records = WonFights(1, 0);
  for (Long i = 0; i < 10; ++i) records += StatRecord('S', 0, i) + StatRecord('D', 0, i);
  records += StatRecord('S', 0, 1) + StatRecord('N', 0, 1);
  records += StatRecord('S', 0, 2) + StatRecord('V', 0, 2);
  test::writeFile(stage.vesk / "1.stat", records);
  EXPECT_EQ(EpisodeProgressText(g), "побед для следующего эпизода: 1,5 из 7 в последних 12 боях");
}

TEST_F(EpisodeProgress, WithNoStatisticsYetNothingIsWon) {
  EXPECT_EQ(EpisodeProgressText(g), "побед для следующего эпизода: 0 из 7 в последних 12 боях");
}

TEST_F(EpisodeProgress, NamesTheNextEpisodeOnceItIsOpen) {
  test::writeFile(stage.vesk / "2.txt", "intro");
  stage.writeSituation(1, {.onField = 3});
  ASSERT_TRUE(EpisodeIsOpen(g, 1));
  EXPECT_EQ(EpisodeProgressText(g), "эпизод открыт: 2. Встреча в парке");
}

TEST_F(EpisodeProgress, AfterTheLastEpisodeThereIsNothingToTell) {
  g.Episode = Episode::ToBeContinued;
  EXPECT_EQ(EpisodeProgressText(g), "");
  g.Episode = -1;
  EXPECT_EQ(EpisodeProgressText(g), "");
}

}  // namespace
}  // namespace tv

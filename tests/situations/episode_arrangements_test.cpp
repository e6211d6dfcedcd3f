// The arrangements of an episode start: which rows they touch, by episode index.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "core/Game.h"
#include "situations/EpisodeArrangements.h"
#include "support/Recording.h"

namespace tv {
namespace {

std::unique_ptr<Game> gameWith(Long episode, Long fighters) {
  auto g = std::make_unique<Game>();
  g->Episode = episode;
  g->FighterCount = fighters;
  for (Long n = 1; n <= fighters; ++n) {
    Fighter& f = g->F(n);
    f.OnField = True;
    f.TeamA = toBoolean(n % 2 == 1);  // odd rows team А, even rows team Б
    f.Age = 1;
    f.X = 2 * n - 10;
    f.Y = 0;
  }
  return g;
}

TEST(EpisodeArrangements, TrialByCombatStepsTeamBUpLeftAndFillsDrugsPocket) {
  auto g = gameWith(2, 4);
  g->F(4).OnField = False;  // off the field: stays where it is
  test::RecordingView view;
  g->setView(&view);
  ApplyEpisodeArrangements(*g);

  EXPECT_TRUE(g->F(3).StoneUsed());
  EXPECT_FALSE(g->F(1).StoneUsed());
  EXPECT_EQ(g->SpareStones, 2);
  EXPECT_EQ((std::pair{g->F(2).X, g->F(2).Y}), (std::pair{-7, 1}));
  EXPECT_EQ((std::pair{g->F(1).X, g->F(1).Y}), (std::pair{-8, 0}));  // team А stays
  EXPECT_EQ((std::pair{g->F(4).X, g->F(4).Y}), (std::pair{-2, 0}));
  EXPECT_EQ(view.calls, (std::vector<std::string>{"UpdateCritter 2"}));
  EXPECT_EQ(g->HiddenFighter, 0);
}

TEST(EpisodeArrangements, TrialByCombatStepsFightersAtTheEndsOfTheRangeWithoutOverflow) {
  constexpr Long top = std::numeric_limits<Long>::max();
  constexpr Long bottom = std::numeric_limits<Long>::min();
  auto g = gameWith(2, 4);
  g->F(2).X = top;
  g->F(2).Y = top;
  g->F(4).X = bottom;
  g->F(4).Y = bottom;
  ApplyEpisodeArrangements(*g);
  // Held at the end of the range: still as far off the field as the file put them.
  EXPECT_EQ((std::pair{g->F(2).X, g->F(2).Y}), (std::pair{top - 1, top}));
  EXPECT_EQ((std::pair{g->F(4).X, g->F(4).Y}), (std::pair{bottom, bottom + 1}));
}

TEST(EpisodeArrangements, CrowdBrawlHidesFighterTwelveAndAgesTeamBAdults) {
  auto g = gameWith(4, 12);
  g->F(6).Age = 0;
  g->F(6).AgeYears = 9;
  ApplyEpisodeArrangements(*g);

  EXPECT_EQ(g->HiddenFighter, 12);
  EXPECT_EQ(g->F(2).AgeYears, 30);  // 27 + 3 mod 4
  EXPECT_EQ(g->F(4).AgeYears, 28);  // 27 + 5 mod 4
  EXPECT_EQ(g->F(6).AgeYears, 9);   // a child keeps its age
  EXPECT_EQ(g->F(8).AgeYears, 28);
  EXPECT_EQ(g->F(12).AgeYears, 28);
  EXPECT_EQ(g->F(1).AgeYears, 0);  // team А untouched
}

TEST(EpisodeArrangements, RomeoMysteryTakesFighterSevensStoneOnly) {
  auto g = gameWith(5, 7);
  ApplyEpisodeArrangements(*g);
  for (Long n = 1; n <= 7; ++n) EXPECT_EQ(isTrue(g->F(n).StoneUsed()), n == 7) << n;
  EXPECT_EQ(g->SpareStones, 0);
}

TEST(EpisodeArrangements, OtherEpisodesArrangeNothing) {
  for (const Long episode : {0, 1, 3, 6}) {
    auto g = gameWith(episode, 12);
    auto before = std::make_unique<Game>();
    before->Fighters = g->Fighters;
    ApplyEpisodeArrangements(*g);
    EXPECT_EQ(g->Fighters, before->Fighters) << episode;
    EXPECT_EQ(g->HiddenFighter, 0);
    EXPECT_EQ(g->SpareStones, 0);
  }
}

}  // namespace
}  // namespace tv

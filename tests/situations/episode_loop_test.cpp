// The episode loop on the rules side, on a copy of the shipped first episode and archive: the
// chooser (its real model), the intro with music, the fight won by the player's blows, the
// records in the statistics file, and after seven wins the second episode unpacked from the
// archive and listed by the next chooser.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/FightFlow.h"
#include "battle/FightResultPanel.h"
#include "core/EpisodeTables.h"
#include "fight/BlowCatalogue.h"
#include "fight/CurrentCharacteristics.h"
#include "fight/PerformBlow.h"
#include "situations/Chooser.h"
#include "situations/EpisodeUnlock.h"
#include "situations/LoadSituation.h"
#include "situations/LoadStage.h"
#include "situations/Statistics.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
using test::readFile;

constexpr Long Hero = 1;   // Кирилл, the player's
constexpr Long Rival = 3;  // Ромео

// The least hits that still leave the fighter standing: the next blow that lands downs it.
void weakenToTheBrink(Game& g, Long n) {
  Fighter& f = g.F(n);
  for (double hits = f.BaseHits; hits > 0; hits -= 0.25) {
    f.Hits = hits - 0.25;
    RecomputeCurrent(g, n);
    if (IsDown(f)) {
      f.Hits = hits;
      RecomputeCurrent(g, n);
      return;
    }
  }
}

// The player's turn: Кирилл steps up to Ромео, who is at the end of his strength, and punches
// until the fight is decided; then, on the panel that tells the victory, goes "К эпизодам".
void winTheFight(Game& g) {
  Fighter& hero = g.F(Hero);
  const Fighter& rival = g.F(Rival);
  hero.X = rival.X - 2;
  hero.Y = rival.Y;
  weakenToTheBrink(g, Rival);
  for (int blow = 0; blow < 200 && g.FightResult == FightResult::None; ++blow) {
    hero.ActionPoints = 20;
    hero.BlowType = Punch;
    hero.BlowSpeed = 2;
    PerformBlow(g, Hero, Rival, true);
  }
  AfterAction(g);
  ResultPanelPress(g, ResultChoice::Episodes);
}

class EpisodeLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path shipped = fs::path(TALIVERIA_GAME_DIR) / SituationsFolderName;
    for (const char* file : {"1.bxs", "1.txt", "1.bmp", "1.mid", "e"}) {
      ASSERT_TRUE(fs::is_regular_file(shipped / file)) << file << " is not in the game tree";
      fs::copy_file(shipped / file, stage.vesk / file);
    }
    // The player always takes the first episode, or leaves when told to.
    stage.view.onRunChooser = [this](const ChooserRequest& request) {
      ChooserModel m = ChooserConstructor(g, request);
      ChooserActivate(g);
      listed.push_back(m.entries);
      if (leave) {
        ChooserCancel(m);
      } else {
        ChooserListClick(g, m, 0);
        ChooserConfirm(g, m);
      }
      return m.result();
    };
  }
  long count(const std::string& call) const {
    return std::count(stage.view.calls.begin(), stage.view.calls.end(), call);
  }

  test::LoadStage stage;
  Game& g = stage.g();
  std::vector<std::vector<std::string>> listed;
  bool leave = false;
};

TEST_F(EpisodeLoop, SevenWonFightsOfTheFirstEpisodeOpenTheSecond) {
  for (int fight = 1; fight <= 7; ++fight) {
    SCOPED_TRACE("fight " + std::to_string(fight));
    ASSERT_EQ(mnLoad_Click(g), LoadOutcome::Started);
    ASSERT_TRUE(g.FightActive);
    ASSERT_EQ(g.Episode, 0);
    ASSERT_EQ(g.CurrentFighter, Hero);  // the player's turn comes first
    EXPECT_FALSE(EpisodeIsOpen(g, 1));
    winTheFight(g);
    ASSERT_EQ(g.FightResult, 1);
    EXPECT_FALSE(g.FightActive);
    EXPECT_EQ(count("RequestChooser"), fight);
    // The panel told the victory and how far the next episode is, as the chooser counts it.
    EXPECT_EQ(stage.view.shownPanel.title, "Победа");
    EXPECT_EQ(stage.view.shownPanel.lines.back(),
              fight < 7 ? "побед для следующего эпизода: " + std::to_string(fight) +
                              " из 7 в последних 12 боях"
                        : std::string("эпизод открыт: 2. Встреча в парке"));
  }

  // Fourteen records, each result with its start's salt, and all of them valid here.
  const std::string records = readFile(stage.vesk / "1.stat");
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < records.size();) {
    const std::size_t end = records.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    lines.push_back(records.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), 14u);
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    ASSERT_EQ(lines[i][0], 'S');
    ASSERT_EQ(lines[i + 1][0], 'V');
    const Long salt = std::stol(lines[i].substr(1)) / StatModulus;
    EXPECT_EQ(std::stol(lines[i + 1].substr(1)), StatCheckNumber('V', 0, salt));
  }
  Long starts = 0, wins = 0, draws = 0, defeats = 0;
  std::string summary;
  g.Episode = Episode::FirstContact;
  EXPECT_TRUE(SummariseStatistics(g, stage.vesk / "1.stat", starts, wins, draws, defeats, summary));
  EXPECT_EQ(wins, 7);

  // The seventh win unpacked the second episode and said so.
  EXPECT_TRUE(EpisodeIsOpen(g, 1));
  EXPECT_FALSE(EpisodeIsOpen(g, 2));
  EXPECT_EQ(count("ShowMessage [] information Доступен новый эпизод"), 1);
  EXPECT_EQ(
      std::count(stage.protocol.lines.begin(), stage.protocol.lines.end(), "Доступен новый эпизод"),
      1);

  leave = true;
  EXPECT_EQ(mnLoad_Click(g), LoadOutcome::EndProgram);
  ASSERT_EQ(listed.size(), 8u);
  EXPECT_EQ(listed.front(), std::vector<std::string>{"1. Первый контакт"});
  EXPECT_EQ(listed.back(), (std::vector<std::string>{"1. Первый контакт", "2. Встреча в парке"}));

  // Every load showed the picture, the intro with its music, and greeted the first run once.
  EXPECT_EQ(count("SetBackground " + (stage.vesk / "1.bmp").string()), 7);
  EXPECT_EQ(count("PlayMusic " + (stage.vesk / "1.mid").string()), 7);
  EXPECT_EQ(count("StopMusic"), 7);
  EXPECT_GE(stage.view.callsStartingWith("AskOkCancel [1. Первый контакт] information").size(), 7u);
  EXPECT_EQ(count("ShowHelp"), 1);
}

}  // namespace
}  // namespace tv

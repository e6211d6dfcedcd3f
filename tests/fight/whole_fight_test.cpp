// Two fighters fought to a result only through MoveFighter and PerformBlow, with the real
// statistics: the start record, the result record of the same salt, the protocol's verdict line
// and the rows of the fallen and the winner.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/Geometry.h"
#include "fight/FightResult.h"
#include "fight/Movement.h"
#include "fight/PerformBlow.h"
#include "situations/Statistics.h"
#include "support/FightFixture.h"
#include "support/TestFolder.h"

namespace tv {
namespace {

using test::readFile;

using test::FightStage;

TEST(WholeFight, FromTheFirstBlowToARecordedResult) {
  for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    FightStage stage;
    Game& g = stage.g();
    g.setRandom(std::make_unique<SeededRandom>(seed));
    g.FightName = "4";
    std::filesystem::create_directories(g.Files.programPath("Vesk"));
    const Long hero = stage.add({.name = "Кирилл", .x = -6, .y = 0, .direction = 0, .human = true});
    const Long rival = stage.add({.name = "Сыч", .x = 6, .y = 0, .direction = 3, .teamA = true});
    RecordResult(g, "S");

    // The two close in, then trade kicks and punches until one of them is down.
    MoveFighter(g, hero, -2, 0, true);
    MoveFighter(g, rival, 0, 0, true);
    ASSERT_EQ(stage.F(hero).X, -2);
    ASSERT_EQ(stage.F(rival).X, 0);
    int exchanges = 0;
    while (g.FightResult == FightResult::None && exchanges < 500) {
      for (const auto& [attacker, target] : {std::pair{hero, rival}, std::pair{rival, hero}}) {
        if (g.FightResult != FightResult::None) break;
        Fighter& a = stage.F(attacker);
        a.ActionPoints = 8;
        a.BlowType = exchanges % 3 == 0 ? 4 : 0;
        a.BlowSpeed = 2;
        PerformBlow(g, attacker, target, true);
      }
      ++exchanges;
    }
    ASSERT_NE(g.FightResult, 0) << "seed " << seed;

    const bool won = g.FightResult == FightResult::Victory;
    const Long fallen = won ? rival : hero;
    EXPECT_EQ(stage.F(fallen).Status, Status::Lying);
    EXPECT_TRUE(IsDown(stage.F(fallen)));
    EXPECT_LT(stage.F(fallen).Hits, stage.F(fallen).BaseHits);
    EXPECT_EQ(stage.F(won ? hero : rival).Status, Status::Fighting);
    EXPECT_EQ(stage.protocol.lines.back(), won ? "Победа" : "Поражение") << "seed " << seed;
    EXPECT_EQ(std::count(stage.protocol.lines.begin(), stage.protocol.lines.end(),
                         std::string(won ? "Победа" : "Поражение")),
              1);

    // Two records, the result with the start's salt, both valid in this episode's file only.
    const std::string stat = readFile(g.Files.programPath("Vesk/4.stat"));
    const auto lineEnd = stat.find("\r\n");
    ASSERT_NE(lineEnd, std::string::npos);
    const std::string start = stat.substr(0, lineEnd);
    const std::string result = stat.substr(lineEnd + 2, stat.size() - lineEnd - 4);
    EXPECT_EQ(stat.substr(stat.size() - 2), "\r\n");
    ASSERT_EQ(start[0], 'S');
    ASSERT_EQ(result[0], won ? 'V' : 'D');
    const Long salt = std::stol(start.substr(1)) / StatModulus;
    EXPECT_EQ(std::stol(result.substr(1)), StatCheckNumber(result[0], g.Episode, salt));

    Long starts = 0, wins = 0, draws = 0, defeats = 0;
    std::string summary;
    SummariseStatistics(g, g.Files.programPath("Vesk/4.stat"), starts, wins, draws, defeats,
                        summary);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(wins, won ? 1 : 0);
    EXPECT_EQ(defeats, won ? 0 : 1);
    EXPECT_EQ(summary, "Проведено менее двенадцати боёв");
  }
}

}  // namespace
}  // namespace tv

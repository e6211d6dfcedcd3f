// What a fighter tells when it examines itself, glances at itself in strike mode, or looks at
// another fighter: the lines, their order and conditions, the gendered words of the fighter
// described, fitness that may be negative, and the age shown only from eighteen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/ExaminationReports.h"
#include "support/FightFixture.h"

namespace tv {
namespace {

using test::FightStage;
using Lines = std::vector<std::string>;

// A fresh fixture is built for each test, so changes to the two fighters do not leak from one test
// into the next. The tests take a plain pair with nothing to tell, switch on what they need, then
// compare the recorded protocol with the exact lines expected.
class Reports : public ::testing::Test {
 protected:
  Reports() : stage(3, 2) {
    // The knife in the name is not printed: the reports expect plain "Иван".
    self = stage.add({.name = "Иван с ножом"});
    other = stage.add({.name = "Мария", .sex = 1, .x = 2, .teamA = true});
    stage.g().CurrentFighter = self;
    // No knife, no stone, sizes unknown, fit and whole: only the lines that always come.
    for (Long n : {self, other}) {
      Fighter& f = stage.F(n);
      f.HasKnife() = 0;
      // The flag is negative: True keeps the stone line away, False brings "камень наготове".
      f.StoneUsed() = True;
      f.Fitness = 1;
      f.ArmFactor = 1;
    }
  }
  Game& g() { return stage.g(); }
  // Returns a copy of everything recorded so far. The protocol keeps growing from report to
  // report, so a test that reports more than once clears it in between.
  Lines lines() const { return stage.protocol.lines; }
  // Something for every line of a self-report.
  void giveEverythingToTell(Fighter& f) {
    f.RuleBreaker = True;
    f.SandInEyes() = True;
    f.ArmFactor = 0.79;  // below 0.8: hurt, although 0.21 is within the tolerance of 0.35
    f.Bleeding() = True;
    f.HasKnife() = 1;
    f.StoneUsed() = False;
    f.Height = 175;
    f.Weight = 70;
    f.AgeYears = 30;
  }

  FightStage stage;
  Long self = 0, other = 0;
};

TEST_F(Reports, ASelfReportWithNothingToTell) {
  SelfReport(g(), self);
  EXPECT_EQ(lines(), (Lines{"Иван изучает себя:", "   боеспособность: 100%"}));
}

TEST_F(Reports, AFullSelfReportInItsOrder) {
  Fighter& f = stage.F(self);
  giveEverythingToTell(f);
  // The percentage is cut, not rounded to the nearest: 45.6 is told as 45.
  f.Fitness = 0.456;
  SelfReport(g(), self);
  EXPECT_EQ(lines(),
            (Lines{"Иван изучает себя:", "   нарушитель правил,", "   глаза в песке,",
                   "   повреждена рука,", "   из раны течёт кровь,", "   при себе есть нож,",
                   "   камень наготове,", "   рост 175см, вес 70кг,", "   боеспособность: 45%"}));
}

TEST_F(Reports, TheArmCountsAsHurtBeyondHalfTheTolerance) {
  struct Case {
    double arm;
    Long dangerDamage;
    bool hurt;
  };
  // Half the tolerance is DangerDamage / 200. At 0.85 the loss is 0.15: above 0.05 for 10, below
  // 0.35 for 70. An arm of exactly 0.8 is not yet below the fixed limit, and a loss of 0 does not
  // exceed a tolerance of 0.
  for (const Case& c : {Case{0.85, 10, true}, Case{0.85, 70, false}, Case{0.8, 70, false},
                        Case{0.64, 70, true}, Case{1.0, 0, false}}) {
    stage.protocol.lines.clear();
    stage.F(self).ArmFactor = c.arm;
    stage.F(self).DangerDamage = c.dangerDamage;
    SelfReport(g(), self);
    const bool told = lines().size() == 3 && lines()[1] == "   повреждена рука,";
    EXPECT_EQ(told, c.hurt) << c.arm << " " << c.dangerDamage;
  }
}

TEST_F(Reports, SizesAreToldOnlyWhenBothAreKnown) {
  stage.F(self).Height = 175;
  SelfReport(g(), self);
  EXPECT_EQ(lines().size(), 2u);
}

// Rounding goes downwards, not towards zero: -23.4 becomes -24, where plain truncation would give
// -23.
TEST_F(Reports, NegativeFitnessIsWrittenWithItsSign) {
  stage.F(self).Fitness = -0.234;
  SelfReport(g(), self);
  EXPECT_EQ(lines().back(), "   боеспособность: -24%");
}

TEST_F(Reports, TheShortSelfReportLeavesOutWhatNeedsACloserLook) {
  Fighter& f = stage.F(self);
  giveEverythingToTell(f);
  f.Fitness = 0.5;
  // A value set beforehand, so that the last check shows the short report leaves this field alone.
  f.SelfExam = -1;
  ShortSelfReport(g(), self);
  EXPECT_EQ(lines(), (Lines{"Иван изучает себя:", "   нарушитель правил,", "   глаза в песке,",
                            "   повреждена рука,", "   боеспособность: 50%"}));
  EXPECT_EQ(f.SelfExam, -1);
}

TEST_F(Reports, AnEnemyWithNothingParticular) {
  // Hits are cut to whole numbers too: 21.7 of 22 is told as 21/22.
  stage.F(other).Hits = 21.7;
  ReportOn(g(), self, other);
  EXPECT_EQ(lines(), (Lines{"Иван видит противника:", "   это Мария (21/22),",
                            "   её боеспособность: 100%"}));
}

TEST_F(Reports, AnAllyWithEverythingToTellInItsOrder) {
  // HasKnife is not set in this test, yet the knife line is expected: it has to come from the
  // knife in the name given here.
  const Long ally = stage.add({.name = "Петя (нож)", .age = 0, .x = 4});
  Fighter& f = stage.F(ally);
  // Exactly zero hits still gets the full report; the brief one starts below zero.
  f.Hits = 0;
  f.StoneUsed() = False;
  f.RuleBreaker = True;
  f.SandInEyes() = True;
  f.PainCount = 2;
  f.ArmFactor = 0.6;  // 0.4 > 0.35
  f.Bleeding() = True;
  f.Height = 120;
  f.Weight = 25;
  f.AgeYears = 9;
  f.Fitness = 0.3;
  ReportOn(g(), self, ally);
  EXPECT_EQ(lines(), (Lines{"Иван видит союзника:", "   это Петя (0/22),", "   имеет при себе нож,",
                            "   камень наготове,", "   он нарушал правила,", "   глаза в песке,",
                            "   ребёнок плачет от боли,", "   у него болит рука,",
                            "   есть кровоточащая рана,", "   рост 120см, вес 25кг,",
                            "   его боеспособность: 30%"}));
}

TEST_F(Reports, TheWordsFollowTheSexOfTheFighterDescribed) {
  Fighter& f = stage.F(other);
  f.RuleBreaker = True;
  f.ArmFactor = 0.5;
  ReportOn(g(), self, other);
  EXPECT_EQ(lines(),
            (Lines{"Иван видит противника:", "   это Мария (22/22),", "   она нарушала правила,",
                   "   у неё болит рука,", "   её боеспособность: 100%"}));
}

TEST_F(Reports, OnlyAnotherFightersArmIsJudgedByTheToleranceAlone) {
  // The loss of 0.25 stays within 0.35, and the fixed limit of 0.8 from the self-report does not
  // apply here, so only heading, name and fitness remain.
  stage.F(other).ArmFactor = 0.75;  // hurt for oneself, not visible on another
  ReportOn(g(), self, other);
  EXPECT_EQ(lines().size(), 3u);
}

TEST_F(Reports, TheAgeIsShownFromEighteen) {
  Fighter& f = stage.F(other);
  f.Height = 165;
  f.Weight = 55;
  // 17 and 18 stand on either side of the limit; 18, 24 and 31 need the three Russian forms "лет",
  // "года" and "год".
  for (const auto& [years, line] :
       {std::pair<Byte, std::string>{17, "   рост 165см, вес 55кг,"},
        std::pair<Byte, std::string>{18, "   рост 165см, вес 55кг, 18 лет"},
        std::pair<Byte, std::string>{24, "   рост 165см, вес 55кг, 24 года"},
        std::pair<Byte, std::string>{31, "   рост 165см, вес 55кг, 31 год"}}) {
    stage.protocol.lines.clear();
    f.AgeYears = years;
    ReportOn(g(), self, other);
    ASSERT_EQ(lines().size(), 4u);
    EXPECT_EQ(lines()[2], line);
  }
}

TEST_F(Reports, AFighterBelowZeroHitsIsOnlyNamedUnfit) {
  Fighter& f = stage.F(other);
  // Cut to a whole number this would be 0, which still earns a full report, so the sign must be
  // judged before any cutting.
  f.Hits = -0.5;
  f.HasKnife() = 1;
  ReportOn(g(), self, other);
  EXPECT_EQ(lines(), (Lines{"Иван видит противника:", "   это небоеспособная Мария"}));
  stage.protocol.lines.clear();
  f.Bleeding() = True;
  // Only the sex changes, not the name, which shows that the adjective's ending follows the field.
  f.Sex = 0;
  ReportOn(g(), self, other);
  EXPECT_EQ(lines(), (Lines{"Иван видит противника:", "   это небоеспособный Мария",
                            "   (нужно срочно остановить кровь)"}));
}

TEST_F(Reports, NothingIsToldWhileTheOutputIsOff) {
  g().LiveOutput = false;
  SelfReport(g(), self);
  ReportOn(g(), self, other);
  EXPECT_TRUE(lines().empty());
}

}  // namespace
}  // namespace tv

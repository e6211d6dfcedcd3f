// The first fights' tips: each told once, only where the program asks for them, only about the
// player's own turn (a fall excepted), and never while the output is off.
#include "fight/Tips.h"

#include <gtest/gtest.h>

#include "battle/FightFlow.h"
#include "core/EpisodeTables.h"
#include "fight/BlowCatalogue.h"
#include "fight/PerformBlow.h"
#include "support/FightFixture.h"

namespace tv {
namespace {

using test::FightStage;

// Sets a player's fighter and a computer's fighter side by side in the player's turn with tips
// asked for, so an offered tip goes up unless the test takes a condition away.
class Tips : public ::testing::Test {
 protected:
  void SetUp() override {
    kirill = stage.add({.name = "Кирилл", .x = 0, .y = 0, .human = true});
    romeo = stage.add({.name = "Ромео", .x = 2, .y = 0, .teamA = true});
    g.CurrentFighter = kirill;
    g.TipsWanted = true;
    // Adding fighters may have left calls behind; the tests should see their own calls.
    stage.view.calls.clear();
  }
  std::vector<std::string> tipsShown() { return stage.view.callsStartingWith("ShowTip"); }

  FightStage stage;
  // Bound to the stage, so it must be declared after it: members are initialised in this order.
  Game& g = stage.g();
  Long kirill = 0, romeo = 0;
};

// The view is given the title, while the preferences keep a short key. That key is what silences
// the second offer of the same tip.
TEST_F(Tips, EachIsToldOnceAndRemembered) {
  OfferTip(g, TipKind::FirstStrike);
  OfferTip(g, TipKind::FirstStrike);
  OfferTip(g, TipKind::RefusedBlow);
  EXPECT_EQ(tipsShown(), (std::vector<std::string>{"ShowTip Удары", "ShowTip Удар не вышел"}));
  EXPECT_EQ(g.preferences.TipsShown, (std::vector<std::string>{"strike", "refused"}));
}

// The key is stored after the view has really shown the tip; otherwise a tip that failed to appear
// would be lost for good.
TEST_F(Tips, ATipThatCouldNotGoUpIsOfferedAgainLater) {
  stage.view.tipShows = false;
  OfferTip(g, TipKind::FirstMove);
  EXPECT_TRUE(g.preferences.TipsShown.empty());
  stage.view.tipShows = true;
  OfferTip(g, TipKind::FirstMove);
  EXPECT_EQ(g.preferences.TipsShown, std::vector<std::string>{"move"});
}

// Each row takes away one condition on a new stage, so no key from an earlier row can hide a
// failure.
TEST_F(Tips, NothingIsShownWhereTipsAreNotWanted) {
  struct Case {
    const char* name;
    void (*change)(Game&, Long computer);
  };
  const Case cases[] = {
      {"not asked for", [](Game& g, Long) { g.TipsWanted = false; }},
      {"switched off", [](Game& g, Long) { g.preferences.TipsOn = false; }},
      {"output off", [](Game& g, Long) { g.LiveOutput = false; }},
      {"the computer's turn", [](Game& g, Long computer) { g.CurrentFighter = computer; }},
      {"no fight", [](Game& g, Long) { g.FightActive = false; }},
  };
  for (const Case& c : cases) {
    FightStage other;
    Game& h = other.g();
    other.add({.name = "Кирилл", .human = true});
    const Long computer = other.add({.name = "Ромео", .x = 2, .teamA = true});
    h.CurrentFighter = 1;
    h.TipsWanted = true;
    // Must follow the two assignments above, which would otherwise undo the change.
    c.change(h, computer);
    OfferTip(h, TipKind::Surprise);
    EXPECT_TRUE(other.view.callsStartingWith("ShowTip").empty()) << c.name;
    // A suppressed tip must not be remembered either, or it would never come later.
    EXPECT_TRUE(h.preferences.TipsShown.empty()) << c.name;
  }
}

TEST_F(Tips, AFallIsToldInTheComputersTurnToo) {
  g.CurrentFighter = romeo;
  OfferTip(g, TipKind::Fall);
  EXPECT_EQ(tipsShown(), std::vector<std::string>{"ShowTip Боец упал"});
}

TEST_F(Tips, TheFirstTurnNamesThePlayersFighter) {
  EXPECT_NE(DescribeTip(g, TipKind::FightStart).text.find("Сейчас ходит Кирилл — ваш боец"),
            std::string::npos);
  OfferTurnStartTips(g);
  EXPECT_EQ(tipsShown(), std::vector<std::string>{"ShowTip Ваш ход"});
}

// Two conditions are needed. The first offer has the offender but another episode, the second the
// right episode but no offender, and the third has both.
TEST_F(Tips, TheLightIsOfferedInTheFirstEpisodeOnceRomeoBrokeTheRules) {
  stage.add({.name = "Ромео", .x = 4, .y = 0, .teamA = true});
  // Marks the turn-start tip as told, so that it cannot appear in place of the light.
  g.preferences.TipsShown = {"start"};
  g.Episode = Episode::ParkMeeting;
  g.F(3).RuleBreaker = True;
  OfferTurnStartTips(g);
  EXPECT_TRUE(tipsShown().empty());
  g.Episode = Episode::FirstContact;
  g.F(3).RuleBreaker = False;
  OfferTurnStartTips(g);
  EXPECT_TRUE(tipsShown().empty());
  g.F(3).RuleBreaker = True;
  OfferTurnStartTips(g);
  EXPECT_EQ(tipsShown(), std::vector<std::string>{"ShowTip Можно выключить свет"});
}

// The moments the mechanics and the turn flow offer their tips at, in a real action of the
// player's turn.
TEST(TipMoments, EachTipComesWhenItsMomentDoes) {
  struct Case {
    const char* tip;
    std::function<void(FightStage&)> act;
  };
  const Case cases[] = {
      {"ShowTip Удар не вышел",
       [](FightStage& s) {
         s.F(2).X = 6;  // too far for a fist
         PerformBlow(s.g(), 1, 2, true);
       }},
      {"ShowTip Врасплох",
       [](FightStage& s) {
         // The first push he has ever seen, landing cleanly.
         s.F(1).BlowType = Push;
         // The draws of the surprising push in the strike cases.
         s.script({0.5, 0.5, 0, 0.5, 0.5, 0.9, 0.7});
         PerformBlow(s.g(), 1, 2, true);
       }},
      {"ShowTip Боец упал",
       [](FightStage& s) {
         s.setHits(2, 7);                                   // three points from going down
         s.script(std::vector<double>{0, 0, 0.5, 0.5, 0});  // a clean fist
         PerformBlow(s.g(), 1, 2, true);
       }},
      {"ShowTip Ваш ход",
       [](FightStage& s) {
         s.g().CurrentFighter = 2;
         // Both fighters are now the player's, so whoever gets the turn satisfies the condition of
         // the player's own turn.
         s.F(2).Human = True;
         s.g().Busy = false;
         NextFighter(s.g());
       }},
  };
  for (const Case& c : cases) {
    FightStage s;
    // The fall takes down the only fighter of team А and so ends the fight, which writes its
    // result into this folder.
    std::filesystem::create_directories(s.folder / "Vesk");
    s.add({.name = "Иван", .x = 0, .y = 0, .direction = 0, .human = true});
    s.add({.name = "Пётр", .x = 2, .y = 0, .direction = 3, .teamA = true});
    s.g().CurrentFighter = 1;
    s.g().TipsWanted = true;
    c.act(s);
    // The whole list is compared, so a second tip at the same moment fails as well.
    EXPECT_EQ(s.view.callsStartingWith("ShowTip"), std::vector<std::string>{c.tip}) << c.tip;
  }
}

TEST_F(Tips, EveryKindHasItsOwnNameAndText) {
  std::vector<std::string> names;
  // The kinds are listed by hand, so a new one has to be added here to be checked.
  for (TipKind kind :
       {TipKind::FightStart, TipKind::FirstMove, TipKind::FirstStrike, TipKind::RefusedBlow,
        TipKind::Surprise, TipKind::Fall, TipKind::LightAllowed}) {
    const Tip tip = DescribeTip(g, kind);
    EXPECT_FALSE(tip.title.empty());
    // Counts bytes, and a Cyrillic letter takes two in UTF-8, so the bound is roughly 50 letters.
    EXPECT_GT(tip.text.size(), 100u);
    // The name is the remembered key, so two kinds sharing it would silence each other.
    EXPECT_EQ(std::count(names.begin(), names.end(), tip.name), 0) << tip.name;
    names.push_back(tip.name);
  }
}

}  // namespace
}  // namespace tv

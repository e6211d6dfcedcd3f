// The first fights' tips on the real battle screen, offscreen: the first turn's tip over the field
// with its two buttons, one tip at a time, "Понятно" and "Больше не подсказывать", the seen tips
// kept in the settings file, and none over the result of a fight or where tips are not asked for;
// the help box leading on to its page "Как играть".
#include <QPushButton>

#include "battle/ui/OverlayPanel.h"
#include "battle/ui/ScreenFixture.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "fight/Tips.h"
#include "situations/HelpText.h"
#include "support/ui/ModalAnswerer.h"

namespace tv::test {
namespace {

class TipsScreen : public ScreenTest {
 protected:
  void startWithTips(bool wanted = true) {
    startIdle();
    g().TipsWanted = wanted;
    createAt(0, -6);
    createAt(2, -6);
    ASSERT_EQ(g().FighterCount, 2);
    QTest::mouseClick(screen().command2(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return !g().Busy && g().CurrentFighter == 1; }));
  }
  ui::OverlayPanel* tip() { return screen().tipPanel(); }
  Preferences kept() { return LoadPreferences(folder.path() / SettingsFileName); }
};

TEST_F(TipsScreen, TheFirstTurnTellsWhoIsYoursAndOnlyOneTipStandsAtATime) {
  startWithTips();
  ASSERT_TRUE(tip()->isVisible());
  EXPECT_EQ(tip()->title(), QStringLiteral("Ваш ход"));
  ASSERT_EQ(tip()->buttons().size(), 2u);
  EXPECT_EQ(tip()->buttons()[0]->text(), QStringLiteral("Понятно"));
  EXPECT_EQ(tip()->buttons()[1]->text(), QStringLiteral("Больше не подсказывать"));
  EXPECT_EQ(kept().TipsShown, std::vector<std::string>{"start"});

  // Move mode over the field would tell about moving, but waits for the first tip to go.
  mouseMove(centreOf(-4, -8));
  EXPECT_EQ(tip()->title(), QStringLiteral("Ваш ход"));
  QTest::mouseClick(tip()->buttons()[0], Qt::LeftButton);
  EXPECT_FALSE(tip()->isVisible());
  mouseMove(centreOf(-6, -8));
  ASSERT_TRUE(tip()->isVisible());
  EXPECT_EQ(tip()->title(), QStringLiteral("Ходьба"));
  EXPECT_EQ(kept().TipsShown, (std::vector<std::string>{"start", "move"}));
}

TEST_F(TipsScreen, NoMoreTipsIsKeptForTheNextRuns) {
  startWithTips();
  ASSERT_TRUE(tip()->isVisible());
  QTest::mouseClick(tip()->buttons()[1], Qt::LeftButton);
  EXPECT_FALSE(tip()->isVisible());
  EXPECT_FALSE(g().preferences.TipsOn);
  EXPECT_FALSE(kept().TipsOn);
  mouseMove(centreOf(-4, -8));
  EXPECT_FALSE(tip()->isVisible());
}

TEST_F(TipsScreen, TheResultOfAFightTakesThePlaceOfATip) {
  startWithTips();
  ASSERT_TRUE(tip()->isVisible());
  ResultPanel result;
  result.title = "Победа";
  screen().ShowFightResult(result);
  EXPECT_FALSE(tip()->isVisible());
  EXPECT_TRUE(screen().resultPanel()->isVisible());
  EXPECT_FALSE(screen().ShowTip("Боец упал", "text"));
}

TEST_F(TipsScreen, AProgramThatDoesNotAskForTipsShowsNone) {
  startWithTips(false);
  mouseMove(centreOf(-4, -8));
  EXPECT_FALSE(tip()->isVisible());
  EXPECT_TRUE(g().preferences.TipsShown.empty());
}

TEST_F(TipsScreen, TheHelpLeadsOnToHowToPlay) {
  startIdle();
  ModalAnswerer answerer;
  answerer.script({QMessageBox::Help, QMessageBox::Ok});
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(&screen(), &release);
  ASSERT_EQ(answerer.seen.size(), 2u);
  EXPECT_EQ(answerer.seen[0].title, GameTitle);
  EXPECT_EQ(answerer.seen[0].buttons, (std::vector<std::string>{"ОК", "Как играть"}));
  EXPECT_EQ(answerer.seen[1].title, HowToPlayTitle);
  EXPECT_EQ(answerer.seen[1].text, HowToPlayText());
  // Closed with ОК, the help leads nowhere further.
  answerer.script({QMessageBox::Ok});
  QApplication::sendEvent(&screen(), &release);
  EXPECT_EQ(answerer.seen.size(), 3u);
}

}  // namespace
}  // namespace tv::test

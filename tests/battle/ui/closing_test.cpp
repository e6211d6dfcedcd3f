// Closing the window while the game is in the middle of something: a series of computer turns,
// a step being animated, a message box waiting for an answer, a sound playing. Each time the
// program ends at the next wait, the action is not finished, nothing is written half, and the
// event handler that started the action returns normally.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "battle/ui/ScreenFixture.h"
#include "core/ui/EventPacing.h"
#include "fight/BlowCatalogue.h"
#include "support/ui/ModalAnswerer.h"

namespace tv::test {
namespace {

class ClosingTest : public ScreenTest {
 protected:
  void closeAfter(int ms) {
    QTimer::singleShot(ms, &program->window(), [this] { program->window().close(); });
  }
  // Every line of every fight log is complete: ended by CR LF.
  void expectWholeLogs() {
    for (const auto& entry : std::filesystem::directory_iterator(folder / "FightLogs")) {
      if (entry.path().extension() != ".txt") continue;
      const std::string text = readFile(entry.path());
      EXPECT_TRUE(text.empty() || text.ends_with("\r\n")) << entry.path();
    }
  }
  bool lightIsOut() { return !screen().critterUp(1)->isVisible(); }
  // The player's fighter in the gym with points enough to put out the light.
  void readyToPutOutTheLight() {
    createAt(0, -6);
    createAt(6, -6);
    g().F(1).BlowType = SurfaceAction;
    g().F(1).Direction = 0;
    QTest::mouseClick(screen().command2(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return !g().Busy && g().CurrentFighter == 1; }));
    g().F(1).ActionPoints = 8;
  }
};

TEST_F(ClosingTest, DuringASeriesOfComputerTurns) {
  startIdle();
  createAt(0, -6);
  createAt(4, -6);
  g().F(1).Human = False;  // nobody waits for the player: the computer plays on and on
  closeAfter(900);
  QTest::mouseClick(screen().command2(), Qt::LeftButton);  // returns once the close has ended it
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(program->pacing().closing());
  EXPECT_GT(g().ComputerTurns, 0);
  expectWholeLogs();
}

TEST_F(ClosingTest, DuringAStep) {
  startIdle();
  createAt(-10, -6);
  createAt(10, -6);
  QTest::mouseClick(screen().command2(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] { return !g().Busy && g().CurrentFighter == 1; }));
  g().Screen.ActionMode = ActionMode::Move;
  g().F(1).Direction = 0;
  g().F(1).ActionPoints = 12;
  closeAfter(30);
  QTest::mouseClick(field(), Qt::LeftButton, Qt::NoModifier, centreOf(-2, -6));
  EXPECT_EQ(quits, 1);
  // The step was cut short: the fighter never arrived.
  EXPECT_NE(g().F(1).X, -2);
  expectWholeLogs();
}

TEST_F(ClosingTest, WhileAMessageBoxWaitsForItsAnswer) {
  startIdle();
  readyToPutOutTheLight();
  ModalAnswerer answerer(QMessageBox::Yes);
  answerer.onBox = [this](const SeenBox&) { program->window().close(); };
  QTest::mouseClick(screen().actionPanel(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].text, "Потушить свет и скрыться?");
  EXPECT_EQ(quits, 1);
  // The answer came after the close: the light stays on and no result is recorded.
  EXPECT_FALSE(lightIsOut());
  EXPECT_EQ(g().FightResult, FightResult::None);
  expectWholeLogs();
}

TEST_F(ClosingTest, WhileASoundPlays) {
  startIdle();
  readyToPutOutTheLight();
  ModalAnswerer answerer(QMessageBox::Yes);
  // The switch's sound plays to its end after the light goes out; the close comes during it.
  answerer.onBox = [this](const SeenBox&) { closeAfter(40); };
  QTest::mouseClick(screen().actionPanel(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(lightIsOut());
  // The result comes after the sound, so it never came.
  EXPECT_EQ(g().FightResult, FightResult::None);
  EXPECT_FALSE(std::filesystem::exists(folder / "Vesk/.stat"));
  expectWholeLogs();
}

}  // namespace
}  // namespace tv::test

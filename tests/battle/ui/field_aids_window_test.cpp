// The field aids on the real battle screen, offscreen: the light ring that follows the turn,
// also through the computer's turn; the ground, the markers and the note showing what the rules
// decided, stacked on the ground under the fighters, and following the fighter menu; the G key
// in both layouts; a refused blow with its reason beside the pointer, on the panel and in the
// protocol list, but not in the log; a panel action said on the panel and once in the list.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "battle/BattlefieldDrawing.h"
#include "battle/FieldAids.h"
#include "battle/ui/FieldGround.h"
#include "battle/ui/FootMarker.h"
#include "battle/ui/ScreenFixture.h"
#include "battle/ui/ScreenStyle.h"
#include "control/StrikePreview.h"
#include "core/Cp1251.h"
#include "core/Random.h"
#include "protocol/Protocol.h"
#include "support/ui/ModalAnswerer.h"

namespace tv::test {
namespace {

class FieldAidsScreen : public ScreenTest {
 protected:
  QPoint markerCorner(Long n) {
    const PixelPoint origin = SpriteOrigin(g().F(n).X, g().F(n).Y);
    return {static_cast<int>(origin.x + MarkerLeft), static_cast<int>(origin.y + MarkerTop)};
  }
  int stackPlace(QObject* child) { return static_cast<int>(field()->children().indexOf(child)); }
  QListWidgetItem* lastItem(int back = 0) {
    QListWidget* list = screen().protocolList();
    return list->item(list->count() - 1 - back);
  }
};

TEST_F(FieldAidsScreen, TheLightRingFollowsTheTurnAlsoThroughTheComputersTurn) {
  startIdle();
  // Pinned draws: with the clock's, now and then the computer's turn ended the fight, and the
  // turn never came back to the player.
  g().setRandom(std::make_unique<SeededRandom>(1));
  twoFightersFaceToFace();
  startFight();
  ui::FootMarker* mine = screen().footMarker(1);
  ui::FootMarker* theirs = screen().footMarker(2);
  ASSERT_TRUE(mine && theirs);
  EXPECT_TRUE(mine->isVisible() && theirs->isVisible());
  EXPECT_TRUE(mine->shown().current);
  EXPECT_FALSE(theirs->shown().current);
  EXPECT_EQ(mine->shown(), MarkerOf(g(), 1));
  EXPECT_EQ(theirs->shown(), MarkerOf(g(), 2));
  EXPECT_EQ(mine->pos(), markerCorner(1));

  // Watched while the computer acts: its fighter has the light ring, the player's has not.
  int computerMoments = 0, ringsRight = 0;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (g().CurrentFighter != 2) return;
    ++computerMoments;
    if (theirs->shown().current && !mine->shown().current) ++ringsRight;
  });
  watch.start(5);
  type(QStringLiteral("z"));
  // The computer's turn plays at the game's own pace; on a loaded machine it takes a while.
  ASSERT_TRUE(waitUntil(
      [this] { return !g().Busy && (g().CurrentFighter == 1 || !g().FightActive); }, 40000));
  ASSERT_TRUE(g().FightActive) << "the computer's turn ended the fight";
  watch.stop();
  EXPECT_GT(computerMoments, 0);
  EXPECT_EQ(ringsRight, computerMoments);
  EXPECT_TRUE(mine->shown().current);
  EXPECT_FALSE(theirs->shown().current);

  // The fight stopped: nobody's turn.
  ModalAnswerer answerer;  // "Да" to giving the fight up
  QTest::mouseClick(screen().command2(), Qt::LeftButton);
  ASSERT_FALSE(g().FightActive);
  EXPECT_FALSE(mine->shown().current);
}

TEST_F(FieldAidsScreen, TheGroundAndTheMarkersShowWhatTheRulesDecided) {
  startIdle();
  twoFightersFaceToFace();
  startFight();
  type(QStringLiteral("w"));
  const QPoint ahead = centreOf(-2, -8);
  mouseMove(ahead);
  const GroundView ground = screen().ground()->shown();
  EXPECT_EQ(ground, DescribeGround(g()));
  EXPECT_FALSE(ground.reachable.empty());
  EXPECT_TRUE(ground.outlined);
  EXPECT_EQ(ground.pointed, (Cell{-2, -8}));

  // On the ground: the shading under the markers, the markers under the move mark and the
  // fighters.
  ui::FootMarker* mine = screen().footMarker(1);
  EXPECT_LT(stackPlace(screen().background()), stackPlace(screen().ground()));
  EXPECT_LT(stackPlace(screen().ground()), stackPlace(mine));
  EXPECT_LT(stackPlace(mine), stackPlace(screen().moveMark()));
  EXPECT_LT(stackPlace(screen().moveMark()), stackPlace(screen().critterDown(2)));

  // A step: the marker goes with the fighter and points where it now faces.
  QTest::mouseClick(field(), Qt::LeftButton, Qt::NoModifier, ahead);
  ASSERT_TRUE(waitUntil([this] { return !g().Busy; }));
  ASSERT_EQ(g().F(1).X, -2);
  EXPECT_EQ(mine->pos(), markerCorner(1));
  EXPECT_EQ(mine->shown().facing, g().F(1).Direction);
  EXPECT_EQ(screen().ground()->shown(), DescribeGround(g()));

  // G, and the Cyrillic letter on its key, shows the whole grid and hides it again.
  EXPECT_TRUE(screen().ground()->shown().grid.empty());
  type(QStringLiteral("п"));
  EXPECT_TRUE(g().preferences.ShowGrid);
  EXPECT_EQ(screen().ground()->shown().grid.size(), DescribeGround(g()).grid.size());
  EXPECT_FALSE(screen().ground()->shown().grid.empty());
  type(QStringLiteral("g"));
  EXPECT_TRUE(screen().ground()->shown().grid.empty());
}

TEST_F(FieldAidsScreen, ARefusedBlowSaysWhyBesideThePointerOnThePanelAndInTheList) {
  startIdle();
  twoFightersFaceToFace();
  startFight();
  // A sixth away from the enemy, with three points left for the punch and the turn back.
  g().F(1).Direction = 1;
  g().F(1).ActionPoints = 3;
  screen().UpdateCritter(1);
  type(QStringLiteral("1"));
  ASSERT_EQ(g().Screen.ActionMode, 2);
  const QPoint enemy = figurePixel(2);
  mouseMove(enemy);
  QLabel* note = screen().strikeNote();
  ASSERT_TRUE(note->isVisible());
  const std::string reason = "нужно повернуться (1 ОД) и ударить (3 ОД), осталось 3 ОД";
  EXPECT_EQ(note->text().replace(QChar(0x00A0), QChar(' ')).toStdString(), reason);
  EXPECT_GT(note->x(), enemy.x());
  EXPECT_LE(note->geometry().right(), field()->width());
  EXPECT_TRUE(screen().priceWithTurn()->isVisible());
  EXPECT_EQ(screen().priceWithTurn()->text().toStdString(), "с поворотом: 4 ОД");
  EXPECT_EQ(screen().panelCost()->text().toStdString(), "3 ОД");

  QTest::mouseClick(field(), Qt::LeftButton, Qt::NoModifier, enemy);
  ASSERT_TRUE(waitUntil([this] { return !g().Busy; }));
  EXPECT_EQ(g().F(1).ActionPoints, 3);
  EXPECT_EQ(lastItem(1)->text().toStdString(),
            DisplayName(g(), 1) + " не может так быстро ударить");
  EXPECT_EQ(lastItem()->text().toStdString(), "   " + reason);
  EXPECT_EQ(lastItem()->foreground().color(), ui::style::hintColour());
  EXPECT_NE(lastItem(1)->foreground().color(), ui::style::hintColour());

  // The log has the refusal, not the hint.
  const std::filesystem::path log =
      g().Files.writableFolder() / "FightLogs" / (g().Log.FightLogName + ".txt");
  std::ifstream in(log, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  EXPECT_NE(bytes.find(Utf8ToCp1251(" не может так быстро ударить")), std::string::npos);
  EXPECT_EQ(bytes.find(Utf8ToCp1251("нужно повернуться")), std::string::npos);

  // Off the enemy, the note and the panel's price with the turn go.
  mouseMove(centreOf(-10, -10));
  EXPECT_FALSE(note->isVisible());
  EXPECT_FALSE(screen().priceWithTurn()->isVisible());
}

TEST_F(FieldAidsScreen, OutsideAFightTheMarkersFollowTheFighterMenu) {
  startIdle();
  twoFightersFaceToFace();
  ui::FootMarker* first = screen().footMarker(1);
  EXPECT_EQ(first->shown().ring, PlayersSideColour);
  EXPECT_TRUE(first->shown().filled);
  EXPECT_FALSE(first->shown().current);
  ModalAnswerer answerer;
  answerer.menuChoices = {"Команда А", "Компьютер"};
  for (int i = 0; i < 2; ++i)
    QTest::mouseClick(field(), Qt::RightButton, Qt::NoModifier, figurePixel(1));
  EXPECT_TRUE(isTrue(g().F(1).TeamA));
  EXPECT_EQ(first->shown().ring, OtherSideColour);
  EXPECT_FALSE(first->shown().filled);
}

TEST_F(FieldAidsScreen, SelectingAPanelActionSaysSoOnThePanelAndOnceInTheList) {
  startIdle();
  twoFightersFaceToFace();
  startFight();
  ASSERT_EQ(g().Surface, 3);  // the gym: the fourth action puts out the light
  const int before = screen().protocolList()->count();
  type(QStringLiteral("44"));
  EXPECT_EQ(g().Screen.ActionMode, ActionMode::Move);
  EXPECT_EQ(screen().protocolList()->count(), before + 1);
  const std::string hint = "щёлкните по панели, чтобы потушить свет и скрыться (6 ОД)";
  EXPECT_EQ(lastItem()->text().toStdString(), "   " + hint);
  QLabel* onPanel = screen().panelActionNote();
  EXPECT_TRUE(onPanel->isVisible());
  EXPECT_EQ(onPanel->text().replace(QChar(0x00A0), QChar(' ')).toStdString(), hint);
  type(QStringLiteral("1"));
  EXPECT_FALSE(onPanel->isVisible());
}

}  // namespace
}  // namespace tv::test

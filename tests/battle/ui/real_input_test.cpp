// The battle screen driven through the program's window, as the window system delivers input to
// it (through the zoomed view that shows the screen):
// - the pointer the view shows follows every change while it stays on the field;
// - the fight pointer strikes where its ring is drawn;
// - a double click is one press, on the field, the panel and the aim icon;
// - which controls of the panel hand their presses to the panel, for both buttons;
// - a fight started while "Создать" waits for its cell ends the wait;
// - outside a fight nothing of the hits and speed display shows beside its cover.
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QWindow>
#include <functional>

#include "battle/ui/ScreenFixture.h"
#include "core/ScreenLayout.h"
#include "fight/BlowCatalogue.h"
#include "support/ui/ModalAnswerer.h"

namespace tv::test {
namespace {

class RealInputTest : public ScreenTest {
 protected:
  void startFightWithTheKeyboard() {
    pressWithSpace(screen().command2());
    ASSERT_TRUE(g().FightActive);
    ASSERT_TRUE(waitUntil([this] { return !g().Busy && isTrue(g().F(g().CurrentFighter).Human); }));
  }
  void moveTo(QPoint onField) { QTest::mouseMove(windowHandle(), inWindow(onField)); }
  void clickAt(QWidget* control, QPoint local, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(windowHandle(), button, Qt::NoModifier, inWindow(control, local));
  }
  void doubleClickAt(QWidget* control, QPoint local) {
    QTest::mouseDClick(windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(control, local));
  }
  bool showsFightPointer() {
    const QCursor shown = shownPointer();
    const QCursor* own = screen().formPointer();
    return own && shown.shape() == Qt::BitmapCursor &&
           shown.pixmap().cacheKey() == own->pixmap().cacheKey();
  }
};

TEST_F(RealInputTest, ThePointerFollowsEveryChangeWhileItStaysOnTheField) {
  startIdle();
  twoFightersFaceToFace();
  const QPoint ground(300, 300);
  moveTo(ground);
  EXPECT_EQ(shownPointer().shape(), Qt::ArrowCursor);
  moveTo(figurePixel(2));
  EXPECT_EQ(shownPointer().shape(), Qt::UpArrowCursor);
  moveTo(ground);
  EXPECT_EQ(shownPointer().shape(), Qt::ArrowCursor);

  // "Создать" pressed while the pointer rests on the field: the four arrows wait for the cell.
  Qt::CursorShape waiting = Qt::ArrowCursor;
  QTimer::singleShot(20, field(), [&] {
    moveTo(ground + QPoint(3, 0));
    waiting = shownPointer().shape();
    clickAt(field(), centreOf(-8, -6));
  });
  pressWithSpace(screen().command3());
  EXPECT_EQ(waiting, Qt::SizeAllCursor);
  ASSERT_EQ(g().FighterCount, 3);

  startFightWithTheKeyboard();
  moveTo(ground);
  EXPECT_TRUE(showsFightPointer()) << shownPointer().shape();
  for (const QString& key : {QStringLiteral("q"), QStringLiteral("1"), QStringLiteral("w")}) {
    type(key);
    EXPECT_TRUE(showsFightPointer()) << key.toStdString();
  }

  ModalAnswerer answerer;               // "Да" to giving the fight up
  pressWithSpace(screen().command2());  // "Конец боя"
  ASSERT_FALSE(g().FightActive);
  moveTo(figurePixel(2));
  EXPECT_EQ(shownPointer().shape(), Qt::UpArrowCursor);
  moveTo(ground);
  EXPECT_EQ(shownPointer().shape(), Qt::ArrowCursor);
}

TEST_F(RealInputTest, TheFightPointerStrikesWhereItsRingIsDrawn) {
  startIdle();
  twoFightersFaceToFace();
  startFightWithTheKeyboard();
  ASSERT_EQ(g().CurrentFighter, 1);
  g().Screen.ActionMode = ActionMode::Move;
  g().F(1).ActionPoints = 12;

  const QPoint pointer = centreOf(-4, -6);
  moveTo(pointer);
  ASSERT_TRUE(showsFightPointer());
  // The ring is the picture's opaque part; the system draws the picture with its hot spot on
  // the pointer's position.
  const QCursor shown = shownPointer();
  const QImage ring = shown.pixmap().toImage();
  QRect opaque;
  for (int y = 0; y < ring.height(); ++y)
    for (int x = 0; x < ring.width(); ++x)
      if (qAlpha(ring.pixel(x, y)) > 0) opaque |= QRect(x, y, 1, 1);
  const QPointF drawnCentre = QPointF(pointer - shown.hotSpot()) + QRectF(opaque).center();
  const Cell underRing = PixelToCell(drawnCentre.x(), drawnCentre.y());
  EXPECT_EQ(underRing.X, -4);
  EXPECT_EQ(underRing.Y, -6);

  clickAt(field(), pointer);
  EXPECT_EQ(g().F(1).X, underRing.X);
  EXPECT_EQ(g().F(1).Y, underRing.Y);
}

TEST_F(RealInputTest, ADoubleClickIsOnePress) {
  startIdle();
  twoFightersFaceToFace();
  // Outside a fight a press turns a fighter one direction.
  const Long before = g().F(2).Direction;
  doubleClickAt(field(), figurePixel(2));
  const Long once =
      (before + (figurePixel(2).x() > SpriteOrigin(g().F(2).X, g().F(2).Y).x + 24 ? 1 : 5)) % 6;
  EXPECT_EQ(g().F(2).Direction, once);

  startFightWithTheKeyboard();
  Fighter& me = g().F(g().CurrentFighter);
  // In strike mode a press on the panel takes the punch to its next speed.
  me.BlowType = Punch;
  me.BlowSpeed = 0;
  g().Screen.ActionMode = ActionMode::Strike;
  screen().UpdatePicture1();
  doubleClickAt(screen().actionPanel(), QPoint(200, 90));
  EXPECT_EQ(me.BlowSpeed, 1);
  // The aim icon's click swaps the aim.
  me.AimInjure = False;
  screen().UpdatePicture1();
  ASSERT_TRUE(screen().imgDanger(0)->isVisible());
  doubleClickAt(screen().imgDanger(0), QPoint(4, 4));
  EXPECT_TRUE(isTrue(me.AimInjure));
}

// Every control of the panel, shown, and pressed with either button: only the panel, its lamps
// and the labels of the blow, the speed and the price make it a press on the panel.
struct PanelCase {
  const char* name;
  std::function<QWidget*(ui::BattleScreen&)> control;
  std::function<void(Game&)> prepare;
  bool reachesPanel;
  QPoint at = {-1, -1};  // where on the control; its centre when left out
};

class PanelControlPress : public RealInputTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelControlPress, WithEitherButton) {
  startIdle();
  twoFightersFaceToFace();
  startFightWithTheKeyboard();
  const PanelCase& c = GetParam();
  for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
    Fighter& me = g().F(g().CurrentFighter);
    g().Surface = Surface::Desert;  // the desert: no panel action asks anything
    me.BlowType = Punch;
    me.BlowSpeed = 2;
    me.HasKnife() = 0;
    me.AimInjure = False;
    c.prepare(g());
    g().Screen.ActionMode = button == Qt::LeftButton ? 0 : 2;
    screen().UpdatePicture1();
    QWidget* control = c.control(screen());
    ASSERT_TRUE(control->isVisible());
    // A pixel where the control is in front of everything else of the panel.
    const QPoint local = c.at.x() >= 0 ? c.at : QPoint(control->width() / 2, control->height() / 2);
    const QPoint onScreen = control->mapTo(&screen(), local);
    ASSERT_EQ(screen().frontWidgetAt(onScreen.x(), onScreen.y()), control);

    const Long blowType = me.BlowType, blowSpeed = me.BlowSpeed;
    const Byte mode = g().Screen.ActionMode;
    clickAt(control, local, button);
    const bool panelPressed = button == Qt::LeftButton ? g().Screen.ActionMode == ActionMode::Strike
                                                       : me.BlowType != blowType;
    EXPECT_EQ(panelPressed, c.reachesPanel) << (button == Qt::LeftButton ? "left" : "right");
    if (!c.reachesPanel) {
      EXPECT_EQ(me.BlowType, blowType);
      EXPECT_EQ(me.BlowSpeed, blowSpeed);
      EXPECT_EQ(g().Screen.ActionMode, mode);
    }
  }
}

void withKnife(Game& g) {
  g.F(g.CurrentFighter).HasKnife() = 1;
  g.F(g.CurrentFighter).BlowType = Palm;
}
void withStone(Game& g) {
  g.Surface = Surface::Slabs;
  g.F(g.CurrentFighter).BlowType = SurfaceAction;
  g.F(g.CurrentFighter).StoneUsed() = False;
}
void asItIs(Game&) {}

INSTANTIATE_TEST_SUITE_P(
    Controls, PanelControlPress,
    ::testing::Values(
        PanelCase{
            "Panel", [](ui::BattleScreen& s) { return s.actionPanel(); }, asItIs, true, {200, 90}},
        PanelCase{"Lamp", [](ui::BattleScreen& s) { return static_cast<QWidget*>(s.lamp(5)); },
                  asItIs, true},
        PanelCase{"BlowLabel",
                  [](ui::BattleScreen& s) { return static_cast<QWidget*>(s.blowLabel(0)); }, asItIs,
                  true},
        PanelCase{"SpeedLabel",
                  [](ui::BattleScreen& s) { return static_cast<QWidget*>(s.speedLabel(2)); },
                  asItIs, true},
        PanelCase{"Cost", [](ui::BattleScreen& s) { return static_cast<QWidget*>(s.panelCost()); },
                  asItIs, true},
        PanelCase{"Name", [](ui::BattleScreen& s) { return static_cast<QWidget*>(s.panelName()); },
                  asItIs, false},
        PanelCase{"Aim", [](ui::BattleScreen& s) { return static_cast<QWidget*>(s.imgDanger(0)); },
                  asItIs, false},
        PanelCase{"Knife", [](ui::BattleScreen& s) { return static_cast<QWidget*>(s.imgKnife()); },
                  withKnife, false},
        PanelCase{"Stone", [](ui::BattleScreen& s) { return static_cast<QWidget*>(s.imgStone()); },
                  withStone, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RealInputTest, AFightStartedWhileCreateWaitsForItsCellEndsTheWait) {
  startIdle();
  twoFightersFaceToFace();
  ModalAnswerer answerer;  // "Да" to giving the fight up
  QTimer::singleShot(20, field(), [this] {
    startFightWithTheKeyboard();
    pressWithSpace(screen().command2());  // "Конец боя"
  });
  pressWithSpace(screen().command3());  // "Создать": returns once the fight has ended the wait
  ASSERT_FALSE(g().FightActive);
  clickAt(field(), centreOf(-8, -6));
  EXPECT_EQ(g().FighterCount, 2);
  EXPECT_FALSE(g().Screen.MoveMode);
}

TEST_F(RealInputTest, OutsideAFightTheCoverHidesTheWholeHitsAndSpeedDisplay) {
  startIdle();
  const QWidget* display[] = {screen().hitsCaption(), screen().speedCaption(), screen().hitsValue(),
                              screen().speedValue()};
  for (const layout::Rect& r :
       {layout::HitsCaption, layout::SpeedCaption, layout::HitsValue, layout::SpeedValue}) {
    for (Long y = r.top; y < r.top + r.height; ++y)
      for (Long x = r.left; x < r.left + r.width; ++x)
        for (const QWidget* shown : display)
          ASSERT_NE(screen().frontWidgetAt(static_cast<int>(x), static_cast<int>(y)), shown)
              << x << "," << y;
  }
  twoFightersFaceToFace();
  startFightWithTheKeyboard();
  for (const QWidget* shown : display) EXPECT_TRUE(shown->isVisible());
}

}  // namespace
}  // namespace tv::test

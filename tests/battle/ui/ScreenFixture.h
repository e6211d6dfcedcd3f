#pragma once
// The real program on the offscreen platform with a program folder of its own: the battle screen
// loaded and idle, the chooser kept away, and helpers that act as the player would, with clicks
// and keys on the screen's own controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/GameProgram.h"
#include "battle/ui/BattleScreen.h"
#include "battle/ui/ScaledWindow.h"
#include "core/Geometry.h"
#include "support/ui/GameFolder.h"

namespace tv::test {

// Runs window events until the condition holds; false when it does not within the time.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

class ScreenTest : public ::testing::Test {
 protected:
  // Builds the program on the folder; the test may change the folder before.
  void startProgram() {
    program = std::make_unique<ui::GameProgram>(folder.path(), "taliveria", StartupOptions{});
    program->onQuit = [this] { ++quits; };
    program->setLoadCommand([this](Game&, bool) {
      ++chooserRequests;
      return LoadOutcome::Started;
    });
    program->start();
  }
  void startIdle() {
    startProgram();
    ASSERT_TRUE(waitUntil([this] { return !g().Busy && g().LiveOutput; }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windowHandle()));
  }
  void TearDown() override {
    if (program) program->window().close();
    program.reset();
  }

  Game& g() { return program->game(); }
  ui::BattleScreen& screen() { return program->screen(); }
  QWidget* field() { return screen().battlefield(); }

  static QPoint centreOf(Long x, Long y) {
    const PixelPoint p = CellCentre(x, y);
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
  }

  // "Создать", then a click on the cell: the command waits for the click in its own loop.
  void createAt(Long x, Long y) {
    QTimer::singleShot(20, field(), [this, x, y] {
      QTest::mouseClick(field(), Qt::LeftButton, Qt::NoModifier, centreOf(x, y));
    });
    QTest::mouseClick(screen().command3(), Qt::LeftButton);
  }

  // Two fighters face to face: row 1 the player's (team Б), row 2 the computer's (team А).
  void twoFightersFaceToFace() {
    createAt(0, -6);
    createAt(2, -6);
    ASSERT_EQ(g().FighterCount, 2);
    g().F(1).Direction = 0;
    g().F(2).Direction = 3;
    screen().UpdateCritter(1);
    screen().UpdateCritter(2);
  }
  // "Начало боя", and the computer's turns until the player's fighter has its own.
  void startFight() {
    QTest::mouseClick(screen().command2(), Qt::LeftButton);
    ASSERT_TRUE(g().FightActive);
    ASSERT_TRUE(waitUntil([this] { return !g().Busy && isTrue(g().F(g().CurrentFighter).Human); }));
  }
  // Space on a button with the focus, as the keyboard delivers it; the pointer stays where it is.
  void pressWithSpace(QPushButton* button) {
    button->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(button, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(button, &release);
  }

  // A pixel of fighter n's picture where its figure is drawn (not the background).
  QPoint figurePixel(Long n) {
    const Fighter& f = g().F(n);
    const PixelPoint origin = SpriteOrigin(f.X, f.Y);
    const Long frame = FrameOf(f);
    for (Long row = 60; row < SpriteHeight; ++row)
      for (Long col = 10; col < SpriteWidth - 10; ++col)
        if (g().Screen.Masks.at(frame, row, col))
          return {static_cast<int>(origin.x + col), static_cast<int>(origin.y + row)};
    ADD_FAILURE() << "fighter " << n << " has no figure pixel";
    return {};
  }

  void mouseMove(QPoint p) { QTest::mouseMove(field(), p); }

  // Input as the window system delivers it: to the program's window, through the zoomed view
  // that shows the screen. `local` is a logical pixel of the control.
  QWindow* windowHandle() { return program->window().windowHandle(); }
  QPoint inWindow(QWidget* control, QPoint local) {
    const QPoint onScreen = control->mapTo(&screen(), local);
    QGraphicsView* view = program->window().view();
    return view->viewport()->mapTo(&program->window(), view->mapFromScene(QPointF(onScreen)));
  }
  QPoint inWindow(QPoint onField) { return inWindow(field(), onField); }
  // The pointer as the view shows it over the screen.
  QCursor shownPointer() { return program->window().view()->viewport()->cursor(); }
  void moveEvent(QPoint p) {
    QMouseEvent move(QEvent::MouseMove, p, field()->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(field(), &move);
  }
  // Types the characters as a keyboard of any layout delivers them: a press carrying the text
  // and a release. (The test library's own typing knows Latin letters only.)
  void type(const QString& text, QWidget* target = nullptr) {
    QWidget* to = target ? target : static_cast<QWidget*>(&screen());
    for (const QChar c : text) {
      const int key = c.isLetterOrNumber() && c.unicode() < 128 ? c.toUpper().unicode() : 0;
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
      QApplication::sendEvent(to, &press);
      QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
      QApplication::sendEvent(to, &release);
    }
  }

  GameFolder folder;
  std::unique_ptr<ui::GameProgram> program;
  int quits = 0;
  int chooserRequests = 0;
};

}  // namespace tv::test

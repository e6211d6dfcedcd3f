// The program's window shows the 640 x 480 screen zoomed: whole-number zooms when they fit, the
// aspect always kept, and pointer positions reaching the screen in its own pixels.
#include <QAbstractItemView>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTest>

#include "battle/ui/ScreenFixture.h"
#include "core/StartUp.h"
#include "support/ui/ModalAnswerer.h"

namespace tv::test {
namespace {

using ui::ScaledWindow;

TEST(WindowZoom, OpensAtTheLargestWholeZoomThatFitsComfortably) {
  struct Case {
    QSize available;
    int zoom;
  };
  const QSize form(640, 480);
  for (const Case& c : {Case{{800, 600}, 1}, Case{{1280, 1024}, 1}, Case{{1920, 1080}, 2},
                        Case{{2560, 1440}, 2}, Case{{3840, 2160}, 4}, Case{{600, 400}, 1}}) {
    EXPECT_EQ(ScaledWindow::comfortableZoom(form, c.available), c.zoom)
        << c.available.width() << "x" << c.available.height();
  }
}

TEST(WindowZoom, FullScreenKeepsWholeZoomsAndFallsBackToSmoothOnSmallDisplays) {
  const QSize form(640, 480);
  EXPECT_DOUBLE_EQ(ScaledWindow::fittingZoom(form, {1920, 1080}, true), 2.0);
  EXPECT_DOUBLE_EQ(ScaledWindow::fittingZoom(form, {1920, 1080}, false), 2.25);
  EXPECT_DOUBLE_EQ(ScaledWindow::fittingZoom(form, {1280, 1024}, true), 2.0);
  // Smaller than the screen itself: smooth, still whole in view.
  EXPECT_DOUBLE_EQ(ScaledWindow::fittingZoom(form, {320, 480}, true), 0.5);
  // A resized window keeps the aspect: the narrower side decides.
  EXPECT_DOUBLE_EQ(ScaledWindow::fittingZoom(form, {1000, 480}, false), 1.0);
}

class ZoomedScreenTest : public ScreenTest {};

TEST_F(ZoomedScreenTest, APressOnTheZoomedWindowReachesTheScreenInItsOwnPixels) {
  startIdle();
  createAt(0, -6);
  ScaledWindow& window = program->window();
  window.resize(1280, 960);
  ASSERT_TRUE(waitUntil([&] { return window.zoom() == 2.0; }));
  const QPoint figure = figurePixel(1);
  QGraphicsView* view = window.view();
  const QPoint shown = view->mapFromScene(QPointF(figure));
  EXPECT_EQ(shown, figure * 2);
  QMouseEvent press(QEvent::MouseButtonPress, shown, view->viewport()->mapToGlobal(shown),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &press);
  EXPECT_EQ(g().Screen.SelectedFighter, 1);
  // A window resized to another shape shows the whole screen with its aspect kept.
  window.resize(1000, 480);
  ASSERT_TRUE(waitUntil([&] { return window.zoom() == 1.0; }));
}

// The windowing system hands a key to the window's focus widget, here the view; the view hands it
// on to whatever has the focus inside the screen.
TEST_F(ZoomedScreenTest, KeysStillReachTheScreenWhenTheControlWithTheFocusIsSwitchedOff) {
  startIdle();
  ScaledWindow& window = program->window();
  for (QWidget* control : {static_cast<QWidget*>(screen().surfaceList()),
                           static_cast<QWidget*>(screen().command2())}) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    control->setFocus();
    ASSERT_TRUE(control->hasFocus());
    control->setEnabled(false);  // as a fight or the computer's turns switch them off
    QWidget* receiver =
        QApplication::focusWidget() ? QApplication::focusWidget() : window.focusWidget();
    ASSERT_NE(receiver, nullptr);
    ModalAnswerer answerer;
    QTest::keyClick(receiver, Qt::Key_F1);
    EXPECT_EQ(answerer.seen.size(), 1u)
        << "F1 went to " << receiver->metaObject()->className() << " and no further";
    control->setEnabled(true);
  }
}

// The offscreen platform, like a bare X server, leaves no window active when a dialog closes.
TEST_F(ZoomedScreenTest, TheScreenTakesKeysAgainOnceABoxOverItCloses) {
  startIdle();
  ScaledWindow& window = program->window();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  ModalAnswerer answerer;
  for (int i = 1; i <= 2; ++i) {
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == &window; }, 2000))
        << "the window did not get the keyboard back before F1 number " << i;
    QWidget* receiver = QApplication::focusWidget();
    ASSERT_NE(receiver, nullptr);
    QTest::keyClick(receiver, Qt::Key_F1);
    EXPECT_EQ(answerer.seen.size(), static_cast<std::size_t>(i));
  }
}

// A combo box's list is an item of its own in the zoomed scene; closing it leaves no item there
// with the focus.
TEST_F(ZoomedScreenTest, TheScreenTakesKeysAgainOnceTheSurfaceListClosesItsList) {
  startIdle();
  ScaledWindow& window = program->window();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  screen().surfaceList()->showPopup();
  ASSERT_TRUE(waitUntil([&] { return window.view()->scene()->items().size() == 2; }, 2000));
  ModalAnswerer answerer;
  for (const int key : {int{Qt::Key_Escape}, int{Qt::Key_F1}}) {
    QWidget* receiver = QApplication::focusWidget();
    ASSERT_NE(receiver, nullptr);
    QTest::keyClick(receiver, static_cast<Qt::Key>(key));
  }
  EXPECT_FALSE(screen().surfaceList()->view()->isVisible());
  EXPECT_EQ(answerer.seen.size(), 1u) << "F1 after the list closed brought no help";
}

TEST_F(ZoomedScreenTest, AFullScreenStartIsLeftForTheDesktopAtTheEnd) {
  program = std::make_unique<ui::GameProgram>(folder.path(), "taliveria", ParseCommandLine("-f60"));
  program->onQuit = [this] { ++quits; };
  program->setLoadCommand([](Game&, bool) { return LoadOutcome::Started; });
  program->start();
  ASSERT_TRUE(waitUntil([this] { return !g().Busy; }));
  ScaledWindow& window = program->window();
  EXPECT_TRUE(window.isFullScreen());
  EXPECT_EQ(g().Options.DisplayMode, (DisplayModeRequest{640, 480, 60}));
  window.close();
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(window.isFullScreen());
  EXPECT_EQ(g().Options.DisplayMode.PixelWidth, g().Options.ScreenWidthPx);
  EXPECT_GT(g().Options.ScreenWidthPx, 0);
}

}  // namespace
}  // namespace tv::test

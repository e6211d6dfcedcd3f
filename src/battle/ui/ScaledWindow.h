#pragma once
// The program's window. The battle screen keeps its 640 x 480 logical pixels; this window shows
// it as large as the display allows, with its aspect kept: at a whole-number zoom with sharp
// pixels when one fits, smoothly scaled otherwise. Pointer positions reach the screen in its own
// pixels whatever the zoom.
#include <QWidget>
#include <functional>

class QGraphicsView;

namespace tv::ui {

class ScaledWindow : public QWidget {
  Q_OBJECT

 public:
  // Takes `form` (a widget of fixed logical size) into the window.
  explicit ScaledWindow(QWidget* form, QWidget* parent = nullptr);

  // Windowed at the zoom chosen (or, without a choice, the largest whole-number zoom that fits
  // the screen comfortably), or full screen.
  void showAtStart(bool fullScreen);
  // The player's zoom: 0 lets the window decide, 1..4 asks for that whole zoom, as far as the
  // screen holds it. A window takes its size from it; full screen shows it letterboxed.
  void setZoomChoice(int zoom);
  int zoomChoice() const { return m_zoomChoice; }
  // Full screen on or off while the game runs.
  void setFullScreen(bool on);
  // The zoom the form is shown at now.
  double zoom() const { return m_zoom; }
  QWidget* form() const { return m_form; }
  QGraphicsView* view() const { return m_view; }

  // The largest whole zoom with which a form of this size fits the available area with a margin
  // left around it; 1 when even that does not fit.
  static int comfortableZoom(QSize form, QSize available);
  // The same on the primary screen: the zoom the game's window will take there, for what is
  // shown before it (the game-folder question).
  static int comfortableZoomOnScreen(QSize form);
  // The zoom that shows the form in a viewport: whole when a whole zoom of 1 or more fits (and
  // `wholeOnly` asks for it), otherwise the largest one that fits.
  static double fittingZoom(QSize form, QSize viewport, bool wholeOnly);
  // The whole zoom a window opens at on a screen of that size: the choice when it fits there,
  // the largest that does when not, and the comfortable one without a choice.
  static int windowZoom(QSize form, QSize available, int choice);

  // Runs when the window is closed by any means, before it goes away.
  std::function<void()> onClose;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void applyZoom();
  void resizeToChoice();

  QWidget* m_form;
  QGraphicsView* m_view;
  double m_zoom = 1.0;
  int m_zoomChoice = 0;
};

}  // namespace tv::ui

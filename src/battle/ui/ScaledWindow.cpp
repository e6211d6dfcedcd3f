/*
 * Shows the form through a graphics view and keeps its zoom in step with the window. The static
 * functions work out zooms from sizes alone: windowZoom() decides how large the window opens,
 * fittingZoom() how large the form is drawn in the viewport it got. Resizes, state changes and new
 * choices end in applyZoom(), which stores the zoom and hands it to the view and the window.
 */
#include "battle/ui/ScaledWindow.h"

#include <QCloseEvent>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "core/ui/FormView.h"

namespace tv::ui {

namespace {

// Part of the available screen a window may take and still feel comfortable.
constexpr double ComfortableShare = 0.9;

}  // namespace

ScaledWindow::ScaledWindow(QWidget* form, QWidget* parent)
    : QWidget(parent), m_form(form), m_view(ShowFormInView(form, this)) {
  setWindowTitle(QStringLiteral("Таливерия"));
  m_view->setBackgroundBrush(Qt::black);
  m_view->setAlignment(Qt::AlignCenter);
  m_view->setTransformationAnchor(QGraphicsView::AnchorViewCenter);
  m_view->setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
  m_view->setMouseTracking(true);
  setMinimumSize(form->size() / 2);
  resize(form->size());
  setFocusProxy(m_view);
  form->setFocus();
}

int ScaledWindow::comfortableZoom(QSize form, QSize available) {
  // A 640 x 480 form on 1920 x 1080 gives 2.7 across and 2.025 down; the smaller is rounded down
  // to 2.
  const double w = available.width() * ComfortableShare / form.width();
  const double h = available.height() * ComfortableShare / form.height();
  return std::max(1, static_cast<int>(std::floor(std::min(w, h))));
}

int ScaledWindow::comfortableZoomOnScreen(QSize form) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? comfortableZoom(form, screen->availableGeometry().size()) : 1;
}

double ScaledWindow::fittingZoom(QSize form, QSize viewport, bool wholeOnly) {
  const double fit = std::min(static_cast<double>(viewport.width()) / form.width(),
                              static_cast<double>(viewport.height()) / form.height());
  // An empty viewport would give a zoom of 0, so 1 stands in for it.
  if (fit <= 0) return 1.0;
  // Below 1 the fraction is kept, since rounding down would give 0.
  if (wholeOnly && fit >= 1.0) return std::floor(fit);
  return fit;
}

int ScaledWindow::windowZoom(QSize form, QSize available, int choice) {
  if (choice <= 0) return comfortableZoom(form, available);
  // An explicit choice may use the whole available area, without the comfortable margin: on 1920 x
  // 1080 a choice of 4 is cut to 2, as the height holds 2.25.
  const int largest = static_cast<int>(
      std::floor(std::min(static_cast<double>(available.width()) / form.width(),
                          static_cast<double>(available.height()) / form.height())));
  return std::clamp(choice, 1, std::max(1, largest));
}

void ScaledWindow::showAtStart(bool fullScreen) {
  if (fullScreen) {
    showFullScreen();
  } else {
    resizeToChoice();
    show();
  }
  applyZoom();
}

void ScaledWindow::resizeToChoice() {
  const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
  // Without any screen the form's own size stands in, which leads to a zoom of 1.
  const QSize available = shownOn ? shownOn->availableGeometry().size() : m_form->size();
  resize(m_form->size() * windowZoom(m_form->size(), available, m_zoomChoice));
}

void ScaledWindow::setZoomChoice(int zoom) {
  if (zoom == m_zoomChoice) return;
  m_zoomChoice = zoom;
  if (isFullScreen()) {
    // Full screen keeps its size, so the zoom is applied directly; a visible window is resized
    // instead and resizeEvent() applies it. A hidden window just remembers the choice for
    // showAtStart().
    applyZoom();
  } else if (isVisible()) {
    resizeToChoice();
  }
}

void ScaledWindow::setFullScreen(bool on) {
  if (on == isFullScreen()) return;
  if (on) {
    showFullScreen();
  } else {
    showNormal();
    resizeToChoice();
  }
  applyZoom();
}

void ScaledWindow::applyZoom() {
  // Full screen keeps the pixels sharp at a whole zoom (the one chosen, when it fits) and
  // letterboxes the rest; a window the player has resized follows its size exactly.
  const double fit = fittingZoom(m_form->size(), m_view->viewport()->size(), isFullScreen());
  // In full screen with room for 3, a choice of 2 gives 2 and a choice of 4 gives 3. When not even
  // 1 fits, the choice is ignored and the form shrinks to fit.
  m_zoom =
      isFullScreen() && m_zoomChoice > 0 && fit >= 1.0 ? std::min<double>(m_zoomChoice, fit) : fit;
  ZoomFormView(m_view, m_zoom);
  SetWindowZoom(this, m_zoom);
}

void ScaledWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyZoom();
}

void ScaledWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Entering or leaving full screen switches between whole and exact fitting, so the zoom is
  // worked out again even if the size stays.
  if (event->type() == QEvent::WindowStateChange) applyZoom();
}

void ScaledWindow::closeEvent(QCloseEvent* event) {
  if (onClose) onClose();
  event->accept();
}

}  // namespace tv::ui

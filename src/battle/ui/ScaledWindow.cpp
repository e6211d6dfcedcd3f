#include "battle/ui/ScaledWindow.h"

#include <QCloseEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace tv::ui {

namespace {

// Part of the available screen a window may take and still feel comfortable.
constexpr double ComfortableShare = 0.9;

}  // namespace

ScaledWindow::ScaledWindow(QWidget* form, QWidget* parent)
    : QGraphicsView(parent), m_form(form), m_scene(new QGraphicsScene(this)) {
  setWindowTitle(QStringLiteral("Таливерия"));
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setBackgroundBrush(Qt::black);
  setAlignment(Qt::AlignCenter);
  setTransformationAnchor(QGraphicsView::AnchorViewCenter);
  setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
  setMouseTracking(true);
  m_proxy = m_scene->addWidget(form);
  m_scene->setSceneRect(QRectF(QPointF(0, 0), QSizeF(form->size())));
  setScene(m_scene);
  setMinimumSize(form->size() / 2);
  form->setFocus();
}

int ScaledWindow::comfortableZoom(QSize form, QSize available) {
  const double w = available.width() * ComfortableShare / form.width();
  const double h = available.height() * ComfortableShare / form.height();
  return std::max(1, static_cast<int>(std::floor(std::min(w, h))));
}

double ScaledWindow::fittingZoom(QSize form, QSize viewport, bool wholeOnly) {
  const double fit = std::min(static_cast<double>(viewport.width()) / form.width(),
                              static_cast<double>(viewport.height()) / form.height());
  if (fit <= 0) return 1.0;
  if (wholeOnly && fit >= 1.0) return std::floor(fit);
  return fit;
}

void ScaledWindow::showAtStart(bool fullScreen) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize available = screen ? screen->availableGeometry().size() : m_form->size();
  if (fullScreen) {
    showFullScreen();
  } else {
    resize(m_form->size() * comfortableZoom(m_form->size(), available));
    show();
  }
  applyZoom();
}

void ScaledWindow::applyZoom() {
  // Full screen keeps the pixels sharp at a whole zoom and letterboxes the rest; a window the
  // player has resized follows its size exactly.
  m_zoom = fittingZoom(m_form->size(), viewport()->size(), isFullScreen());
  const bool whole = std::abs(m_zoom - std::round(m_zoom)) < 1e-9;
  setRenderHint(QPainter::SmoothPixmapTransform, !whole);
  setRenderHint(QPainter::Antialiasing, !whole);
  setTransform(QTransform::fromScale(m_zoom, m_zoom));
  centerOn(m_proxy);
}

void ScaledWindow::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  applyZoom();
}

void ScaledWindow::closeEvent(QCloseEvent* event) {
  if (onClose) onClose();
  event->accept();
}

}  // namespace tv::ui

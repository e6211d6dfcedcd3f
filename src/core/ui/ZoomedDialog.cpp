#include "core/ui/ZoomedDialog.h"

#include <QCloseEvent>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "core/ui/FormView.h"

namespace tv::ui {

namespace {

// Part of the screen a dialog may take.
constexpr double ScreenShare = 0.95;

// The zoom asked for, unless the form would then not fit the screen: a dialog never grows beyond
// it.
double zoomOnScreen(const QWidget* form, double zoom, const QWidget* parent) {
  const QScreen* screen =
      parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
  if (!screen || form->width() <= 0 || form->height() <= 0) return zoom;
  const QSize room = screen->availableGeometry().size();
  const double fits = std::min(room.width() * ScreenShare / form->width(),
                               room.height() * ScreenShare / form->height());
  return std::min(zoom, fits);
}

}  // namespace

ZoomedDialog::ZoomedDialog(QWidget* form, double zoom, QWidget* parent)
    : QDialog(parent), m_form(form), m_zoom(zoomOnScreen(form, zoom, parent)) {
  setWindowTitle(form->windowTitle());
  QGraphicsView* view = ShowFormInView(form, this);
  const QSize shown(static_cast<int>(std::ceil(form->width() * m_zoom)),
                    static_cast<int>(std::ceil(form->height() * m_zoom)));
  setFixedSize(shown);
  ZoomFormView(view, m_zoom);
  SetWindowZoom(this, m_zoom);
  form->setFocus();
}

void ZoomedDialog::closeEvent(QCloseEvent* event) {
  if (onFrameClose) onFrameClose();
  QDialog::closeEvent(event);
}

void ZoomedDialog::keyPressEvent(QKeyEvent* event) {
  // Escape closes the window the way its frame button does.
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace tv::ui

#include "core/ui/ZoomedDialog.h"

#include <QCloseEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <cmath>

#include "core/ui/FormView.h"

namespace tv::ui {

ZoomedDialog::ZoomedDialog(QWidget* form, double zoom, QWidget* parent)
    : QDialog(parent), m_form(form), m_zoom(zoom) {
  setWindowTitle(form->windowTitle());
  QGraphicsView* view = ShowFormInView(form, this);
  const QSize shown(static_cast<int>(std::ceil(form->width() * zoom)),
                    static_cast<int>(std::ceil(form->height() * zoom)));
  setFixedSize(shown);
  ZoomFormView(view, zoom);
  SetWindowZoom(this, zoom);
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

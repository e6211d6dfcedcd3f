#include "core/ui/ZoomedDialog.h"

#include <QCloseEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <cmath>

#include "core/ui/FormKeys.h"

namespace tv::ui {

ZoomedDialog::ZoomedDialog(QWidget* form, double zoom, QWidget* parent)
    : QDialog(parent), m_form(form) {
  setWindowTitle(form->windowTitle());
  auto* scene = new QGraphicsScene(this);
  QGraphicsProxyWidget* proxy = scene->addWidget(form);
  scene->setSceneRect(QRectF(QPointF(0, 0), QSizeF(form->size())));
  m_view = new QGraphicsView(scene, this);
  KeepKeysWithForm(m_view, proxy);
  m_view->setFrameShape(QFrame::NoFrame);
  m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const bool whole = std::abs(zoom - std::round(zoom)) < 1e-9;
  m_view->setRenderHint(QPainter::SmoothPixmapTransform, !whole);
  m_view->setTransform(QTransform::fromScale(zoom, zoom));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_view);
  const QSize shown(static_cast<int>(std::ceil(form->width() * zoom)),
                    static_cast<int>(std::ceil(form->height() * zoom)));
  setFixedSize(shown);
  m_view->centerOn(proxy);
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

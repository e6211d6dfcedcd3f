/*
 * Shows a form at its logical size in a graphics scene and enlarges it only through the view's
 * transform. ShowFormInView builds the scene, proxy, view and key filter once; ZoomFormView then
 * sets the scale. The zoom that other windows look up is a separate property of the window, which
 * ZoomFormView does not set.
 */
#include "core/ui/FormView.h"

#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QVBoxLayout>
#include <QVariant>
#include <cmath>

namespace tv::ui {

namespace {

constexpr const char* ZoomProperty = "gameZoom";

class FormKeys : public QObject {
 public:
  FormKeys(QGraphicsView* view, QGraphicsProxyWidget* form) : QObject(view), m_form(form) {
    view->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease ||
        type == QEvent::ShortcutOverride) {
      QGraphicsScene* scene = m_form->scene();
      if (scene && scene->isActive() && scene->focusItem() == nullptr) m_form->setFocus();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QGraphicsProxyWidget* m_form;
};

}  // namespace

QGraphicsView* ShowFormInView(QWidget* form, QWidget* owner) {
  auto* scene = new QGraphicsScene(owner);
  QGraphicsProxyWidget* proxy = scene->addWidget(form);
  // The rectangle is taken from the form's size at this moment, so the form needs its final size
  // before the call.
  scene->setSceneRect(QRectF(QPointF(0, 0), QSizeF(form->size())));
  auto* view = new QGraphicsView(scene, owner);
  new FormKeys(view, proxy);
  view->setFrameShape(QFrame::NoFrame);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* layout = new QVBoxLayout(owner);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view);
  return view;
}

void ZoomFormView(QGraphicsView* view, double zoom) {
  // A zoom of 2 counts as whole; 1.5 lies 0.5 from its nearest whole number and is smoothed.
  const bool whole = std::abs(zoom - std::round(zoom)) < 1e-9;
  view->setRenderHint(QPainter::SmoothPixmapTransform, !whole);
  view->setTransform(QTransform::fromScale(zoom, zoom));
  view->centerOn(view->sceneRect().center());
}

void SetWindowZoom(QWidget* window, double zoom) {
  window->setProperty(ZoomProperty, zoom);
}

double WindowZoom(const QWidget* widget) {
  if (!widget) return 1.0;
  bool ok = false;
  // A window without the property gives an invalid QVariant, which sets ok to false and leads to
  // 1.
  const double zoom = widget->window()->property(ZoomProperty).toDouble(&ok);
  return ok && zoom > 0 ? zoom : 1.0;
}

}  // namespace tv::ui

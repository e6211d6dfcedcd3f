/*
 * Installs an event filter on a view that gives the focus back to the form's proxy before a key is
 * delivered.
 */
#include "core/ui/FormKeys.h"

#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>

namespace tv::ui {

namespace {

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
      // An item that has the focus keeps it; the event is passed on, so the same key reaches the
      // form.
      if (scene && scene->isActive() && scene->focusItem() == nullptr) m_form->setFocus();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QGraphicsProxyWidget* m_form;
};

}  // namespace

void KeepKeysWithForm(QGraphicsView* view, QGraphicsProxyWidget* form) {
  // The view is the filter's parent and deletes it.
  new FormKeys(view, form);
}

}  // namespace tv::ui

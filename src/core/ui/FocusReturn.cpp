#include "core/ui/FocusReturn.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tv::ui {

FocusReturn::FocusReturn(QObject* parent) : QObject(parent) {
  qApp->installEventFilter(this);
}

bool FocusReturn::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Hide || !watched->isWidgetType()) return false;
  auto* closed = static_cast<QWidget*>(watched);
  if (!closed->isWindow() || closed->windowType() == Qt::Popup || !closed->parentWidget()) {
    return false;
  }
  // Once the closing is through: the platform may hand the focus on by itself meanwhile.
  QPointer<QWidget> opener = closed->parentWidget()->window();
  QTimer::singleShot(0, opener, [opener] {
    if (QApplication::activeWindow() != nullptr) return;
    // A dialog still open over the window (a box closed over the editor) takes it first.
    QWidget* next = QApplication::activeModalWidget();
    if (next == nullptr) next = opener;
    if (next != nullptr && next->isVisible()) next->activateWindow();
  });
  return false;
}

}  // namespace tv::ui

#include "core/ui/EventPacing.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace tv::ui {

void EventPacing::checkOpen() const {
  if (m_closing) throw ProgramClosing{};
}

void EventPacing::wait(int ms) {
  checkOpen();
  if (ms > 0) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
  } else {
    QCoreApplication::processEvents();
  }
  checkOpen();
}

void EventPacing::doEvents() {
  checkOpen();
  QCoreApplication::processEvents();
  checkOpen();
}

void EventPacing::waitForEvents() {
  checkOpen();
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  checkOpen();
}

void EventPacing::guard(const std::function<void()>& call) {
  if (m_closing) return;
  ++m_depth;
  try {
    call();
  } catch (const ProgramClosing&) {
  }
  --m_depth;
}

}  // namespace tv::ui

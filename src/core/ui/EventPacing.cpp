/*
 * Runs the game's waits as Qt event processing and checks for a closed window before and after
 * each, since the close itself arrives as an event during the wait.
 */
#include "core/ui/EventPacing.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <cmath>

namespace tv::ui {

void EventPacing::checkOpen() const {
  if (m_closing) throw ProgramClosing{};
}

int EventPacing::scaled(int ms) const {
  if (m_timeScale == 1.0) return ms;
  // 400 ms at scale 0.001 gives 0.4, rounded to 0; wait() then only processes pending events.
  return static_cast<int>(std::lround(ms * m_timeScale));
}

void EventPacing::wait(int ms) {
  checkOpen();
  ms = scaled(ms);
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
  // After a close no new call into the game starts.
  if (m_closing) return;
  ++m_depth;
  try {
    call();
  } catch (const ProgramClosing&) {
  }
  --m_depth;
}

}  // namespace tv::ui

#pragma once
// The system's requests to end the program (SIGTERM, SIGINT, SIGHUP: a logout, Ctrl+C in the
// terminal, kill) close the window like its close button, so the program ends through its unload
// handler, at the next wait, without writing anything half.
#include <QObject>
#include <functional>

class QSocketNotifier;

namespace tv::ui {

class EndSignals : public QObject {
  Q_OBJECT

 public:
  // `onEnd` runs in the event loop once a signal has arrived.
  explicit EndSignals(std::function<void()> onEnd, QObject* parent = nullptr);
  ~EndSignals() override;

 private:
  std::function<void()> m_onEnd;
  QSocketNotifier* m_notifier = nullptr;
};

}  // namespace tv::ui

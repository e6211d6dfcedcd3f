#pragma once
// When one of the game's dialogs closes, the keyboard goes back to the window it opened over.
// A desktop's window manager usually does this; without one (a bare X server) or on platforms
// that leave no window active, the battle screen would otherwise take no key until clicked.
#include <QObject>

namespace tv::ui {

class FocusReturn : public QObject {
  Q_OBJECT

 public:
  // Watches every window of the application.
  explicit FocusReturn(QObject* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tv::ui

#pragma once
// The desktop's request to close the game's window (its close button, Alt+F4, a task bar). While
// one of the game's dialogs is open, the toolkit holds such a request back from the window the
// dialog blocks, and the close button would do nothing; yet closing the game's window ends the
// game whatever is open over it, without answering the dialog.
#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <functional>

class QWidget;

namespace tv::ui {

class DesktopCloseRequest : public QAbstractNativeEventFilter {
 public:
  // Watches the X11 window system's requests to close `window`; `onClose` runs for one that
  // arrives while a dialog is open (without one the window closes by itself). On any other
  // window system it watches nothing.
  DesktopCloseRequest(QWidget* window, std::function<void()> onClose);
  ~DesktopCloseRequest() override;
  DesktopCloseRequest(const DesktopCloseRequest&) = delete;
  DesktopCloseRequest& operator=(const DesktopCloseRequest&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  QWidget* m_window;
  std::function<void()> m_onClose;
  bool m_watching = false;
  std::uint32_t m_protocols = 0;
  std::uint32_t m_deleteWindow = 0;
};

}  // namespace tv::ui

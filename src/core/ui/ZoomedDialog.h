#pragma once
// A modal window showing a form of fixed logical size at the zoom of the battle screen, so that
// the game's small windows stay as readable as the screen they open over.
#include <QDialog>
#include <functional>

namespace tv::ui {

class ZoomedDialog : public QDialog {
  Q_OBJECT

 public:
  // Takes `form` into the dialog, shown `zoom` times its own size, or as large as the screen
  // holds it when that would not fit.
  ZoomedDialog(QWidget* form, double zoom, QWidget* parent = nullptr);
  QWidget* form() const { return m_form; }
  double zoom() const { return m_zoom; }

  // Runs when the player closes the window by its frame; by default the window just closes.
  std::function<void()> onFrameClose;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* m_form;
  double m_zoom;
};

}  // namespace tv::ui

#pragma once
// The game's message boxes and input boxes. Each is a small form shown through a zoomed dialog
// at the zoom of the window it opens over, so that it reads as well as the screen behind it; its
// buttons speak Russian whatever translation of the toolkit is installed, and a text too long for
// the screen scrolls inside a box that stays on the screen.
#include <QMessageBox>
#include <QString>
#include <QWidget>
#include <map>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tv::ui {

// The caption the game gives a standard button ("ОК", "Отмена", "Да", "Нет", ...).
QString ButtonCaption(QMessageBox::StandardButton button);

// Widens the button, when it must, so that its caption keeps a clear margin from the frame on
// either side: at the larger zooms a caption the style fits tightly reads as touching the frame.
void GiveCaptionRoom(QPushButton* button);

// The room a box may take at `zoom`, in its own logical pixels: most of the screen it opens on.
QSize RoomForDialog(const QWidget* parent, double zoom);

class MessageForm : public QWidget {
  Q_OBJECT

 public:
  // `room` is the largest size the form may take; a longer text scrolls.
  MessageForm(QMessageBox::Icon icon, const QString& title, const QString& text,
              QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
              QSize room, double zoom = 1.0);

  QMessageBox::Icon icon() const { return m_icon; }
  QString text() const { return m_textValue; }
  QPushButton* button(QMessageBox::StandardButton which) const;
  QList<QPushButton*> buttons() const;
  QPushButton* defaultButton() const { return button(m_default); }
  // The text's own scroll area when it does not fit, else null.
  QPlainTextEdit* scrollingText() const { return m_scrolling; }

  // The button pressed; NoButton until one is.
  QMessageBox::StandardButton answer() const { return m_answer; }
  // The answer of Escape and of the frame's close button: Cancel, else No, else a lone button.
  void answerEscape();

 signals:
  void answered();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void answerWith(QMessageBox::StandardButton which);

  QMessageBox::Icon m_icon;
  QString m_textValue;
  QMessageBox::StandardButton m_default;
  QMessageBox::StandardButton m_answer = QMessageBox::NoButton;
  std::map<QMessageBox::StandardButton, QPushButton*> m_buttons;
  QPlainTextEdit* m_scrolling = nullptr;
};

class InputForm : public QWidget {
  Q_OBJECT

 public:
  InputForm(const QString& title, const QString& prompt, const QString& text, QSize room);

  QString prompt() const;
  QLineEdit* lineEdit() const { return m_edit; }
  QPushButton* okButton() const { return m_ok; }
  QPushButton* cancelButton() const { return m_cancel; }
  // The text confirmed with ОК; nothing when cancelled or not yet answered.
  std::optional<QString> answer() const { return m_answer; }
  void cancel();

 signals:
  void answered();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QLabel* m_prompt;
  QLineEdit* m_edit;
  QPushButton* m_ok;
  QPushButton* m_cancel;
  std::optional<QString> m_answer;
};

// Shows a message box over `parent` (none before the game's window is up) at `zoom` until it is
// answered, and returns the button pressed (the escape answer when it is closed by its frame,
// NoButton when the program is ending meanwhile).
QMessageBox::StandardButton RunMessageBox(QWidget* parent, double zoom, QMessageBox::Icon icon,
                                          const QString& title, const QString& text,
                                          QMessageBox::StandardButtons buttons,
                                          QMessageBox::StandardButton defaultButton);
// Asks for a line of text; nothing when the player cancels.
std::optional<QString> RunInputBox(QWidget* parent, double zoom, const QString& title,
                                   const QString& prompt, const QString& text);

}  // namespace tv::ui

#pragma once
// The chooser "Выбор файла" (frmFile): the open episodes with the statistics of the selected
// one, or the personage files of a folder. It only shows the chooser's model and hands every
// click back to it.
#include <QWidget>
#include <functional>

#include "core/Game.h"
#include "situations/Chooser.h"
#include "situations/ChooserRequest.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace tv::ui {

class ChooserForm : public QWidget {
  Q_OBJECT

 public:
  ChooserForm(Game& game, const ChooserRequest& request, QWidget* parent = nullptr);

  const ChooserModel& model() const { return m_model; }
  QListWidget* list() const { return m_list; }
  QLineEdit* text() const { return m_text; }
  QPushButton* confirmButton() const { return m_command1; }
  QPushButton* cancelButton() const { return m_command2; }
  QPushButton* helpButton() const { return m_command3; }
  QPushButton* midiButton() const { return m_command4; }
  QPushButton* settingsButton() const { return m_settings; }

  // The window has been shown: the first-run greeting and the MIDI warning.
  void activated();
  // The frame's close button: the same as "Выход".
  void cancel();

 signals:
  void finished();

 protected:
  // Enter confirms and Escape leaves, as in any dialog: the form sits inside a zoomed view, so
  // the dialog around it does not see its buttons.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void showModel();
  // Every call into the game from the form's handlers goes through here.
  void play(const std::function<void()>& call);

  Game& m_game;
  ChooserModel m_model;
  QListWidget* m_list;
  QLineEdit* m_text;
  QPushButton* m_command1;
  QPushButton* m_command2;
  QPushButton* m_command3;
  QPushButton* m_command4;
  QPushButton* m_settings;
  bool m_showing = false;
};

// Shows the chooser modally at the given zoom and returns what the player chose.
ChooserResult RunChooserWindow(Game& game, const ChooserRequest& request, double zoom,
                               QWidget* parent);

}  // namespace tv::ui

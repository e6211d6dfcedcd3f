#pragma once
// The personage editor frmBase "Базовые характеристики": a fighter's base characteristics with
// their sliders, the calculations from height and weight, personage files and printing; and the
// same window as a read-only card during a fight. It keeps nothing of its own but the editor's
// values, and shows them again after every change.
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "core/Game.h"
#include "editor/PersonageForm.h"
#include "situations/ChooserRequest.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QScrollBar;

namespace tv::ui {

struct ScreenPictures;

// What the editor needs from the program around it.
struct EditorServices {
  std::function<ChooserResult(const ChooserRequest&)> runChooser;
  // Redraws the fighter on the battle screen after OK.
  std::function<void(Long)> updateCritter;
  // The dialog windows open over this one.
  QWidget* dialogParent = nullptr;
};

class PersonageEditor : public QWidget {
  Q_OBJECT

 public:
  PersonageEditor(Game& game, Long row, bool card, const ScreenPictures& pictures,
                  EditorServices services, QWidget* parent = nullptr);

  const PersonageForm& values() const { return m_values; }
  void setServicesParent(QWidget* parent) { m_services.dialogParent = parent; }

  // For tests and the window around it.
  QLineEdit* nameBox() const { return m_txtName; }
  QComboBox* sexList() const { return m_cmbSex; }
  QComboBox* ageList() const { return m_cmbAge; }
  QLineEdit* ageBox() const { return m_txtAge; }
  QComboBox* dressList() const { return m_cmbDress; }
  QScrollBar* slider(int index) const;
  QLabel* valueLabel(int index) const;
  QLabel* captionLabel(int index) const;
  QPushButton* button(int index) const;  // Command1..Command8 as the form names them

  // Sends the twenty lines to a printer; false when nothing could be printed.
  bool printTo(QPrinter& printer);

 signals:
  void closeRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void build();
  void showValues();
  void loadFromFile();
  void saveToFile();
  void print();
  void accept();
  void calculate();
  void averageSkills();
  void refuse(const std::string& message);
  bool chooseFile(bool saving, std::string& name);

  Game& m_game;
  Long m_row;
  bool m_card;
  const ScreenPictures& m_pictures;
  EditorServices m_services;
  PersonageForm m_values;
  bool m_showing = false;

  QLineEdit* m_txtName = nullptr;
  QComboBox* m_cmbSex = nullptr;
  QComboBox* m_cmbAge = nullptr;
  QLineEdit* m_txtAge = nullptr;
  QComboBox* m_cmbDress = nullptr;
  QLabel* m_dressCaption = nullptr;
  std::array<QScrollBar*, SliderSlots> m_sliders{};
  std::array<QLabel*, SliderSlots> m_valueLabels{};
  std::array<QLabel*, SliderSlots> m_captions{};
  QLabel* m_up = nullptr;
  QLabel* m_down = nullptr;
  std::array<QPushButton*, 9> m_buttons{};  // by the form's numbers, Command1..Command8
};

// Shows the editor for a row modally, at the given zoom; returns when it has closed.
void RunPersonageEditor(Game& game, Long row, bool card, const ScreenPictures& pictures,
                        EditorServices services, double zoom, QWidget* parent);

}  // namespace tv::ui

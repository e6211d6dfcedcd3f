/*
 * Shows one fighter's base characteristics in a Qt form, either for editing or as a read-only
 * card. The player's edits go into m_values through the model's setters, and showValues then
 * refreshes the controls from it. The fighter row is read when the form is constructed and written
 * by accept, so closing the form any other way drops the edits. The form asks to be closed through
 * closeRequested, which RunPersonageEditor connects to the dialog around it.
 */
#include "editor/ui/PersonageEditor.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "battle/ui/BattleScreen.h"
#include "core/ui/FormView.h"
#include "core/ui/MessageBoxes.h"
#include "core/ui/PictureFile.h"
#include "core/ui/ZoomedDialog.h"
#include "editor/Calculation.h"
#include "editor/PersonageFile.h"
#include "editor/PersonageFileName.h"
#include "editor/PersonageRow.h"
#include "editor/SliderRows.h"

namespace tv::ui {

namespace {

constexpr const char* EditorTitle = "Базовые характеристики";
constexpr const char* BoxTitle = "Таливерия";
constexpr const char* NoteText =
    "Текущие характеристики зависят от хода боя и могут отличаться от базовых";
constexpr const char* NoPrinterText =
    "Принтер не найден. Установите принтер, чтобы напечатать персонажа.";
constexpr const char* PrintFailedText = "Не удалось напечатать персонажа.";

constexpr int FormWidth = 560;
constexpr int FormHeight = 424;
constexpr int RowTop = 116;
constexpr int RowStep = 22;
constexpr int ButtonLeft = 456;
constexpr int ButtonWidth = 96;

// The buttons by the numbers the form gives them; 6 is not used.
enum Button { FromFile = 1, ToFile = 2, Print = 3, Ok = 4, Cancel = 5, Calculate = 7, Average = 8 };

QString q(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

// One of a row of widgets by the index the form gives it; nothing for an index beyond the row.
template <class Widget, std::size_t N>
Widget* widgetAt(const std::array<Widget*, N>& widgets, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < N
             ? widgets[static_cast<std::size_t>(index)]
             : nullptr;
}

// The parent widget owns the new label, so nothing here deletes it, and the rectangle is in the
// parent's coordinates.
QLabel* label(QWidget* parent, const char* text, QRect r) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setGeometry(r);
  return l;
}

// The parameter is generic because the item arrays differ in length and therefore in type. An
// item's position is the index the model stores, so reordering an array changes what stored
// indexes mean.
QComboBox* list(QWidget* parent, const auto& items, QRect r) {
  auto* c = new QComboBox(parent);
  c->setGeometry(r);
  for (const char* item : items) c->addItem(QString::fromUtf8(item));
  return c;
}

}  // namespace

// The row must exist before the constructor is called: the initialiser list already reads the
// fighter, ahead of any check the body could make.
PersonageEditor::PersonageEditor(Game& game, Long row, bool card, const ScreenPictures& pictures,
                                 EditorServices services, QWidget* parent)
    : QWidget(parent),
      m_game(game),
      m_row(row),
      m_card(card),
      m_pictures(pictures),
      m_services(std::move(services)),
      m_values(OpenPersonage(game.F(row))) {
  setObjectName(QStringLiteral("frmBase"));
  setWindowTitle(QString::fromUtf8(EditorTitle));
  setFixedSize(FormWidth, FormHeight);
  // The controls must exist before showValues, which uses their pointers without testing them.
  build();
  showValues();
  if (m_card) {
    // The card shows and closes; nothing on it can change the fighter, so every control but its
    // button is off (a slider would still move on a click).
    for (int b : {FromFile, ToFile, Print, Ok, Calculate, Average}) button(b)->hide();
    QPushButton* close = button(Cancel);
    // The search covers nested children too. Labels match none of the input classes and stay
    // enabled.
    for (QWidget* control : findChildren<QWidget*>()) {
      const bool input = qobject_cast<QAbstractSlider*>(control) ||
                         qobject_cast<QComboBox*>(control) || qobject_cast<QLineEdit*>(control) ||
                         qobject_cast<QAbstractButton*>(control);
      if (input && control != close) control->setEnabled(false);
    }
    // Off, the values still are what the card is read for: they keep the dark text of a control
    // that is on instead of the faint grey that says "not available".
    QPalette readable = palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
      readable.setColor(QPalette::Disabled, role, readable.color(QPalette::Active, role));
    // Set on the form, the palette is inherited by its child controls, so they need no palettes of
    // their own.
    setPalette(readable);
    close->setText(QStringLiteral("OK"));
    close->installEventFilter(this);
    // The form is not on screen yet, so the focus request waits for the event loop. With the
    // button as context object, the call is dropped if the button is destroyed first.
    QTimer::singleShot(0, close, [close] { close->setFocus(Qt::OtherFocusReason); });
  }
}

void PersonageEditor::build() {
  label(this, "Имя:", {8, 8, 60, 22});
  m_txtName = new QLineEdit(this);
  m_txtName->setObjectName(QStringLiteral("txtName"));
  m_txtName->setGeometry(70, 8, 220, 22);
  m_txtName->setMaxLength(NameBoxLength);
  label(this, "Пол:", {8, 34, 60, 22});
  m_cmbSex = list(this, SexItems, {70, 34, 120, 22});
  m_cmbSex->setObjectName(QStringLiteral("cmbSex"));
  label(this, "Возраст:", {8, 60, 60, 22});
  m_cmbAge = list(this, AgeItems, {70, 60, 120, 22});
  m_cmbAge->setObjectName(QStringLiteral("cmbAge"));
  m_txtAge = new QLineEdit(this);
  m_txtAge->setObjectName(QStringLiteral("txtAge"));
  m_txtAge->setGeometry(196, 60, 44, 22);
  m_txtAge->setMaxLength(AgeBoxLength);
  m_dressCaption = label(this, "Одежда:", {8, 86, 60, 22});
  m_dressCaption->setObjectName(QStringLiteral("Label1_7"));
  m_cmbDress = list(this, DressItems, {70, 86, 120, 22});
  m_cmbDress->setObjectName(QStringLiteral("cmbDress"));

  // textEdited and activated report only what the player does, not setText or setCurrentIndex. The
  // handlers for the boxes and lists therefore need no m_showing test, unlike the sliders, whose
  // valueChanged reports both.
  connect(m_txtName, &QLineEdit::textEdited, this, [this](const QString& t) {
    SetNameText(m_values, t.toStdString());
    showValues();
  });
  connect(m_cmbSex, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
    SelectSex(m_values, i);
    showValues();
  });
  // Choosing a class by hand leaves the years in the age box as they are. The next edit of that
  // box selects the class from its years again.
  connect(m_cmbAge, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
    SelectAge(m_values, i);
    showValues();
  });
  connect(m_txtAge, &QLineEdit::textEdited, this, [this](const QString& t) {
    SetAgeText(m_values, t.toStdString());
    showValues();
  });
  connect(m_cmbDress, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
    SelectDress(m_values, i);
    showValues();
  });

  int y = RowTop;
  for (const SliderRow& row : SliderRows) {
    // The widget arrays are filled by control index, not by row position, so the accessors and
    // showValues find them with the same number as Customizer.
    const auto i = static_cast<std::size_t>(row.Index);
    QLabel* caption = label(this, row.Caption, {8, y, 160, 20});
    caption->setToolTip(QString::fromUtf8(row.CaptionTip));
    auto* slider = new QScrollBar(Qt::Horizontal, this);
    slider->setObjectName(QStringLiteral("Customizer%1").arg(row.Index));
    slider->setGeometry(170, y + 2, 230, 16);
    // The range is set before valueChanged is connected. A new scroll bar stands at 0, so a range
    // of 2 to 50 moves it to 2 at once; if connected already, that move could overwrite the
    // fighter's value in m_values.
    slider->setRange(row.Min, row.Max);
    // Qt's default page step is 10, which would jump across a whole range such as 0 to 4. With 1,
    // a click beside the handle moves as far as an arrow.
    slider->setPageStep(1);
    auto* value = new QLabel(this);
    value->setGeometry(406, y, 44, 20);
    // Rows without a hint hold an empty string, not a null pointer, so testing the first character
    // is enough.
    if (*row.ValueHint) value->setToolTip(QString::fromUtf8(row.ValueHint));
    const int index = row.Index;
    // The scroll bar has the row's own limits, so SetSlider accepts v and its result is not
    // examined.
    connect(slider, &QScrollBar::valueChanged, this, [this, index](int v) {
      // showValues moves the sliders itself; without this test each move would start showValues
      // again from inside the running call.
      if (m_showing) return;
      SetSlider(m_values, index, v);
      showValues();
    });
    m_captions[i] = caption;
    m_sliders[i] = slider;
    m_valueLabels[i] = value;
    y += RowStep;
  }

  auto* preview = new QLabel(this);
  preview->setObjectName(QStringLiteral("Picture1"));
  preview->setGeometry(ButtonLeft, 8, 96, 128);
  preview->setPixmap(
      QPixmap::fromImage(ReadPicture(m_game.Files.programPath("Master.dat/Back.bmp")).image));
  // Both picture halves are children of the preview, so they move with it. The upper one covers y
  // 16 to 64, and the lower one begins at 64, so they join without a gap.
  m_up = new QLabel(preview);
  m_up->setObjectName(QStringLiteral("Up"));
  m_up->setGeometry(24, 16, 48, 48);
  m_down = new QLabel(preview);
  m_down->setObjectName(QStringLiteral("Dn"));
  m_down->setGeometry(24, 64, 48, 48);

  // The note sits below the last row: 116 + 22 * 12 + 6 = 386. With its height of 34 it ends at
  // 420, four pixels above the form's bottom edge, so another slider row needs a taller form.
  auto* note = label(this, NoteText, {8, RowTop + RowStep * SliderRowCount + 6, 440, 34});
  note->setObjectName(QStringLiteral("Label3"));
  note->setWordWrap(true);

  // The index serves twice, as the number in the object name and as the slot in m_buttons.
  struct ButtonPlace {
    int index;
    const char* caption;
    int top;
  };
  for (const ButtonPlace& b :
       {ButtonPlace{FromFile, "Из файла", 144}, ButtonPlace{ToFile, "В файл", 172},
        ButtonPlace{Print, "Печать", 200}, ButtonPlace{Calculate, "Рассчёт", 236},
        ButtonPlace{Average, "~", 264}, ButtonPlace{Ok, "ОК", 356},
        ButtonPlace{Cancel, "Отмена", 386}}) {
    auto* pb = new QPushButton(QString::fromUtf8(b.caption), this);
    pb->setObjectName(QStringLiteral("Command%1").arg(b.index));
    pb->setGeometry(ButtonLeft, b.top, ButtonWidth, 26);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box
    // would then press one of them.
    pb->setAutoDefault(false);
    m_buttons[static_cast<std::size_t>(b.index)] = pb;
  }
  connect(button(FromFile), &QPushButton::clicked, this, [this] { loadFromFile(); });
  connect(button(ToFile), &QPushButton::clicked, this, [this] { saveToFile(); });
  connect(button(Print), &QPushButton::clicked, this, [this] { print(); });
  connect(button(Ok), &QPushButton::clicked, this, [this] { accept(); });
  connect(button(Cancel), &QPushButton::clicked, this, [this] { emit closeRequested(); });
  connect(button(Calculate), &QPushButton::clicked, this, [this] { calculate(); });
  connect(button(Average), &QPushButton::clicked, this, [this] { averageSkills(); });
}

QScrollBar* PersonageEditor::slider(int index) const {
  return widgetAt(m_sliders, index);
}
QLabel* PersonageEditor::valueLabel(int index) const {
  return widgetAt(m_valueLabels, index);
}
QLabel* PersonageEditor::captionLabel(int index) const {
  return widgetAt(m_captions, index);
}
QPushButton* PersonageEditor::button(int index) const {
  return widgetAt(m_buttons, index);
}

void PersonageEditor::showValues() {
  // Stays set until the sliders and labels are done, so that the sliders' valueChanged handlers
  // ignore these changes.
  m_showing = true;
  const QString name = q(m_values.NameText);
  // setText puts the cursor at the end, which would disturb typing in the middle of a name. It
  // therefore runs only when the texts differ, for example after a file was loaded or the setter
  // shortened the text. The age box below follows the same rule.
  if (m_txtName->text() != name) m_txtName->setText(name);
  m_cmbSex->setCurrentIndex(m_values.SexIndex);
  m_cmbAge->setCurrentIndex(m_values.AgeIndex);
  const QString age = q(m_values.AgeText);
  if (m_txtAge->text() != age) m_txtAge->setText(age);
  // NoSelection is -1, which QComboBox takes as no current item.
  m_cmbDress->setCurrentIndex(m_values.DressIndex);
  m_dressCaption->setVisible(DressVisible(m_values));
  m_cmbDress->setVisible(DressVisible(m_values));
  for (const SliderRow& row : SliderRows) {
    const auto i = static_cast<std::size_t>(row.Index);
    const int value = m_values.Customizer[i];
    m_sliders[i]->setValue(value);
    m_valueLabels[i]->setText(q(ValueLabelText(row, value)));
  }
  const Long frame = PreviewFrameIndex(m_values, m_game.F(m_row).Direction);
  // A direction or dress without a matching frame leaves the previous pictures in place instead of
  // reading past the arrays.
  if (frame >= 0 && frame < FrameCount) {
    m_up->setPixmap(m_pictures.up[static_cast<std::size_t>(frame)]);
    m_down->setPixmap(m_pictures.down[static_cast<std::size_t>(frame)]);
  }
  m_showing = false;
}

void PersonageEditor::mousePressEvent(QMouseEvent* event) {
  // A click anywhere on the card but its button (the controls are off and pass it here) closes
  // it, as the button's losing the focus does.
  if (m_card) {
    emit closeRequested();
    return;
  }
  QWidget::mousePressEvent(event);
}

void PersonageEditor::keyPressEvent(QKeyEvent* event) {
  // Enter presses the card's "OK" as Space and Escape do.
  if (m_card && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    // click() uses the button's own connection, so the key closes the card by the same path as the
    // mouse.
    button(Cancel)->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

// The close request is posted to the event loop, so the dialog does not end while the focus event
// is still being delivered. The event itself is passed on and not consumed.
bool PersonageEditor::eventFilter(QObject* watched, QEvent* event) {
  // The card goes away as soon as its one button loses the focus: a click anywhere else.
  if (m_card && watched == button(Cancel) && event->type() == QEvent::FocusOut)
    QTimer::singleShot(0, this, [this] { emit closeRequested(); });
  return QWidget::eventFilter(watched, event);
}

// Shows the message over the services' dialog parent at that window's zoom. It changes no values,
// so the player can correct the entry and try again.
void PersonageEditor::refuse(const std::string& message) {
  QWidget* over = m_services.dialogParent;
  RunMessageBox(over, WindowZoom(over), QMessageBox::Warning, QString::fromUtf8(BoxTitle),
                q(message), QMessageBox::Ok, QMessageBox::Ok);
}

// Returns true only when name has received an accepted file name. Without a chooser, after a
// cancel or with an empty answer it returns false silently; a refused name is reported first. In
// all those cases name keeps its old content.
bool PersonageEditor::chooseFile(bool saving, std::string& name) {
  if (!m_services.runChooser) return false;
  ChooserRequest request;
  request.FileMask = "*.bxp";
  request.FilePath = PersonagesFolder(m_game.Files).string();
  // The personage's name, trimmed, is the suggestion. It may be one the check refuses, since only
  // the chooser's answer has to pass, further down.
  request.FileName = CheckPersonageFileName(m_values.NameText).Name;
  request.SaveLoad = saving;
  const ChooserResult result = m_services.runChooser(request);
  if (!result.OKCancel || result.FileName.empty()) return false;
  const PersonageFileName checked = CheckPersonageFileName(result.FileName);
  if (!checked.accepted()) {
    refuse(checked.Problem);
    return false;
  }
  name = checked.Name;
  return true;
}

void PersonageEditor::loadFromFile() {
  std::string name;
  if (!chooseFile(false, name)) return;
  // The file's items go straight into m_values, and those applied before a bad one stay. The form
  // is therefore refreshed even after a failure, before the message appears.
  const EditorOutcome outcome = LoadPersonageFile(PersonageToRead(m_game.Files, name), m_values);
  showValues();
  if (!outcome) refuse(outcome.Message);
}

void PersonageEditor::saveToFile() {
  std::string name;
  if (!chooseFile(true, name)) return;
  // Asked before anything is written, with No as the default button, so pressing Enter does not
  // give up characters by accident.
  if (const std::optional<std::string> question = UnsavableCharactersQuestion(m_values)) {
    QWidget* over = m_services.dialogParent;
    if (RunMessageBox(over, WindowZoom(over), QMessageBox::Question, QString::fromUtf8(BoxTitle),
                      q(*question), QMessageBox::Yes | QMessageBox::No,
                      QMessageBox::No) != QMessageBox::Yes)
      return;
  }
  // What is saved are the values in the form, including edits that OK has not yet written to the
  // fighter.
  const EditorOutcome outcome = SavePersonageFile(PersonageToWrite(m_game.Files, name), m_values);
  if (!outcome) refuse(outcome.Message);
}

// Prints from m_values, so edits not yet accepted appear on paper. It returns false when the
// painter cannot start or finish on the printer.
bool PersonageEditor::printTo(QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSize(11);
  painter.setFont(font);
  // Measured through the painter after the font is set, so the spacing is in the printer's
  // resolution and not the screen's.
  const int step = painter.fontMetrics().lineSpacing();
  // drawText takes y as the baseline; starting at 0 would put the first line above the page's
  // drawing area.
  int y = step;
  for (const std::string& line : PersonageLines(m_values)) {
    painter.drawText(0, y, q(line));
    y += step;
  }
  return painter.end();
}

void PersonageEditor::print() {
  QPushButton* b = button(Print);
  // The button is off while the job and any message box run. Both branches reach the line that
  // turns it on again, which an early return would skip.
  b->setEnabled(false);
  // The job goes to the system's default printer without a print dialog; a null info means there
  // is none.
  const QPrinterInfo target = QPrinterInfo::defaultPrinter();
  if (target.isNull()) {
    refuse(NoPrinterText);
  } else {
    QPrinter printer(target);
    if (!printTo(printer)) refuse(PrintFailedText);
  }
  b->setEnabled(true);
}

void PersonageEditor::accept() {
  const EditorOutcome outcome = AcceptPersonage(m_game, m_row, m_values);
  // A refusal leaves the fighter unwritten and the form open, with the edits kept for correction.
  if (!outcome) {
    refuse(outcome.Message);
    return;
  }
  // Called after the row is written, so the redraw sees the new values. The service is optional.
  if (m_services.updateCritter) m_services.updateCritter(m_row);
  emit closeRequested();
}

void PersonageEditor::calculate() {
  const HeightWeightPrompt prompt = CalculationPrompt(m_values);
  QWidget* over = m_services.dialogParent;
  const std::optional<QString> answer =
      RunInputBox(over, WindowZoom(over), QString::fromUtf8(BoxTitle), q(prompt.Prompt),
                  q(prompt.DefaultAnswer));
  // A cancelled box is passed on as an empty answer, so ApplyHeightWeightAnswer cannot tell it
  // from an empty entry that was confirmed.
  ApplyHeightWeightAnswer(m_values, answer ? answer->toStdString() : std::string());
  showValues();
}

void PersonageEditor::averageSkills() {
  QWidget* over = m_services.dialogParent;
  if (RunMessageBox(over, WindowZoom(over), QMessageBox::NoIcon, QString::fromUtf8(BoxTitle),
                    QString::fromUtf8(AverageSkillsQuestion), QMessageBox::Ok | QMessageBox::Cancel,
                    QMessageBox::Ok) != QMessageBox::Ok)
    return;
  // Changes only the editor's values; the form's cancel button still discards the result.
  ApplyAverageSkills(m_values);
  showValues();
}

void RunPersonageEditor(Game& game, Long row, bool card, const ScreenPictures& pictures,
                        EditorServices services, double zoom, QWidget* parent) {
  // Fighter rows count from 1. A row outside the table returns without a message, before the
  // form's constructor would read it.
  if (row < 1 || row > game.FighterCount) return;
  auto* form = new PersonageEditor(game, row, card, pictures, services);
  ZoomedDialog dialog(form, zoom, parent);
  // The dialog is built around the form, so the form can learn its dialog parent only now. This
  // must precede exec, after which the buttons may open boxes over it.
  form->setServicesParent(&dialog);
  // Every way of closing ends in accept, OK and cancel alike, so the result of exec says nothing
  // and is ignored.
  QObject::connect(form, &PersonageEditor::closeRequested, &dialog, &QDialog::accept);
  dialog.exec();
}

}  // namespace tv::ui

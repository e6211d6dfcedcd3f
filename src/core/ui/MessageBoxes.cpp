/*
 * Builds the game's modal message and input boxes as fixed-size forms and runs them inside a
 * ZoomedDialog. RunMessageBox and RunInputBox work out the room the screen leaves at the given
 * zoom, build the form for it and pass it to runForm. A form stores its answer first and then
 * emits answered, which ends the dialog; runForm reads the answer after that. Keys and the
 * frame-close callback go through the same answer methods as the buttons, so a new way of closing
 * a box should use them too.
 */
#include "core/ui/MessageBoxes.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <functional>

#include "core/ui/ZoomedDialog.h"

namespace tv::ui {

namespace {

constexpr int Margin = 10;
constexpr int Spacing = 8;
constexpr int IconSize = 32;
// A box's text is wrapped at this width, as a letter is: wider lines read badly.
constexpr int TextWidthLimit = 420;
constexpr int ButtonWidth = 80;
constexpr int ButtonHeight = 24;
// Clear room between a button's caption and its frame, on either side.
constexpr int CaptionRoom = 12;
constexpr int InputWidth = 300;
// Part of the screen a dialog may take.
constexpr double ScreenShare = 0.9;

struct Caption {
  QMessageBox::StandardButton button;
  const char* text;
};
// In the order the buttons stand in a box.
constexpr std::array<Caption, 9> Captions = {{
    {QMessageBox::Ok, "ОК"},
    {QMessageBox::Help, "Как играть"},    // the help box's page for newcomers
    {QMessageBox::Ignore, "Пропустить"},  // the rest of an intro read before
    {QMessageBox::Open, "Открыть"},
    {QMessageBox::Save, "Сохранить"},
    {QMessageBox::Yes, "Да"},
    {QMessageBox::No, "Нет"},
    {QMessageBox::Cancel, "Отмена"},
    {QMessageBox::Close, "Закрыть"},
}};

QStyle::StandardPixmap pixmapOf(QMessageBox::Icon icon) {
  switch (icon) {
    case QMessageBox::Information:
      return QStyle::SP_MessageBoxInformation;
    case QMessageBox::Warning:
      return QStyle::SP_MessageBoxWarning;
    case QMessageBox::Critical:
      return QStyle::SP_MessageBoxCritical;
    case QMessageBox::Question:
      return QStyle::SP_MessageBoxQuestion;
    case QMessageBox::NoIcon:
      break;
  }
  // Stands for no picture; the constructor of MessageForm does not ask for one when the icon is
  // NoIcon.
  return QStyle::SP_CustomBase;
}

// The widest line of the text as it is written.
int naturalWidth(const QFontMetrics& metrics, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n')))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

QHBoxLayout* centredRow(const QList<QPushButton*>& buttons) {
  auto* row = new QHBoxLayout;
  row->setSpacing(Spacing);
  row->addStretch();
  for (QPushButton* b : buttons) row->addWidget(b);
  row->addStretch();
  return row;
}

QPushButton* makeButton(const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setMinimumSize(ButtonWidth, ButtonHeight);
  GiveCaptionRoom(b);
  // The forms' keyPressEvent picks the button for Return and Enter, so no button may claim these
  // keys as auto-default.
  b->setAutoDefault(false);
  return b;
}

// A form's dialog closes once the form is answered; the answer is taken before the dialog, and
// the form with it, goes away.
template <typename Form>
auto runForm(Form* form, double zoom, QWidget* parent, const std::function<void()>& onFrameClose) {
  ZoomedDialog dialog(form, zoom, parent);
  dialog.onFrameClose = onFrameClose;
  // Must be connected before exec(), which blocks until the dialog is closed.
  QObject::connect(form, &Form::answered, &dialog, &QDialog::accept);
  dialog.exec();
  // The plain auto return type makes this a copy, so the answer outlives the form.
  return form->answer();
}

}  // namespace

void GiveCaptionRoom(QPushButton* button) {
  // The caption must be set before this is called. The minimum width only grows: a caption of 70
  // pixels needs 70 + 24 = 94 and widens an 80-pixel button, one of 50 needs 74 and leaves it at
  // 80.
  const int caption = button->fontMetrics().horizontalAdvance(button->text());
  button->setMinimumWidth(std::max(button->minimumWidth(), caption + 2 * CaptionRoom));
}

QString ButtonCaption(QMessageBox::StandardButton button) {
  for (const Caption& c : Captions)
    if (c.button == button) return QString::fromUtf8(c.text);
  // A button without an entry in the table has an empty caption.
  return {};
}

QSize RoomForDialog(const QWidget* parent, double zoom) {
  const QScreen* screen =
      parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
  // With no screen at all a size of 640 x 480 is assumed, which leaves 576 x 432 at zoom 1.
  const QSize available = screen ? screen->availableGeometry().size() : QSize(640, 480);
  // The result is in the form's logical pixels, so the zoom is divided out: 1920 x 1080 available
  // at zoom 2 gives a scale of 0.45 and a room of 864 x 486. A zoom below 1 counts as 1 and does
  // not enlarge the room.
  const double scale = ScreenShare / std::max(zoom, 1.0);
  return QSize(static_cast<int>(available.width() * scale),
               static_cast<int>(available.height() * scale));
}

// ---------------------------------------------------------------------------------------------
// The message box

MessageForm::MessageForm(QMessageBox::Icon icon, const QString& title, const QString& text,
                         QMessageBox::StandardButtons buttons,
                         QMessageBox::StandardButton defaultButton, QSize room, double zoom)
    : m_icon(icon), m_textValue(text), m_default(defaultButton) {
  setObjectName(QStringLiteral("messageBox"));
  setWindowTitle(title);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(Margin, Margin, Margin, Margin);
  grid->setHorizontalSpacing(Spacing + 4);
  grid->setVerticalSpacing(Spacing + 4);

  int iconPart = 0;
  if (icon != QMessageBox::NoIcon) {
    auto* picture = new QLabel(this);
    // Drawn at the zoom's own resolution, the icon stays sharp in the zoomed view.
    picture->setPixmap(
        style()->standardIcon(pixmapOf(icon)).pixmap(QSize(IconSize, IconSize), zoom));
    picture->setFixedSize(IconSize, IconSize);
    grid->addWidget(picture, 0, 0, Qt::AlignTop);
    iconPart = IconSize + grid->horizontalSpacing();
  }

  // The scroll bar's width is set aside even before it is known whether the text will scroll, so
  // the scrolling variant below still fits the room.
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
  const int widthLimit =
      std::max(120, std::min(TextWidthLimit, room.width() - 2 * Margin - iconPart - scrollBar));
  // What is left after both margins, the gap between the rows and the button row: a room 486 high
  // gives 486 - 20 - 12 - 24 = 430. The floor of 60 wins in a tiny room, and the box may then be
  // larger than the room.
  const int heightLimit =
      std::max(60, room.height() - 2 * Margin - grid->verticalSpacing() - ButtonHeight);
  // The game's texts end their lines with CR LF.
  const QString shown = QString(text).remove(QLatin1Char('\r'));
  auto* label = new QLabel(shown, this);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  // A short text gets a box only as wide as its longest line plus 4 pixels; a longer one is
  // wrapped at widthLimit, and the height follows from the width chosen here.
  const int width = std::min(naturalWidth(label->fontMetrics(), shown) + 4, widthLimit);
  const int height = label->heightForWidth(width);
  if (height <= heightLimit) {
    // At least one line high, even for an empty text.
    label->setFixedSize(width, std::max(height, label->fontMetrics().height()));
    grid->addWidget(label, 0, 1);
  } else {
    // Too long for the screen: the text scrolls within the room the box has.
    delete label;
    m_scrolling = new QPlainTextEdit(this);
    m_scrolling->setPlainText(shown);
    m_scrolling->setReadOnly(true);
    m_scrolling->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The focus stays with the buttons; the scroll keys that reach the form are turned into scroll
    // bar actions in keyPressEvent.
    m_scrolling->setFocusPolicy(Qt::NoFocus);
    m_scrolling->setFixedSize(widthLimit + scrollBar, heightLimit);
    grid->addWidget(m_scrolling, 0, 1);
  }

  QList<QPushButton*> row;
  // Going through the table rather than the flags fixes the order from left to right. A flag that
  // has no entry in Captions gets no button.
  for (const Caption& c : Captions) {
    if (!buttons.testFlag(c.button)) continue;
    QPushButton* b = makeButton(QString::fromUtf8(c.text), this);
    const QMessageBox::StandardButton which = c.button;
    connect(b, &QPushButton::clicked, this, [this, which] { answerWith(which); });
    m_buttons[which] = b;
    row.push_back(b);
  }
  // A default that is not among the buttons is replaced by the first entry of m_buttons, which
  // need not be the leftmost button. With no buttons at all m_default stays as given and button()
  // finds nothing for it.
  if (!m_buttons.count(m_default) && !row.isEmpty()) m_default = m_buttons.begin()->first;
  grid->addLayout(centredRow(row), 1, 0, 1, 2);
  // Focus given to the form goes on to the default button.
  if (QPushButton* focused = button(m_default)) setFocusProxy(focused);
  adjustSize();
  // The size is frozen only after the layout is complete; widgets added later would not enlarge
  // the form.
  setFixedSize(size());
}

QPushButton* MessageForm::button(QMessageBox::StandardButton which) const {
  const auto found = m_buttons.find(which);
  return found == m_buttons.end() ? nullptr : found->second;
}

QList<QPushButton*> MessageForm::buttons() const {
  QList<QPushButton*> all;
  // Follows the table and not the map, so the list has the order the buttons stand in.
  for (const Caption& c : Captions)
    if (QPushButton* b = button(c.button)) all.push_back(b);
  return all;
}

void MessageForm::answerWith(QMessageBox::StandardButton which) {
  // Stored before the signal, because the signal closes the dialog and the answer is read right
  // after.
  m_answer = which;
  emit answered();
}

void MessageForm::answerEscape() {
  // Cancel goes before No, and a sole button of any kind is taken last. A box with Yes and No
  // answers No, one with only OK answers OK, and one with OK and Help has no escape answer, so the
  // call does nothing and the box stays open.
  for (const QMessageBox::StandardButton which : {QMessageBox::Cancel, QMessageBox::No}) {
    if (button(which)) return answerWith(which);
  }
  if (m_buttons.size() == 1) answerWith(m_buttons.begin()->first);
}

void MessageForm::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // The button with the focus, as in any dialog; the default one otherwise.
      auto* focused = qobject_cast<QPushButton*>(focusWidget());
      // Only a button that is a direct child of the form counts. Without buttons there is nothing
      // to press and the key is swallowed.
      QPushButton* pressed = focused && focused->parent() == this ? focused : defaultButton();
      if (pressed) pressed->click();
      return;
    }
    case Qt::Key_Escape:
      answerEscape();
      return;
    default:
      break;
  }
  // Only a text too long for the room has something to scroll; otherwise these keys get QWidget's
  // usual handling.
  if (m_scrolling) {
    static const std::map<int, QAbstractSlider::SliderAction> scrollKeys = {
        {Qt::Key_Up, QAbstractSlider::SliderSingleStepSub},
        {Qt::Key_Down, QAbstractSlider::SliderSingleStepAdd},
        {Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub},
        {Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd},
        {Qt::Key_Home, QAbstractSlider::SliderToMinimum},
        {Qt::Key_End, QAbstractSlider::SliderToMaximum}};
    if (const auto action = scrollKeys.find(event->key()); action != scrollKeys.end()) {
      m_scrolling->verticalScrollBar()->triggerAction(action->second);
      return;
    }
  }
  QWidget::keyPressEvent(event);
}

QMessageBox::StandardButton RunMessageBox(QWidget* parent, double zoom, QMessageBox::Icon icon,
                                          const QString& title, const QString& text,
                                          QMessageBox::StandardButtons buttons,
                                          QMessageBox::StandardButton defaultButton) {
  auto* form =
      new MessageForm(icon, title, text, buttons, defaultButton, RoomForDialog(parent, zoom), zoom);
  // Closing by the frame is given the same meaning as Escape, including its having no effect where
  // there is no escape answer.
  return runForm(form, zoom, parent, [form] { form->answerEscape(); });
}

// ---------------------------------------------------------------------------------------------
// The input box

InputForm::InputForm(const QString& title, const QString& prompt, const QString& text, QSize room) {
  setObjectName(QStringLiteral("inputBox"));
  setWindowTitle(title);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(Margin, Margin, Margin, Margin);
  column->setSpacing(Spacing);
  m_prompt = new QLabel(prompt, this);
  m_prompt->setTextFormat(Qt::PlainText);
  m_prompt->setWordWrap(true);
  // Normally 300; a room 200 wide gives 180, and below 140 the floor of 120 holds.
  const int width = std::max(120, std::min(InputWidth, room.width() - 2 * Margin));
  m_prompt->setFixedWidth(width);
  column->addWidget(m_prompt);
  m_edit = new QLineEdit(text, this);
  m_edit->setFixedWidth(width);
  column->addWidget(m_edit);
  m_ok = makeButton(ButtonCaption(QMessageBox::Ok), this);
  m_cancel = makeButton(ButtonCaption(QMessageBox::Cancel), this);
  column->addLayout(centredRow({m_ok, m_cancel}));
  connect(m_ok, &QPushButton::clicked, this, [this] {
    // An emptied line is still an answer, an empty string; only cancelling gives no value.
    m_answer = m_edit->text();
    emit answered();
  });
  connect(m_cancel, &QPushButton::clicked, this, [this] { cancel(); });
  setFocusProxy(m_edit);
  // The preset text is selected, so typing replaces it at once.
  m_edit->selectAll();
  adjustSize();
  setFixedSize(size());
}

QString InputForm::prompt() const {
  return m_prompt->text();
}

void InputForm::cancel() {
  // Clears the value so that RunInputBox returns nothing, which callers can tell from an empty
  // text.
  m_answer.reset();
  emit answered();
}

void InputForm::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    // Return confirms wherever the focus is, except on the Cancel button, which it presses.
    case Qt::Key_Return:
    case Qt::Key_Enter:
      (focusWidget() == m_cancel ? m_cancel : m_ok)->click();
      return;
    case Qt::Key_Escape:
      cancel();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

std::optional<QString> RunInputBox(QWidget* parent, double zoom, const QString& title,
                                   const QString& prompt, const QString& text) {
  auto* form = new InputForm(title, prompt, text, RoomForDialog(parent, zoom));
  // Closing by the frame counts as Cancel, whatever has been typed.
  return runForm(form, zoom, parent, [form] { form->cancel(); });
}

}  // namespace tv::ui

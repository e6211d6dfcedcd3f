/*
 * Shows a ChooserModel as a small fixed-size form. Handlers pass the player's clicks to the
 * Chooser functions, which work on the model, and showModel then copies the model back into the
 * widgets. Handlers that call into the game go through play, which turns a ProgramClosing into
 * finished. RunChooserWindow puts the form in a zoomed dialog that finished closes, and reads the
 * result from the model afterwards.
 */
#include "situations/ui/ChooserWindow.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "core/ui/EventPacing.h"
#include "core/ui/ZoomedDialog.h"

namespace tv::ui {

namespace {

constexpr int FormWidth = 300;
constexpr int FormHeight = 220;

QString q(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

}  // namespace

ChooserForm::ChooserForm(Game& game, const ChooserRequest& request, QWidget* parent)
    : QWidget(parent), m_game(game), m_model(ChooserConstructor(game, request)) {
  setObjectName(QStringLiteral("frmFile"));
  setWindowTitle(QString::fromUtf8(ChooserTitle));
  setFixedSize(FormWidth, FormHeight);

  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("List1"));
  m_list->setGeometry(8, 8, 200, 172);
  m_text = new QLineEdit(this);
  m_text->setObjectName(QStringLiteral("Text1"));
  m_text->setGeometry(8, 188, 284, 24);
  m_command1 = new QPushButton(this);
  m_command1->setObjectName(QStringLiteral("Command1"));
  m_command1->setGeometry(216, 8, 76, 26);
  m_command1->setDefault(true);
  m_command2 = new QPushButton(this);
  m_command2->setObjectName(QStringLiteral("Command2"));
  m_command2->setGeometry(216, 40, 76, 26);
  m_command3 = new QPushButton(QStringLiteral("?"), this);
  m_command3->setObjectName(QStringLiteral("Command3"));
  m_command3->setGeometry(216, 154, 36, 26);
  m_command4 = new QPushButton(QStringLiteral("!"), this);
  m_command4->setObjectName(QStringLiteral("Command4"));
  m_command4->setGeometry(256, 154, 36, 26);
  m_command4->setStyleSheet(QStringLiteral("color: rgb(160,0,0); font-weight: bold;"));
  // Stays hidden until activated() has the answer of ChooserActivate.
  m_command4->hide();
  // The gear of the settings, small beside the help.
  m_settings = new QPushButton(QStringLiteral("⚙"), this);
  m_settings->setObjectName(QStringLiteral("settings"));
  m_settings->setToolTip(QStringLiteral("Настройки"));
  m_settings->setGeometry(216, 122, 36, 26);
  QFont gear = m_settings->font();
  gear.setPixelSize(18);
  m_settings->setFont(gear);
  m_settings->setVisible(m_model.listsEpisodes);

  for (const std::string& entry : m_model.entries) m_list->addItem(q(entry));
  // Filled before the connects below, so the first selection does not count as a click by the
  // player.
  showModel();
  (m_model.Text1Editable ? static_cast<QWidget*>(m_text) : m_list)->setFocus();

  connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row -1 means that no entry is current. m_showing is set while showModel moves the selection
    // itself; without the check that move would run ChooserListClick and showModel again from
    // inside showModel.
    if (m_showing || row < 0) return;
    play([&] {
      ChooserListClick(m_game, m_model, row);
      showModel();
    });
  });
  // click() does nothing on a disabled button, so a double click confirms only what
  // ChooserCanConfirm allows.
  connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { m_command1->click(); });
  // textEdited comes only from typing, not from the setText in showModel. Just the button is
  // refreshed here, so the text cursor is not disturbed.
  connect(m_text, &QLineEdit::textEdited, this, [this](const QString& typed) {
    m_model.Text1 = typed.toStdString();
    m_command1->setEnabled(ChooserCanConfirm(m_model));
  });
  connect(m_command1, &QPushButton::clicked, this, [this] {
    play([this] {
      // A refused confirmation keeps the window open and shows whatever the model now holds.
      if (ChooserConfirm(m_game, m_model))
        emit finished();
      else
        showModel();
    });
  });
  connect(m_command2, &QPushButton::clicked, this, [this] { cancel(); });
  connect(m_command3, &QPushButton::clicked, this,
          [this] { play([this] { ChooserHelpClick(m_game); }); });
  connect(m_command4, &QPushButton::clicked, this,
          [this] { play([this] { ChooserMidiClick(m_game); }); });
  connect(m_settings, &QPushButton::clicked, this,
          [this] { play([this] { ChooserSettingsClick(m_game); }); });
}

void ChooserForm::showModel() {
  // The flag covers only setCurrentRow, the one call here that would come back through a connected
  // signal.
  m_showing = true;
  m_list->setCurrentRow(m_model.ListIndex);
  m_showing = false;
  m_text->setText(q(m_model.Text1));
  m_text->setReadOnly(!m_model.Text1Editable);
  m_command1->setText(q(m_model.Command1Caption));
  m_command2->setText(q(m_model.Command2Caption));
  m_command1->setEnabled(ChooserCanConfirm(m_model));
}

void ChooserForm::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (m_command1->isEnabled()) m_command1->click();
      return;
    case Qt::Key_Escape:
      cancel();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

// Runs from the event loop of the dialog, after the constructor and the first showModel, so the
// fourth button can still appear late.
void ChooserForm::activated() {
  play([this] {
    m_command4->setVisible(ChooserActivate(m_game));
    ChooserTellProblem(m_game, m_model);
  });
}

void ChooserForm::play(const std::function<void()>& call) {
  try {
    call();
  } catch (const ProgramClosing&) {
    // The program was closed while a box of the chooser's waited: the chooser ends here, and the
    // close unwinds the game's own calls once it has returned, never through the toolkit's
    // handling of events.
    emit finished();
  }
}

void ChooserForm::cancel() {
  // Once ReadySelect is set the choice stands: a later Escape or frame close neither touches the
  // model nor emits finished again.
  if (m_model.ReadySelect) return;
  ChooserCancel(m_model);
  emit finished();
}

ChooserResult RunChooserWindow(Game& game, const ChooserRequest& request, double zoom,
                               QWidget* parent) {
  auto* form = new ChooserForm(game, request);
  ZoomedDialog dialog(form, zoom, parent);
  dialog.onFrameClose = [form] { form->cancel(); };
  QObject::connect(form, &ChooserForm::finished, &dialog, &QDialog::accept);
  // The zero timer fires once exec() below runs its event loop. With form as its context it is
  // dropped if the form is destroyed first.
  QTimer::singleShot(0, form, [form] { form->activated(); });
  dialog.exec();
  // m refers into the form, so it is read while dialog is still in scope.
  const ChooserModel& m = form->model();
  // Leaving by cancel, or by a ProgramClosing before anything was chosen, gives an empty
  // ChooserResult.
  return m.ReadySelect ? m.result() : ChooserResult{};
}

}  // namespace tv::ui

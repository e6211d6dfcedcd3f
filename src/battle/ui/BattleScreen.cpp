/*
 * Builds the battle screen from Qt widgets and stands between them and the rules. Inward, the
 * event filter and button connections turn mouse and keys into plain game events, which enter
 * through enterGame and so through the pacing guard. Outward, the rules call the screen to move
 * fighters, show marks, write lines and ask questions; it draws what functions such as
 * DescribePanel or PlacementOf work out from m_game. refreshFieldAids is the shared last step of
 * many of these calls, redrawing ground, markers and notes. Waits and boxes run events, so
 * handlers may nest.
 */
#include "battle/ui/BattleScreen.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <cmath>

#include "battle/BattleScreenEvents.h"
#include "battle/BattlefieldDrawing.h"
#include "battle/FieldAids.h"
#include "battle/ui/FieldGround.h"
#include "battle/ui/FootMarker.h"
#include "battle/ui/OverlayPanel.h"
#include "battle/ui/ScreenStyle.h"
#include "battle/ui/WrappedLines.h"
#include "control/StrikePreview.h"
#include "core/DataFiles.h"
#include "core/ScreenLayout.h"
#include "core/ui/Audio.h"
#include "core/ui/EventPacing.h"
#include "core/ui/FormView.h"
#include "core/ui/MessageBoxes.h"
#include "core/ui/PictureFile.h"
#include "fight/Tips.h"
#include "protocol/Protocol.h"

namespace tv::ui {

namespace {

// The order is the surface numbering: the entry's index goes to SurfaceListClick, and Surface is
// used as the current index.
constexpr const char* SurfaceEntries[] = {"Пустыня", "Поляна", "Плиты", "Спортзал"};
// Indexed by the panel's frontSpeed, 0 to 4, as the speed labels are made in this order.
constexpr const char* SpeedCaptions[] = {"Молниеносный", "Быстрый", "Обычный", "Сильный",
                                         "Размашистый"};
constexpr const char* GameTitle = "Таливерия";
// Tips stand at the top of the field, over the back wall, where they hide the least.
constexpr int TipTop = 6;
// The tips' two answers: closing the tip, or closing it and every tip after it.
enum TipAnswer { TipUnderstood = 0, TipsNoMore = 1 };

QString q(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

// A wrapped note never parts a number from its "ОД".
QString note(const std::string& utf8) {
  // The plain space before "ОД" becomes U+00A0, at which word wrap does not break, so "3 ОД" moves
  // to the next line whole.
  return q(utf8).replace(QStringLiteral(" ОД"), QStringLiteral("\u00A0ОД"));
}

// Layout values are cut to whole pixels, not rounded: a left of 10.9 is placed at 10.
void placeAt(QWidget* w, const layout::Rect& r) {
  w->setGeometry(static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.width),
                 static_cast<int>(r.height));
}

MouseButton buttonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::NoButton:
      return MouseButton::None;
    case Qt::LeftButton:
      return MouseButton::Left;
    case Qt::RightButton:
      return MouseButton::Right;
    case Qt::MiddleButton:
      return MouseButton::Middle;
    default:
      return MouseButton::Other;
  }
}

// A pointer move reports the buttons held; the game only tells "none" from the first one held.
MouseButton heldButton(Qt::MouseButtons held) {
  // With several buttons held the order of the tests decides: left wins over right, and right over
  // middle, so left and right together are reported as Left.
  if (held & Qt::LeftButton) return MouseButton::Left;
  if (held & Qt::RightButton) return MouseButton::Right;
  if (held & Qt::MiddleButton) return MouseButton::Middle;
  return held == Qt::NoButton ? MouseButton::None : MouseButton::Other;
}

// The names differ between the two sides: Exclamation is Qt's Warning and Error is its Critical.
// The return after the switch serves a value outside the enumeration.
QMessageBox::Icon boxIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::None:
      return QMessageBox::NoIcon;
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Exclamation:
      return QMessageBox::Warning;
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::Question:
      return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

// Writes the colour in style sheet form: 255, 200, 0 becomes "rgb(255,200,0)".
QString styleColour(const LampColour& c) {
  return QStringLiteral("rgb(%1,%2,%3)").arg(c.r).arg(c.g).arg(c.b);
}

}  // namespace

// The order matters. The size is fixed first because buildField takes its geometry from width()
// and height(). The field is built before the strip, panel, splash and overlays, so as an earlier
// sibling it lies under them. SetFightControls comes last, since it touches the buttons and
// captions and, through refreshFieldAids, the ground, the strike note and the panel's price note.
BattleScreen::BattleScreen(Game& game, EventPacing& pacing, Audio& audio, QWidget* parent)
    : QWidget(parent), m_game(game), m_pacing(pacing), m_audio(audio) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QString::fromUtf8(GameTitle));
  setFixedSize(static_cast<int>(layout::ScreenWidth), static_cast<int>(layout::ScreenHeight));
  setFocusPolicy(Qt::StrongFocus);
  setFont(style::formFont());
  // One place more than there are fighters: rows count from 1 and index the vector directly, so
  // place 0 stays empty.
  m_critters.resize(static_cast<std::size_t>(MaxFighters) + 1);
  buildField();
  buildStrip();
  buildPanel();
  buildSplash();
  buildResultPanel();
  buildTipPanel();
  SetFightControls(false);
}

BattleScreen::~BattleScreen() {
  // A QCursor is no QObject and has no parent to delete it, unlike the widgets, which go with the
  // form.
  delete m_customPointer;
}

// ---------------------------------------------------------------------------------------------
// Building the form

QLabel* BattleScreen::makeMark(QWidget* parent) {
  // A mark starts hidden and lets the mouse through, so a move or press over it still reaches the
  // field beneath.
  auto* mark = new QLabel(parent);
  mark->setAttribute(Qt::WA_TransparentForMouseEvents);
  mark->hide();
  return mark;
}

void BattleScreen::buildField() {
  m_field = new QWidget(this);
  m_field->setObjectName(QStringLiteral("battlefield"));
  m_field->setGeometry(0, 0, width(), height());
  // Without tracking Qt reports moves only while a button is held, and the marks could not follow
  // a free pointer.
  m_field->setMouseTracking(true);
  // The field has no handlers of its own; eventFilter receives its moves and presses and passes on
  // their field coordinates.
  m_field->installEventFilter(this);

  m_background = new QLabel(m_field);
  m_background->setGeometry(0, 0, width(), height());
  m_background->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_background->setStyleSheet(QStringLiteral("background: black"));
  // Right above the background and never raised: everything else lies over the ground.
  m_ground = new FieldGround(m_field);
  m_ground->setGeometry(0, 0, width(), static_cast<int>(layout::PanelLine));

  // These marks get their place and visibility from ShowPointerMarks, and their stacking from
  // ZOrders. A new fighter's foot marker is put under m_curMove, so that mark must exist before
  // CreateCritter is called.
  m_curMove = makeMark(m_field);
  m_curTarget = makeMark(m_field);
  m_curPointer = makeMark(m_field);
  m_imgLook = makeMark(m_field);
  m_imgLeft = makeMark(m_field);
  m_imgRight = makeMark(m_field);

  m_lbl1AP = makeMark(m_field);
  m_lbl1AP->setText(QStringLiteral("1 ОД"));
  m_lbl1AP->setAlignment(Qt::AlignCenter);
  m_lbl1AP->setStyleSheet(style::costMarkStyle());
  m_lbl1AP->resize(static_cast<int>(layout::CostLabel.width),
                   static_cast<int>(layout::CostLabel.height));

  m_strikeNote = makeMark(m_field);
  m_strikeNote->setObjectName(QStringLiteral("strikeNote"));
  m_strikeNote->setFont(style::noteFont());
  m_strikeNote->setWordWrap(true);

  m_cloud = makeMark(m_field);
  m_cloud->setText(QStringLiteral("Дисквалификация"));
  m_cloud->setStyleSheet(style::cloudStyle());
  m_cloud->setFont(style::cloudFont());

  // The frame is not made by makeMark, being no label, so it repeats the same two settings: deaf
  // to the mouse and hidden.
  m_highlight = new QFrame(m_field);
  m_highlight->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_highlight->setStyleSheet(style::highlightStyle());
  m_highlight->hide();
}

void BattleScreen::buildStrip() {
  m_protocol = new QListWidget(this);
  m_protocol->setObjectName(QStringLiteral("lstProtocol"));
  placeAt(m_protocol, layout::ProtocolList);
  m_protocol->addItem(QStringLiteral("История боя"));
  m_protocol->addItem(QStringLiteral(" "));
  m_protocol->setCursor(Qt::ArrowCursor);
  m_protocol->setFont(style::protocolFont());
  m_protocol->setStyleSheet(style::protocolStyle());
  // The list takes the focus by a click but not by Tab. While it has the focus, forwardKeys still
  // lets the form see its keys.
  m_protocol->setFocusPolicy(Qt::ClickFocus);
  MakeWrappingList(m_protocol);
  forwardKeys(m_protocol);

  m_hitsCaption = new QLabel(QStringLiteral("Хиты"), this);
  placeAt(m_hitsCaption, layout::HitsCaption);
  m_speedCaption = new QLabel(QStringLiteral("Скорость"), this);
  placeAt(m_speedCaption, layout::SpeedCaption);
  for (QLabel* caption : {m_hitsCaption, m_speedCaption})
    caption->setStyleSheet(style::captionStyle());
  m_label1 = new QLabel(this);
  placeAt(m_label1, layout::HitsValue);
  m_label2 = new QLabel(this);
  placeAt(m_label2, layout::SpeedValue);
  for (QLabel* value : {m_label1, m_label2}) {
    value->setFont(style::bigValueFont());
    value->setStyleSheet(style::valueStyle());
  }

  m_picture2 = new QLabel(this);
  m_picture2->setObjectName(QStringLiteral("Picture2"));
  placeAt(m_picture2, layout::HitsCover);
  static_cast<QLabel*>(m_picture2)->setPixmap(style::hitsCoverPicture());

  m_surfaceList = new QComboBox(this);
  m_surfaceList->setObjectName(QStringLiteral("Combo1"));
  placeAt(m_surfaceList, layout::SurfaceList);
  for (const char* entry : SurfaceEntries) m_surfaceList->addItem(QString::fromUtf8(entry));
  m_surfaceList->setCurrentIndex(static_cast<int>(m_game.Surface));
  // Qt sends activated for the user's own choice, also when the same entry is picked again, and
  // not for setCurrentIndex. So SurfaceShown can set the list without coming back into
  // SurfaceListClick.
  connect(m_surfaceList, QOverload<int>::of(&QComboBox::activated), this,
          [this](int index) { enterGame([this, index] { SurfaceListClick(m_game, index); }); });
  forwardKeys(m_surfaceList);

  m_command3 = new QPushButton(QStringLiteral("Создать"), this);
  m_command3->setObjectName(QStringLiteral("Command3"));
  placeAt(m_command3, layout::CreateOrEndTurnButton);
  // The same button creates a fighter outside a fight and ends the turn within one. Only its
  // caption changes, in SetFightControls; Command3Click is called in both cases.
  connect(m_command3, &QPushButton::clicked, this,
          [this] { enterGame([this] { Command3Click(m_game); }); });
  m_command2 = new QPushButton(QStringLiteral("Начало боя"), this);
  m_command2->setObjectName(QStringLiteral("Command2"));
  placeAt(m_command2, layout::StartStopButton);
  connect(m_command2, &QPushButton::clicked, this,
          [this] { enterGame([this] { Command2Click(m_game); }); });
  m_command1 = new QPushButton(QStringLiteral("Выход"), this);
  m_command1->setObjectName(QStringLiteral("Command1"));
  placeAt(m_command1, layout::ExitButton);
  // "Выход" is left out of the keyboard's tab order, so that no key press ends the game.
  m_command1->setFocusPolicy(Qt::ClickFocus);
  connect(m_command1, &QPushButton::clicked, this, [this] {
    // The answer is carried out of the guarded call and onUnload runs after it, when this call
    // into the rules has left the stack. If the call ends by ProgramClosing, the guard swallows
    // it, unload stays false and onUnload is not run from here.
    bool unload = false;
    enterGame([this, &unload] { unload = Command1Click(m_game); });
    if (unload && onUnload) onUnload();
  });
  for (QPushButton* b : {m_command3, m_command2, m_command1}) {
    b->setAutoDefault(false);
    forwardKeys(b);
  }
  // Tab goes from the surface list to "Создать" and on to "Начало боя", whatever the order in
  // which they were made.
  setTabOrder(m_surfaceList, m_command3);
  setTabOrder(m_command3, m_command2);
}

void BattleScreen::buildPanel() {
  m_panel = new QWidget(this);
  m_panel->setObjectName(QStringLiteral("Picture1"));
  placeAt(m_panel, layout::ActionPanel);
  m_panel->setAutoFillBackground(true);
  m_panel->setStyleSheet(style::panelStyle());
  m_panel->setCursor(Qt::ArrowCursor);
  // The panel gets the same filter again in the loop at the end. Qt then only moves it to the
  // front of the list, so an event is still filtered once.
  forwardKeys(m_panel);
  // m_panelControls ties a widget to its meaning for the mouse. A control left out of it is not
  // recognised by panelControlOf, and its presses are not offered to PressReachesPanel.
  m_panelControls.emplace_back(m_panel, PanelControl::Panel);

  for (int i = 0; i < static_cast<int>(layout::LampCount); ++i) {
    auto* lamp = new QFrame(m_panel);
    // Lamps stand in a row, LampStep apart by their left edges: with a left of 10 and a step of
    // 12, the third lamp (i = 2) begins at 34.
    lamp->setGeometry(static_cast<int>(layout::LampLeft + layout::LampStep * i),
                      static_cast<int>(layout::LampTop), static_cast<int>(layout::LampWidth),
                      static_cast<int>(layout::LampHeight));
    m_lamps[static_cast<std::size_t>(i)] = lamp;
    m_panelControls.emplace_back(lamp, PanelControl::Lamp);
  }

  // Makes a label and registers it for the mouse in one go. It fills its own background, so that a
  // raised label covers those lying at the same place.
  const auto panelLabel = [this](const QRect& r, PanelControl control) {
    auto* label = new QLabel(m_panel);
    label->setGeometry(r);
    label->setAutoFillBackground(true);
    m_panelControls.emplace_back(label, control);
    return label;
  };
  m_lblName = panelLabel(style::NameRect, PanelControl::Name);
  m_lblName->setFont(style::nameFont());
  // Five labels share one rectangle like a pile of cards: UpdatePicture1 raises the one for the
  // blow chosen, and the others stay shown beneath it.
  for (int i = 0; i < 5; ++i) {
    QLabel* blow = panelLabel(style::BlowRect, PanelControl::BlowLabel);
    blow->setFont(style::blowFont());
    m_lblType[static_cast<std::size_t>(i)] = blow;
  }
  m_frmSpeed = new QFrame(m_panel);
  m_frmSpeed->setObjectName(QStringLiteral("frmSpeed"));
  m_frmSpeed->setGeometry(style::SpeedBoxRect);
  m_frmSpeed->setFrameShape(QFrame::StyledPanel);
  m_panelControls.emplace_back(m_frmSpeed, PanelControl::SpeedBox);
  // Piled like the blow labels, but as children of the speed box: raising one orders it only among
  // the five, and hiding the box hides them all.
  for (int i = 0; i < 5; ++i) {
    auto* speed = new QLabel(QString::fromUtf8(SpeedCaptions[i]), m_frmSpeed);
    speed->setGeometry(style::SpeedLabelRect);
    speed->setAutoFillBackground(true);
    speed->setAlignment(Qt::AlignCenter);
    m_lblSpeed[static_cast<std::size_t>(i)] = speed;
    m_panelControls.emplace_back(speed, PanelControl::SpeedLabel);
  }
  m_lblOD = panelLabel(style::CostRect, PanelControl::Cost);
  m_lblOD->setFont(style::blowFont());
  // The two notes of the panel let presses through to it: a press there is one on the panel.
  m_priceWithTurn = new QLabel(m_panel);
  m_priceWithTurn->setObjectName(QStringLiteral("priceWithTurn"));
  m_priceWithTurn->setGeometry(style::PriceWithTurnRect);
  m_priceWithTurn->setFont(style::noteFont());
  m_priceWithTurn->setStyleSheet(style::panelNoteStyle());
  m_priceWithTurn->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_priceWithTurn->hide();
  m_panelActionNote = new QLabel(m_panel);
  m_panelActionNote->setObjectName(QStringLiteral("panelActionNote"));
  m_panelActionNote->setGeometry(style::PanelActionNoteRect);
  m_panelActionNote->setFont(style::noteFont());
  m_panelActionNote->setStyleSheet(style::panelNoteStyle());
  m_panelActionNote->setWordWrap(true);
  m_panelActionNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_panelActionNote->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_panelActionNote->hide();

  m_imgKnife = new QLabel(m_panel);
  m_imgKnife->move(style::KnifePosition);
  m_panelControls.emplace_back(m_imgKnife, PanelControl::Knife);
  m_imgStone = new QLabel(m_panel);
  m_imgStone->move(style::StonePosition);
  m_panelControls.emplace_back(m_imgStone, PanelControl::Stone);
  // The two aim icons share one position, and dangerVisible decides which is seen. Index 0 is
  // "проучить" and 1 is "повредить"; panelMouseEvent hands the same index to the game.
  for (int i = 0; i < 2; ++i) {
    auto* danger = new QLabel(m_panel);
    danger->move(style::DangerPosition);
    danger->setToolTip(i == 0 ? QStringLiteral("Цель: проучить")
                              : QStringLiteral("Цель: повредить"));
    m_imgDanger[static_cast<std::size_t>(i)] = danger;
    m_panelControls.emplace_back(danger, PanelControl::Aim);
  }
  for (QLabel* marker : {m_imgKnife, m_imgStone, m_imgDanger[0], m_imgDanger[1]}) marker->hide();
  // Every control of the panel hands its presses to the game, which tells whether they are the
  // panel's (a label that ignored them would pass them up to the panel whatever they mean).
  for (const auto& [control, kind] : m_panelControls) control->installEventFilter(this);
}

void BattleScreen::buildSplash() {
  m_splash = new QLabel(this);
  m_splash->setObjectName(QStringLiteral("pctSplash"));
  placeAt(m_splash, layout::Splash);
  m_splash->setScaledContents(true);
  m_splash->setStyleSheet(QStringLiteral("background: black"));
  // A picture that cannot be read gives an empty pixmap, and the black background set above is
  // shown in its place.
  m_splash->setPixmap(
      QPixmap::fromImage(ReadPicture(m_game.Files.programPath("Master.dat/Splash.bmp")).image));
  m_progress = new QProgressBar(this);
  m_progress->setObjectName(QStringLiteral("hscrProgress"));
  placeAt(m_progress, layout::LoadingProgress);
  m_progress->setTextVisible(false);
  m_progress->hide();
}

void BattleScreen::buildResultPanel() {
  m_resultPanel = new OverlayPanel(this);
  connect(m_resultPanel, &OverlayPanel::pressed, this, [this](int index) {
    // Guards the lookup below against an index that has no button in the current result.
    if (index < 0 || index >= static_cast<int>(m_resultChoices.size())) return;
    // Copied before the rules are entered: the press may lead to ShowFightResult, which clears
    // m_resultChoices, and a reference into it would dangle.
    const ResultChoice choice = m_resultChoices[static_cast<std::size_t>(index)];
    enterGame([this, choice] { OnResultPanelPress(m_game, choice); });
  });
}

void BattleScreen::buildTipPanel() {
  m_tipPanel = new OverlayPanel(this);
  connect(m_tipPanel, &OverlayPanel::pressed, this, [this](int index) {
    // Hidden first for either answer. ShowTip refuses while the panel is visible, so a tip left
    // standing would keep out the next one.
    m_tipPanel->hide();
    if (index == TipsNoMore) enterGame([this] { StopTips(m_game); });
  });
}

void BattleScreen::forwardKeys(QWidget* control) {
  control->installEventFilter(this);
}

// A mark takes the size of its picture, so a larger one is not cut off after a change.
void BattleScreen::setMarkPicture(QLabel* mark, const QPixmap& picture) {
  mark->setPixmap(picture);
  mark->resize(picture.size());
}

// The screen owns the pointer, so the old one is deleted before the new is made. An empty picture
// leaves null, for which ShowPointerMarks shows a cross. The pointer on the field changes only at
// the next showPointer.
void BattleScreen::setFormPointer(const QPixmap& picture, QPoint hotSpot) {
  delete m_customPointer;
  m_customPointer = picture.isNull() ? nullptr : new QCursor(picture, hotSpot.x(), hotSpot.y());
}

void BattleScreen::setLoadingProgress(int value, int maximum) {
  // The maximum goes first: QProgressBar ignores a value outside its range, so 15 of 20 would be
  // lost if the old maximum were still 10.
  m_progress->setMaximum(maximum);
  m_progress->setValue(value);
}

void BattleScreen::setLoadingProgressVisible(bool visible) {
  m_progress->setVisible(visible);
  if (visible) m_progress->raise();
}

// Null for a row out of range and for a fighter not created. CreateCritter makes the two halves
// and the marker together and DestroyCritter clears them together, so callers test this one and
// then use critterDown and footMarker without a test.
QLabel* BattleScreen::critterUp(Long n) const {
  return n >= 0 && n <= MaxFighters ? m_critters[static_cast<std::size_t>(n)].up : nullptr;
}

QLabel* BattleScreen::critterDown(Long n) const {
  return n >= 0 && n <= MaxFighters ? m_critters[static_cast<std::size_t>(n)].down : nullptr;
}

FootMarker* BattleScreen::footMarker(Long n) const {
  return n >= 0 && n <= MaxFighters ? m_critters[static_cast<std::size_t>(n)].marker : nullptr;
}

QWidget* BattleScreen::frontWidgetAt(int x, int y) const {
  // Qt looks for the visible child at the point and passes over widgets transparent to the mouse,
  // such as the fighters' pictures and the marks. The result is null where no child lies.
  return childAt(x, y);
}

// ---------------------------------------------------------------------------------------------
// Events of the form and its controls

void BattleScreen::enterGame(const std::function<void()>& call) {
  m_pacing.guard(call);
}

bool BattleScreen::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // The key sent on below passes this filter a second time. Returning false lets it reach the
  // control; without the test it would be handled and sent on again without end.
  if (event == m_forwardedKey) return false;
  if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
    // Every control hands its keys to the form as well, so the hot keys work whichever of them
    // has the focus; the control still gets the key for itself.
    auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::KeyPress) {
      handleKeyPress(key);
    } else {
      handleKeyRelease(key);
    }
    // The panel has no use for keys of its own, so a key that comes to it stops at the form's
    // handling.
    if (watched != m_panel) {
      // The outer key is kept because calls nest. Space on a focused button clicks it on release,
      // the click may run a whole turn inside sendEvent, and keys pressed during its waits come
      // through here in turn. Each restores the key that was under way when it came.
      const QEvent* outer = m_forwardedKey;
      m_forwardedKey = event;
      QCoreApplication::sendEvent(watched, event);
      m_forwardedKey = outer;
    }
    event->accept();
    // The original event ends here, since the control has already had it by sendEvent. Returning
    // false would deliver it twice.
    return true;
  }
  const bool mouseButton = type == QEvent::MouseButtonPress ||
                           type == QEvent::MouseButtonDblClick ||
                           type == QEvent::MouseButtonRelease;
  // The second press of a double click comes as a double click: the game sees one press and
  // one release of it, the first ones.
  if (mouseButton && (watched == m_field || panelControlOf(watched))) {
    // Qt sends press, release, double click, release. The double click is dropped and its widget
    // remembered, so that the release that follows can be dropped as well. The aim icon thus
    // answers a double click once, by the first release.
    if (type == QEvent::MouseButtonDblClick) {
      m_doubleClicked = watched;
      return true;
    }
    if (type == QEvent::MouseButtonRelease && m_doubleClicked == watched) {
      m_doubleClicked = nullptr;
      return true;
    }
  }
  if (watched == m_field) {
    // Only a mouse event is one: the field also hears of its children coming and going.
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseMove) {
      const QPointF p = mouse->position();
      enterGame([&] { OnFormMouseMove(m_game, heldButton(mouse->buttons()), p.x(), p.y()); });
      return true;
    }
    if (type == QEvent::MouseButtonPress) {
      const QPointF p = mouse->position();
      // Takes the focus from the history, the surface list or a button, so that the next keys no
      // longer work that control.
      setFocus(Qt::MouseFocusReason);
      enterGame([&] { OnFormMouseDown(m_game, buttonOf(mouse->button()), p.x(), p.y()); });
      return true;
    }
    return false;
  }
  // Presses and releases on the panel's controls end in panelMouseEvent; their other events, such
  // as painting, go on to the control through the base class.
  if (const std::optional<PanelControl> control = panelControlOf(watched); control && mouseButton)
    return panelMouseEvent(watched, *control, static_cast<QMouseEvent*>(event));
  return QWidget::eventFilter(watched, event);
}

// Finds the control by its address in a short list. Nothing is returned for widgets that are not
// of the panel, such as the history or the buttons, and their mouse events then take Qt's usual
// way.
std::optional<PanelControl> BattleScreen::panelControlOf(const QObject* object) const {
  for (const auto& [control, kind] : m_panelControls)
    if (control == object) return kind;
  return std::nullopt;
}

bool BattleScreen::panelMouseEvent(QObject* watched, PanelControl control, QMouseEvent* mouse) {
  if (mouse->type() == QEvent::MouseButtonPress) {
    // A press that is not the panel's is still consumed by the return below, but neither moves the
    // focus nor enters the rules.
    if (PressReachesPanel(control)) {
      setFocus(Qt::MouseFocusReason);
      enterGame([&] { OnPanelMouseDown(m_game, buttonOf(mouse->button())); });
    }
  } else if (control == PanelControl::Aim && mouse->button() == Qt::LeftButton) {
    // The aim icon answers its click, which ends with the release.
    const int i = watched == m_imgDanger[1] ? 1 : 0;
    // The index is that of the icon clicked, not of the fighter's present aim as the game holds
    // it.
    enterGame([this, i] { OnDangerClick(m_game, i); });
  }
  // True for whatever was done with it: otherwise an ignoring label would let the event climb to
  // the panel, where it would count as a second one.
  return true;
}

// A key a control did not want climbs up to the form; the form has had it already then.
void BattleScreen::keyPressEvent(QKeyEvent* event) {
  // The forwarded key climbs up here when the control ignores it, and the filter has handled it
  // already. Any other key came straight to the form, which has the focus itself, and is handled
  // now.
  if (event != m_forwardedKey) handleKeyPress(event);
}
void BattleScreen::keyReleaseEvent(QKeyEvent* event) {
  if (event != m_forwardedKey) handleKeyRelease(event);
}

void BattleScreen::handleKeyPress(QKeyEvent* event) {
  const QString text = event->text();
  // Arrows, function keys and bare modifiers carry no text and end here; the game learns of Enter,
  // F1, F11 and F12 by their release.
  if (text.isEmpty()) return;
  // The text is split into whole code points, so a character outside the basic plane arrives as
  // one and not as two halves. The guard is entered anew for each, and holding a key down repeats
  // the call.
  for (const char32_t c : text.toUcs4()) enterGame([this, c] { OnKeyPress(m_game, c); });
}

void BattleScreen::handleKeyRelease(QKeyEvent* event) {
  // A held key makes Qt send repeated releases. Only the real one at the end counts, so a command
  // bound to a release runs once.
  if (event->isAutoRepeat()) return;
  ReleasedKey key = ReleasedKey::Other;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      key = ReleasedKey::Enter;
      break;
    case Qt::Key_F1:
      key = ReleasedKey::F1;
      break;
    case Qt::Key_F11:
      key = ReleasedKey::F11;
      break;
    case Qt::Key_F12:
      key = ReleasedKey::F12;
      break;
    default:
      break;
  }
  KeyModifiers mods;
  mods.shift = event->modifiers().testFlag(Qt::ShiftModifier);
  mods.ctrl = event->modifiers().testFlag(Qt::ControlModifier);
  mods.alt = event->modifiers().testFlag(Qt::AltModifier);
  // Keys outside the switch are reported as Other instead of being dropped, so the rules hear of
  // their release too, with the modifiers.
  enterGame([this, key, mods] { OnKeyUp(m_game, key, mods); });
}

// ---------------------------------------------------------------------------------------------
// Fighters

void BattleScreen::CreateCritter(Long n) {
  if (n < 1 || n > MaxFighters) return;
  CritterImages& c = m_critters[static_cast<std::size_t>(n)];
  // Creating a fighter twice keeps the first pictures. Making new ones would leave the old labels
  // on the field with nothing pointing to them.
  if (c.up) return;
  // A fighter is drawn as an upper and a lower half in separate labels, both hidden until
  // SetCritterVisible. The loop writes through the pointers, so both members are filled by the
  // same steps.
  for (QLabel** half : {&c.up, &c.down}) {
    auto* image = new QLabel(m_field);
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    image->resize(static_cast<int>(SpriteWidth), static_cast<int>(SpriteHalfHeight));
    image->hide();
    *half = image;
  }
  c.up->setObjectName(QStringLiteral("CritterUp%1").arg(n));
  c.down->setObjectName(QStringLiteral("CritterDown%1").arg(n));
  // On the ground: under the move mark, which lies under every fighter.
  c.marker = new FootMarker(m_field);
  c.marker->setObjectName(QStringLiteral("FootMarker%1").arg(n));
  c.marker->stackUnder(m_curMove);
}

void BattleScreen::DestroyCritter(Long n) {
  if (n < 1 || n > MaxFighters) return;
  CritterImages& c = m_critters[static_cast<std::size_t>(n)];
  delete c.up;
  delete c.down;
  delete c.marker;
  // Clearing the pointers makes critterUp return null for this row, so later calls do nothing, and
  // lets CreateCritter build it again.
  c = {};
  // The frame does not record whose it is, so it goes with whichever fighter is removed.
  if (m_highlight->isVisible()) m_highlight->hide();
}

void BattleScreen::SetCritterVisible(Long n, bool visible) {
  QLabel* up = critterUp(n);
  if (!up) return;
  up->setVisible(visible);
  // No test is needed for the other two: they exist whenever the upper half does.
  critterDown(n)->setVisible(visible);
  footMarker(n)->setVisible(visible);
  refreshFieldAids();
}

// The common step of UpdateCritter and UpdateCritterEx: gives both halves their picture, then
// moves them. A frame outside 0 to FrameCount - 1 empties both halves, but the labels and the
// marker still move.
void BattleScreen::placeCritter(Long n, Long frame, Long left, Long top) {
  QLabel* up = critterUp(n);
  if (!up) return;
  QLabel* down = critterDown(n);
  if (frame >= 0 && frame < FrameCount) {
    up->setPixmap(m_pictures.up[static_cast<std::size_t>(frame)]);
    down->setPixmap(m_pictures.down[static_cast<std::size_t>(frame)]);
  } else {
    up->clear();
    down->clear();
  }
  PlaceCritter(n, left, top);
}

void BattleScreen::UpdateCritter(Long n) {
  // Tested against the fighters in the game, not the widgets that exist: a row beyond FighterCount
  // has no state to draw from.
  if (n < 1 || n > m_game.FighterCount) return;
  const CritterPlacement p = PlacementOf(m_game, n);
  placeCritter(n, p.frame, p.left, p.top);
  // A new facing, a fall or a step: the fighter's marker tells it too.
  refreshFieldAids();
}

void BattleScreen::UpdateCritterEx(Long n, Long direction, double fraction) {
  if (n < 1 || n > m_game.FighterCount) return;
  const CritterPlacement p = DisplacedPlacementOf(m_game, n, direction, fraction);
  // A step of an animation: the picture and marker move, but refreshFieldAids is not called, so
  // the marker keeps its last look until an UpdateCritter or another refresh.
  placeCritter(n, p.frame, p.left, p.top);
}

void BattleScreen::PlaceCritter(Long n, Long left, Long top) {
  QLabel* up = critterUp(n);
  if (!up) return;
  // The halves must move together. With halves 40 high and a top of 100, the lower one stands at
  // 140, just under the upper.
  up->move(static_cast<int>(left), static_cast<int>(top));
  critterDown(n)->move(static_cast<int>(left), static_cast<int>(top + SpriteHalfHeight));
  // The marker goes with the picture, also while it slides or lunges.
  footMarker(n)->move(static_cast<int>(left + MarkerLeft), static_cast<int>(top + MarkerTop));
}

void BattleScreen::ZOrders() {
  // Each raise puts a widget over the ones before it, so the field is restacked from the bottom:
  // foot markers, the move mark, the fighters in StackingOrder, then the marks. What is not
  // raised, the background and the ground, sinks to the bottom. A new mark that must lie over the
  // fighters has to join the last list, or the fighters will cover it.
  const std::vector<Long> order = StackingOrder(m_game);
  // The markers lie on the ground, the farther ones under the nearer ones, under the move mark.
  for (const Long n : order)
    if (FootMarker* marker = footMarker(n)) marker->raise();
  m_curMove->raise();
  for (const Long n : order) {
    if (QLabel* up = critterUp(n)) {
      // The halves go up as a pair, so a nearer fighter covers both halves of a farther one.
      up->raise();
      critterDown(n)->raise();
    }
  }
  for (QWidget* mark : {static_cast<QWidget*>(m_cloud), static_cast<QWidget*>(m_curPointer),
                        static_cast<QWidget*>(m_curTarget), static_cast<QWidget*>(m_imgLook),
                        static_cast<QWidget*>(m_imgLeft), static_cast<QWidget*>(m_imgRight),
                        static_cast<QWidget*>(m_lbl1AP), static_cast<QWidget*>(m_strikeNote),
                        static_cast<QWidget*>(m_highlight)})
    mark->raise();
  refreshFieldAids();
}

void BattleScreen::SetCritterHighlight(Long n, bool on) {
  QLabel* down = critterDown(n);
  // Turning the frame off and asking for a fighter without pictures both hide it, whichever
  // fighter it was round.
  if (!on || !down) {
    m_highlight->hide();
    return;
  }
  // The frame is laid round the lower half alone and copies its place at this moment. It does not
  // follow a fighter that moves afterwards.
  m_highlight->setGeometry(down->geometry());
  m_highlight->show();
  m_highlight->raise();
}

// ---------------------------------------------------------------------------------------------
// Pacing and sound

void BattleScreen::Wait(Long ms) {
  m_pacing.wait(static_cast<int>(ms));
}
void BattleScreen::DoEvents() {
  m_pacing.doEvents();
}
void BattleScreen::WaitForEvents() {
  // Serves loops that test a flag after each return, such as WaitForCell's.
  m_pacing.waitForEvents();
}

void BattleScreen::PlaySound(const std::string& path) {
  // Returns when the sound is over. The pacing is passed along so that events can run meanwhile,
  // which means handlers may enter the rules during a sound.
  m_audio.playToEnd(FindDataFile(path).string(), m_pacing);
}

// ---------------------------------------------------------------------------------------------
// The cloud, the marks, the panel and the controls

void BattleScreen::ShowCloudAt(const std::string& text, Long left, Long top) {
  m_cloud->setText(q(text));
  // The label is fitted to the new text before it is shown; its old size would cut off a longer
  // one.
  m_cloud->adjustSize();
  m_cloud->move(static_cast<int>(left), static_cast<int>(top));
  m_cloud->show();
  m_cloud->raise();
}

void BattleScreen::ShowCloudOverFighter(const std::string& text, Long n) {
  // The text is set here already, because the cloud's own width and height are needed to work out
  // its place.
  m_cloud->setText(q(text));
  m_cloud->adjustSize();
  const QLabel* up = critterUp(n);
  const QRect image = up ? up->geometry() : QRect();
  // Centres the cloud over the fighter, its lower edge at the middle of the upper half. With the
  // image at 100, 200 and 60 by 50, a cloud of 80 by 20 goes to 100 + 30 - 40 = 90 and 200 + 25 -
  // 20 = 205.
  ShowCloudAt(text, image.left() + image.width() / 2 - m_cloud->width() / 2,
              image.top() + image.height() / 2 - m_cloud->height());
}

void BattleScreen::HideCloud() {
  m_cloud->hide();
}
bool BattleScreen::CloudVisible() const {
  return m_cloud->isVisible();
}

void BattleScreen::applyMark(QLabel* label, const Mark& mark) {
  label->move(static_cast<int>(mark.left), static_cast<int>(mark.top));
  label->setVisible(mark.visible);
}

void BattleScreen::ShowPointerMarks(const PointerMarks& marks) {
  const Long picture = marks.movePicture;
  // A number without a picture leaves the last one on the mark; only its place and visibility then
  // change.
  if (picture >= 0 && static_cast<std::size_t>(picture) < m_pictures.move.size())
    setMarkPicture(m_curMove, m_pictures.move[static_cast<std::size_t>(picture)]);
  applyMark(m_curMove, marks.curMove);
  applyMark(m_curTarget, marks.curTarget);
  applyMark(m_curPointer, marks.curPointer);
  applyMark(m_imgLook, marks.imgLook);
  applyMark(m_imgLeft, marks.imgLeft);
  applyMark(m_imgRight, marks.imgRight);
  applyMark(m_lbl1AP, marks.lbl1AP);
  refreshFieldAids();
  switch (marks.pointer) {
    case PointerShape::Default:
      showPointer(Qt::ArrowCursor);
      break;
    case PointerShape::Custom:
      // Until setFormPointer has given a picture, or after it was given an empty one, a cross
      // stands in.
      showPointer(m_customPointer ? *m_customPointer : QCursor(Qt::CrossCursor));
      break;
    case PointerShape::SizeAll:
      showPointer(Qt::SizeAllCursor);
      break;
    case PointerShape::UpArrow:
      showPointer(Qt::UpArrowCursor);
      break;
  }
}

void BattleScreen::showPointer(const QCursor& pointer) {
  m_field->setCursor(pointer);
  // Shown through a zoomed view, the form's pointer is the one of its proxy in the view's
  // scene, which takes a widget's pointer only when the pointer comes onto it from another
  // widget: a change while the pointer stays on the field is handed to the view here.
  QGraphicsProxyWidget* proxy = graphicsProxyWidget();
  // Without a proxy the field's own pointer is enough. With one but the mouse elsewhere nothing is
  // forced, or the field's pointer would appear over another widget.
  if (!proxy || !m_field->underMouse()) return;
  proxy->setCursor(pointer);
  for (QGraphicsView* view : proxy->scene()->views()) view->viewport()->setCursor(pointer);
}

void BattleScreen::UpdatePicture1() {
  // The description is taken once and copied to the widgets, so the panel shows a single state of
  // the game.
  const PanelView p = DescribePanel(m_game);
  m_lblName->setText(q(p.name));
  m_label1->setText(q(p.hits));
  m_label2->setText(q(p.speed));
  // The five captions are set on the whole pile, then shown or hidden together; which one is seen
  // is decided only by the raise below.
  for (std::size_t i = 0; i < 5; ++i) {
    m_lblType[i]->setText(q(p.blowCaptions[i]));
    m_lblType[i]->setVisible(p.fightLabelsVisible);
  }
  // A type outside 0 to 4 raises nothing, and the label in front stays there.
  if (p.frontBlowType >= 0 && p.frontBlowType < 5)
    m_lblType[static_cast<std::size_t>(p.frontBlowType)]->raise();
  m_frmSpeed->setVisible(p.speedBoxVisible);
  // The same rule within the speed box: a speed out of range leaves the order as it was.
  if (p.frontSpeed >= 0 && p.frontSpeed < 5)
    m_lblSpeed[static_cast<std::size_t>(p.frontSpeed)]->raise();
  m_lblOD->setText(q(p.cost));
  m_lblName->setVisible(p.fightLabelsVisible);
  m_lblOD->setVisible(p.fightLabelsVisible);
  m_imgKnife->setVisible(p.knifeVisible);
  m_imgStone->setVisible(p.stoneVisible);
  m_imgDanger[0]->setVisible(p.dangerVisible[0]);
  m_imgDanger[1]->setVisible(p.dangerVisible[1]);
  m_panelActionNote->setText(note(p.panelActionNote));
  m_panelActionNote->setVisible(!p.panelActionNote.empty());
  refreshFieldAids();
}

void BattleScreen::SetShapeOD() {
  // The colours are worked out for the whole row and matched to the lamps by index, so LampColours
  // must give at least as many as there are lamps.
  const auto colours = LampColours(m_game);
  for (std::size_t i = 0; i < m_lamps.size(); ++i)
    m_lamps[i]->setStyleSheet(style::lampStyle(styleColour(colours[i])));
  refreshFieldAids();
}

void BattleScreen::ShowTurnFighter(Long) {
  // The row passed in is not used: the description comes from m_game, whose state must therefore
  // be up to date before the call. Only the name and the two values change here; the blow, speed
  // and aim controls wait for UpdatePicture1.
  const PanelView p = DescribePanel(m_game);
  m_lblName->setText(q(p.name));
  m_label1->setText(q(p.hits));
  m_label2->setText(q(p.speed));
  // The turn passes: the light ring goes to this fighter, also to a computer's.
  refreshFieldAids();
}

void BattleScreen::refreshFieldAids() {
  // Everything here is worked out afresh from m_game, so calling it once too often does no harm,
  // while a change of state without it leaves old markers and notes on the field.
  m_ground->showGround(DescribeGround(m_game));
  // Held to the rows that can have widgets, so a count out of range cannot lead the loop beyond
  // them. Rows without a marker are skipped.
  const Long count = std::clamp<Long>(m_game.FighterCount, 0, MaxFighters);
  for (Long n = 1; n <= count; ++n)
    if (FootMarker* marker = footMarker(n)) marker->showMarker(MarkerOf(m_game, n));
  showStrikeNote();
  const PanelView p = DescribePanel(m_game);
  // An empty price hides the label instead of leaving a bare strip on the panel.
  m_priceWithTurn->setText(q(p.priceWithTurn));
  m_priceWithTurn->setVisible(!p.priceWithTurn.empty());
}

void BattleScreen::showStrikeNote() {
  const StrikeNoteView shown = DescribeStrikeNote(m_game);
  if (!shown.visible) {
    // Returns before the text is measured and laid out, as a hidden note needs neither.
    m_strikeNote->hide();
    return;
  }
  // A style sheet is dear to set again: only when the note turns from a price to a warning.
  if (m_strikeNoteRefused != shown.refused) {
    m_strikeNote->setStyleSheet(style::strikeNoteStyle(shown.refused));
    m_strikeNoteRefused = shown.refused;
  }
  // Numbers are bound to their "ОД" before measuring, so the width is taken from the very text
  // that is shown.
  const QString text = note(shown.text);
  m_strikeNote->setText(text);
  // One line while it fits, else wrapped to a width that leaves the field readable.
  const int oneLine =
      m_strikeNote->fontMetrics().horizontalAdvance(text) + style::StrikeNotePadding;
  // With a limit of 200, a text of 150 keeps its 150 and one line, while one of 320 gets 200 and
  // wraps. The height is then asked for that width.
  const int noteWidth = std::min(oneLine, style::StrikeNoteMaxWidth);
  m_strikeNote->setFixedSize(noteWidth, m_strikeNote->heightForWidth(noteWidth));
  // Kept on the field: by the right or lower edge it turns to the other side of the pointer.
  int left = static_cast<int>(shown.left), top = static_cast<int>(shown.top);
  const int fieldWidth = width(), fieldBottom = static_cast<int>(layout::PanelLine);
  // On a field 1000 wide, a note of 150 at 900 would reach 1050, so it goes to 750 less
  // StrikeNoteFlip. The max keeps a wide note from starting left of the field.
  if (left + m_strikeNote->width() > fieldWidth)
    left = std::max(0, left - m_strikeNote->width() - style::StrikeNoteFlip);
  // Downwards the note is only pushed up until its lower edge meets the panel line, and not above
  // the top of the field.
  if (top + m_strikeNote->height() > fieldBottom)
    top = std::max(0, fieldBottom - m_strikeNote->height());
  m_strikeNote->move(left, top);
  m_strikeNote->show();
}

void BattleScreen::SetFightControls(bool fightActive) {
  // One pair of buttons serves both states. Their handlers stay connected as they are, so the
  // captions must be changed together with the state of the fight.
  m_command3->setText(fightActive ? QStringLiteral("Конец хода") : QStringLiteral("Создать"));
  m_command2->setText(fightActive ? QStringLiteral("Конец боя") : QStringLiteral("Начало боя"));
  m_surfaceList->setEnabled(!fightActive);
  refreshFieldAids();
  // The cover and the values change places: outside a fight the cover is shown and the captions
  // and numbers are hidden, in a fight the other way round.
  m_picture2->setVisible(!fightActive);
  // The cover is a little narrower than the captions it covers.
  for (QLabel* shown : {m_hitsCaption, m_speedCaption, m_label1, m_label2})
    shown->setVisible(fightActive);
  // Drops a pointer left from before the fight; the next ShowPointerMarks sets the one that fits.
  if (fightActive) showPointer(Qt::ArrowCursor);
}

void BattleScreen::SetTurnButtonsEnabled(bool enabled) {
  // Both buttons are switched together; "Выход" is not touched and can still be pressed.
  m_command2->setEnabled(enabled);
  m_command3->setEnabled(enabled);
}

void BattleScreen::SetStopEnabled(bool enabled) {
  // Touches only the start and stop button, so it can be opened again after
  // SetTurnButtonsEnabled(false) while the end of the turn stays barred.
  m_command2->setEnabled(enabled);
}

void BattleScreen::SurfaceShown(Long surface) {
  // A surface that is not in the list leaves the choice shown as it was.
  if (surface >= 0 && surface < m_surfaceList->count()) {
    // Quiets the list while the program sets it, so that the change does not pass for a choice of
    // the user.
    const QSignalBlocker quiet(m_surfaceList);
    m_surfaceList->setCurrentIndex(static_cast<int>(surface));
  }
  // The fourth blow label bears the action that depends on the surface, so its caption changes
  // with it.
  m_lblType[3]->setText(q(SurfaceActionCaption(surface)));
}

bool BattleScreen::SetBackground(const std::string& path) {
  // Every situation read shows its surface's picture again; the one shown stays while its file
  // is the same.
  const std::string key = path + "\n" + FileVersion(path);
  // The key joins path and file version, so the same path is read again once its file has changed.
  // The answer is true because the right picture already stands.
  if (key == m_backgroundKey) return true;
  const QImage picture = ReadPicture(path).image;
  // On failure neither the picture nor the key changes: the old background stays, and the next
  // call tries the file again.
  if (picture.isNull()) return false;
  m_background->setPixmap(QPixmap::fromImage(picture));
  m_backgroundKey = key;
  return true;
}

void BattleScreen::SetSplashVisible(bool visible) {
  m_splash->setVisible(visible);
  // Widgets made after the splash would otherwise lie over it; raising puts it over them while it
  // is shown.
  if (visible) m_splash->raise();
}

void BattleScreen::AppendLine(const std::string& utf8) {
  // The line is added first and the oldest rows are then removed from the top. takeItem gives up
  // ownership of a row, hence the delete.
  AppendWrappedLine(m_protocol, q(utf8));
  while (m_protocol->count() > ProtocolListLines) delete m_protocol->takeItem(0);
  // Making the last row current scrolls the history to it; the selection is cleared so that the
  // row is not left highlighted.
  m_protocol->setCurrentRow(m_protocol->count() - 1);
  m_protocol->clearSelection();
}

void BattleScreen::AppendHint(const std::string& utf8) {
  // Indented by three spaces and sent through AppendLine, so hints count towards the same limit.
  // The new row is the last one, which is why the colour goes there.
  AppendLine("   " + utf8);
  // In a colour of its own: the player's hint, not a line of the fight's story.
  m_protocol->item(m_protocol->count() - 1)->setForeground(style::hintColour());
}

void BattleScreen::Clear() {
  m_protocol->clear();
}

// ---------------------------------------------------------------------------------------------
// Dialogs and the other windows

int BattleScreen::askBox(const std::string& text, const std::string& title, MessageIcon icon,
                         int buttons, int defaultButton) {
  // Tested on both sides of the box. Before it, so that none opens in a program that is closing;
  // after it, because the window may be closed while the box stands, and then no answer may reach
  // the rules as though the player had given it.
  m_pacing.checkOpen();
  const int answer =
      RunMessageBox(m_dialogParent, WindowZoom(m_dialogParent), boxIcon(icon), q(title), q(text),
                    static_cast<QMessageBox::StandardButtons>(buttons),
                    static_cast<QMessageBox::StandardButton>(defaultButton));
  m_pacing.checkOpen();
  return answer;
}

void BattleScreen::ShowMessage(const std::string& text, const std::string& title,
                               MessageIcon icon) {
  askBox(text, title, icon, QMessageBox::Ok, QMessageBox::Ok);
}

bool BattleScreen::AskYesNo(const std::string& text, const std::string& title, MessageIcon icon) {
  // Yes is the default, so Enter agrees. Any result other than Yes counts as no.
  return askBox(text, title, icon, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
         QMessageBox::Yes;
}

bool BattleScreen::AskOkCancel(const std::string& text, const std::string& title, MessageIcon icon,
                               bool okOnly) {
  // With okOnly the box has a single button and serves as a notice; otherwise any result other
  // than Ok is taken as a refusal.
  const int buttons = okOnly ? QMessageBox::Ok : (QMessageBox::Ok | QMessageBox::Cancel);
  return askBox(text, title, icon, buttons, QMessageBox::Ok) == QMessageBox::Ok;
}

void BattleScreen::FatalError(const std::string& text) {
  // Calls RunMessageBox directly and not askBox, whose checkOpen could throw before the reason had
  // been shown.
  RunMessageBox(m_dialogParent, WindowZoom(m_dialogParent), QMessageBox::Critical,
                QString::fromUtf8(GameTitle), q(text), QMessageBox::Ok, QMessageBox::Ok);
  // The order counts: the close is recorded first, so that waits still on the stack end too, then
  // the owner is told, and the throw leaves the rules. The function does not return, and callers
  // need no code for going on without the picture.
  m_pacing.requestClose();
  if (onUnload) onUnload();
  throw ProgramClosing{};
}

void BattleScreen::PopupFighterMenu(const FighterMenuChecks& checks) {
  // The service may be unset, and then nothing opens. The menu runs events while it is up, so the
  // window may be closed under it; checkOpen then stops the rules here. The other windows below
  // follow the same pattern.
  if (m_services.popupFighterMenu) m_services.popupFighterMenu(checks);
  m_pacing.checkOpen();
  // Its commands change a fighter's team or control without redrawing it: its marker shows it.
  refreshFieldAids();
}

void BattleScreen::PopupMainMenu(const std::array<bool, 4>& rules) {
  if (m_services.popupMainMenu) m_services.popupMainMenu(rules);
  m_pacing.checkOpen();
}

void BattleScreen::ShowPersonageEditor(bool card) {
  if (m_services.showPersonageEditor) m_services.showPersonageEditor(card);
  m_pacing.checkOpen();
}

void BattleScreen::ShowHelp() {
  if (m_services.showHelp) m_services.showHelp();
  m_pacing.checkOpen();
}

void BattleScreen::ShowDisplayModeHint() {
  if (m_services.showDisplayModeHint) m_services.showDisplayModeHint();
  m_pacing.checkOpen();
}

void BattleScreen::PreferencesChanged() {
  // Only tells the owner, as do the requests below; no window is waited for here, so there is no
  // checkOpen after it.
  if (m_services.preferencesChanged) m_services.preferencesChanged();
}

void BattleScreen::RequestChooser() {
  if (m_services.requestChooser) m_services.requestChooser();
}

void BattleScreen::RequestEpisodeAgain() {
  if (m_services.requestEpisodeAgain) m_services.requestEpisodeAgain();
}

void BattleScreen::ShowFightResult(const ResultPanel& panel) {
  QStringList lines;
  for (const std::string& line : panel.lines) lines << q(line);
  QStringList captions;
  // Choices and captions are filled in the same order, so the index that the panel reports for a
  // button finds its choice. The old ones are cleared first, or the indices would point to an
  // earlier result.
  m_resultChoices.clear();
  for (const ResultButton& b : panel.buttons) {
    captions << q(b.caption);
    m_resultChoices.push_back(b.choice);
  }
  // Over the back of the field, where the fighters seldom stand; compact, at its very top.
  m_tipPanel->hide();
  // A compact panel starts 4 pixels from the top, a full one 36.
  m_resultPanel->present(q(panel.title), lines, captions, panel.compact, panel.compact ? 4 : 36);
}

void BattleScreen::HideFightResult() {
  m_resultPanel->hide();
}

bool BattleScreen::ShowTip(const std::string& title, const std::string& text) {
  // One note at a time, and none over the result of the fight.
  if (m_tipPanel->isVisible() || m_resultPanel->isVisible()) return false;
  const QStringList lines = q(text).split(QLatin1Char('\n'));
  // The order of the two captions must stay that of TipAnswer, because the panel reports the index
  // of the button: 0 closes this tip, 1 also stops the later ones.
  m_tipPanel->present(q(title), lines,
                      {QStringLiteral("Понятно"), QStringLiteral("Больше не подсказывать")}, false,
                      TipTop);
  m_tipPanel->raise();
  return true;
}

void BattleScreen::SnapshotFight() {
  if (m_services.snapshotFight) m_services.snapshotFight();
}

}  // namespace tv::ui

#pragma once
// The battle screen frmMain: the 640 x 480 form with the battlefield, the protocol list, the
// action panel with its lamps, the hits and speed display, the surface list and the three
// buttons. It is the game's view: the rules tell it what to draw and it hands every click, key
// and pointer move back to them in logical pixels. It decides nothing itself.
#include <QPixmap>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "control/PlayerInput.h"
#include "control/TurnScreen.h"
#include "core/Dialogs.h"
#include "core/FightView.h"
#include "core/Game.h"
#include "core/ProtocolSink.h"
#include "core/ScreenLayout.h"

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QMouseEvent;
class QProgressBar;
class QPushButton;

namespace tv::ui {

class Audio;
class EventPacing;
class FieldGround;
class FootMarker;
class OverlayPanel;

// The pictures the loader fills once at start-up.
struct ScreenPictures {
  std::array<QPixmap, 192> up;    // ContainerUp
  std::array<QPixmap, 192> down;  // ContainerDown
  std::array<QPixmap, 12> move;   // ContainerMove
};

// What the battle screen asks of the program's other windows (menus, editor, help); the
// program wires them in, so this window needs none of them.
struct ScreenServices {
  std::function<void(const FighterMenuChecks&)> popupFighterMenu;
  std::function<void(const std::array<bool, 4>&)> popupMainMenu;
  std::function<void(bool card)> showPersonageEditor;
  std::function<void()> showHelp;
  std::function<void()> showDisplayModeHint;
  // The player's settings changed: the window and the sound follow them, and they are kept.
  std::function<void()> preferencesChanged;
  std::function<void()> requestChooser;
  std::function<void()> requestEpisodeAgain;
  // Writes the running fight's snapshot into its archive; its failure is silent.
  std::function<void()> snapshotFight;
};

// The windows around the fights (the chooser, the settings, an intro) belong to the situations
// above this layer: the program adds them (app/ProgramScreen.h).
class BattleScreen : public QWidget,
                     public FightView,
                     public Dialogs,
                     public TurnScreen,
                     public ProtocolSink {
  Q_OBJECT

 public:
  BattleScreen(Game& game, EventPacing& pacing, Audio& audio, QWidget* parent = nullptr);
  ~BattleScreen() override;

  void setServices(ScreenServices services) { m_services = std::move(services); }
  // Message boxes open over this window (the program's own window, which shows the screen).
  void setDialogParent(QWidget* parent) { m_dialogParent = parent; }
  QWidget* dialogParent() const { return m_dialogParent; }
  Game& game() { return m_game; }
  EventPacing& pacing() { return m_pacing; }
  ScreenPictures& pictures() { return m_pictures; }

  // The loader fills these.
  void setMarkPicture(QLabel* mark, const QPixmap& picture);
  // The form's own pointer during a fight, pointing with the given pixel of its picture.
  void setFormPointer(const QPixmap& picture, QPoint hotSpot);
  const QCursor* formPointer() const { return m_customPointer; }
  QLabel* curTarget() const { return m_curTarget; }
  QLabel* curPointer() const { return m_curPointer; }
  QLabel* imgLook() const { return m_imgLook; }
  QLabel* imgLeft() const { return m_imgLeft; }
  QLabel* imgRight() const { return m_imgRight; }
  QLabel* imgKnife() const { return m_imgKnife; }
  QLabel* imgStone() const { return m_imgStone; }
  QLabel* imgDanger(int i) const { return m_imgDanger[static_cast<std::size_t>(i)]; }
  void setLoadingProgress(int value, int maximum);
  void setLoadingProgressVisible(bool visible);

  // For tests and the program: the controls as the player sees them.
  QListWidget* protocolList() const { return m_protocol; }
  QPushButton* command1() const { return m_command1; }
  QPushButton* command2() const { return m_command2; }
  QPushButton* command3() const { return m_command3; }
  QComboBox* surfaceList() const { return m_surfaceList; }
  QWidget* battlefield() const { return m_field; }
  QWidget* actionPanel() const { return m_panel; }
  QLabel* critterUp(Long n) const;
  QLabel* critterDown(Long n) const;
  QLabel* cloud() const { return m_cloud; }
  QLabel* moveMark() const { return m_curMove; }
  QLabel* splash() const { return m_splash; }
  OverlayPanel* resultPanel() const { return m_resultPanel; }
  OverlayPanel* tipPanel() const { return m_tipPanel; }
  QLabel* background() const { return m_background; }
  QLabel* panelName() const { return m_lblName; }
  QLabel* panelCost() const { return m_lblOD; }
  QLabel* blowLabel(int i) const { return m_lblType[static_cast<std::size_t>(i)]; }
  QLabel* speedLabel(int i) const { return m_lblSpeed[static_cast<std::size_t>(i)]; }
  QFrame* speedBox() const { return m_frmSpeed; }
  QFrame* lamp(int i) const { return m_lamps[static_cast<std::size_t>(i)]; }
  QLabel* hitsCaption() const { return m_hitsCaption; }
  QLabel* speedCaption() const { return m_speedCaption; }
  QLabel* hitsValue() const { return m_label1; }
  QLabel* speedValue() const { return m_label2; }
  QWidget* hitsCover() const { return m_picture2; }
  FieldGround* ground() const { return m_ground; }
  FootMarker* footMarker(Long n) const;
  QLabel* strikeNote() const { return m_strikeNote; }
  QLabel* priceWithTurn() const { return m_priceWithTurn; }
  QLabel* panelActionNote() const { return m_panelActionNote; }
  // Redraws the ground, the foot markers and the strike note as the game describes them now
  // (also after the player changed the field aids in the settings).
  void refreshFieldAids();
  // The widget directly in front at a logical pixel, for checking what the player sees.
  QWidget* frontWidgetAt(int x, int y) const;

  // The window is to be unloaded (the program ends).
  std::function<void()> onUnload;

  // --- FightView, Dialogs, TurnScreen ---
  void UpdateCritter(Long n) override;
  void UpdateCritterEx(Long n, Long direction, double fraction) override;
  void PlaceCritter(Long n, Long left, Long top) override;
  void ZOrders() override;
  void DestroyCritter(Long n) override;
  void CreateCritter(Long n) override;
  void SetCritterVisible(Long n, bool visible) override;
  void SetCritterHighlight(Long n, bool on) override;
  void Wait(Long ms) override;
  void DoEvents() override;
  void WaitForEvents() override;
  void PlaySound(const std::string& path) override;
  void ShowCloudAt(const std::string& text, Long left, Long top) override;
  void ShowCloudOverFighter(const std::string& text, Long n) override;
  void HideCloud() override;
  bool CloudVisible() const override;
  void UpdatePicture1() override;
  void SetShapeOD() override;
  void ShowTurnFighter(Long n) override;
  void SetFightControls(bool fightActive) override;
  void SetTurnButtonsEnabled(bool enabled) override;
  void SetStopEnabled(bool enabled) override;
  void SurfaceShown(Long surface) override;
  bool SetBackground(const std::string& path) override;
  void ShowPointerMarks(const PointerMarks& marks) override;
  void SetSplashVisible(bool visible) override;
  void FatalError(const std::string& text) override;
  void PopupFighterMenu(const FighterMenuChecks& checks) override;
  void PopupMainMenu(const std::array<bool, 4>& rules) override;
  void ShowPersonageEditor(bool card) override;
  void ShowHelp() override;
  void ShowDisplayModeHint() override;
  void PreferencesChanged() override;
  void ShowMessage(const std::string& text, const std::string& title, MessageIcon icon) override;
  bool AskYesNo(const std::string& text, const std::string& title, MessageIcon icon) override;
  bool AskOkCancel(const std::string& text, const std::string& title, MessageIcon icon,
                   bool okOnly) override;
  void RequestChooser() override;
  void RequestEpisodeAgain() override;
  void ShowFightResult(const ResultPanel& panel) override;
  void HideFightResult() override;
  bool ShowTip(const std::string& title, const std::string& text) override;
  void SnapshotFight() override;
  // The player plays on for as long as he likes.
  bool KeepFighting() override { return true; }

  // --- ProtocolSink ---
  void AppendLine(const std::string& utf8) override;
  void AppendHint(const std::string& utf8) override;
  void Clear() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  // A message box over the window with these QMessageBox buttons; the one pressed.
  int askBox(const std::string& text, const std::string& title, MessageIcon icon, int buttons,
             int defaultButton);

 private:
  struct CritterImages {
    QLabel* up = nullptr;
    QLabel* down = nullptr;
    FootMarker* marker = nullptr;
  };

  void buildField();
  void buildStrip();
  void buildPanel();
  void buildSplash();
  void buildResultPanel();
  void buildTipPanel();
  QLabel* makeMark(QWidget* parent);
  void placeCritter(Long n, Long frame, Long left, Long top);
  void applyMark(QLabel* label, const Mark& mark);
  void showStrikeNote();
  void showPointer(const QCursor& pointer);
  // Which of the panel's controls the object is, if any.
  std::optional<PanelControl> panelControlOf(const QObject* object) const;
  bool panelMouseEvent(QObject* watched, PanelControl control, QMouseEvent* mouse);
  void forwardKeys(QWidget* control);
  void handleKeyPress(QKeyEvent* event);
  void handleKeyRelease(QKeyEvent* event);
  // Runs a call into the game from one of this window's event handlers.
  void enterGame(const std::function<void()>& call);

  Game& m_game;
  EventPacing& m_pacing;
  Audio& m_audio;
  ScreenServices m_services;
  ScreenPictures m_pictures;
  std::vector<CritterImages> m_critters;
  QCursor* m_customPointer = nullptr;
  // The key a control is being handed after the form had it. Only that one event is let through
  // unhandled: a command the key starts may wait for clicks and keys of its own meanwhile.
  const QEvent* m_forwardedKey = nullptr;
  // A double click is one press: its second press comes as a double click, and that one and
  // the release after it are left out.
  const QObject* m_doubleClicked = nullptr;
  std::vector<std::pair<QObject*, PanelControl>> m_panelControls;
  QWidget* m_dialogParent = nullptr;
  // The background's file and its version (FileVersion) as last shown.
  std::string m_backgroundKey;

  QWidget* m_field = nullptr;  // background, sprites and the marks that follow the pointer
  QLabel* m_background = nullptr;
  QLabel* m_curMove = nullptr;
  QLabel* m_curTarget = nullptr;
  QLabel* m_curPointer = nullptr;
  QLabel* m_imgLook = nullptr;
  QLabel* m_imgLeft = nullptr;
  QLabel* m_imgRight = nullptr;
  QLabel* m_lbl1AP = nullptr;
  QLabel* m_cloud = nullptr;
  QFrame* m_highlight = nullptr;
  FieldGround* m_ground = nullptr;
  QLabel* m_strikeNote = nullptr;
  std::optional<bool> m_strikeNoteRefused;  // the style the note has now

  QListWidget* m_protocol = nullptr;
  QWidget* m_panel = nullptr;  // Picture1
  QLabel* m_lblName = nullptr;
  QLabel* m_lblOD = nullptr;
  QLabel* m_priceWithTurn = nullptr;
  QLabel* m_panelActionNote = nullptr;
  std::array<QLabel*, 5> m_lblType{};
  QFrame* m_frmSpeed = nullptr;
  std::array<QLabel*, 5> m_lblSpeed{};
  QLabel* m_imgKnife = nullptr;
  QLabel* m_imgStone = nullptr;
  std::array<QLabel*, 2> m_imgDanger{};
  std::array<QFrame*, layout::LampCount> m_lamps{};
  QLabel* m_hitsCaption = nullptr;
  QLabel* m_speedCaption = nullptr;
  QLabel* m_label1 = nullptr;
  QLabel* m_label2 = nullptr;
  QWidget* m_picture2 = nullptr;
  QComboBox* m_surfaceList = nullptr;
  QPushButton* m_command1 = nullptr;
  QPushButton* m_command2 = nullptr;
  QPushButton* m_command3 = nullptr;
  QLabel* m_splash = nullptr;
  QProgressBar* m_progress = nullptr;
  OverlayPanel* m_resultPanel = nullptr;
  OverlayPanel* m_tipPanel = nullptr;
  // What the buttons of the result panel stand for, in their order.
  std::vector<ResultChoice> m_resultChoices;
};

}  // namespace tv::ui

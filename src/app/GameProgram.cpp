/*
 * Builds the game from its folders, settings and preferences, joins the battle screen, window,
 * sound and dialogs by callbacks, and carries the program to its end. The constructor does the
 * wiring; start() then shows the window and leaves the picture loading to the event loop. A
 * request for a fight sets one pending flag and a timer, and runLoadCommand() waits until no other
 * call into the game is on the stack. Closing the window and a request from outside both lead to
 * unload(), whose steps are done once.
 */
#include "app/GameProgram.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "app/DesktopCloseRequest.h"
#include "app/ProgramScreen.h"
#include "battle/ui/BattleScreen.h"
#include "battle/ui/GraphicsLoader.h"
#include "battle/ui/ScaledWindow.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "core/ui/Audio.h"
#include "core/ui/EventPacing.h"
#include "core/ui/FocusReturn.h"
#include "core/ui/FormView.h"
#include "core/ui/MessageBoxes.h"
#include "editor/ui/PersonageEditor.h"
#include "situations/GameStart.h"
#include "situations/HelpText.h"
#include "situations/LoadSituation.h"
#include "situations/PreferencesFile.h"
#include "situations/Snapshot.h"
#include "situations/ui/ChooserWindow.h"
#include "situations/ui/GameMenus.h"
#include "situations/ui/SettingsWindow.h"

namespace tv::ui {

GameProgram::GameProgram(const std::filesystem::path& programFolder, const std::string& programName,
                         const StartupOptions& options, const std::filesystem::path& playerFolder,
                         const std::string& soundFont)
    : m_game(std::make_unique<Game>()),
      m_pacing(std::make_unique<EventPacing>()),
      m_audio(std::make_unique<Audio>(soundFont)),
      m_focusReturn(std::make_unique<FocusReturn>()) {
  Game& g = *m_game;
  g.Files.ProgramFolder = programFolder;
  g.Files.PlayerFolder = playerFolder;
  // Both folders are filled in before the same object is asked for its writable folder and, below,
  // for the path of the settings file.
  g.Files.CurrentFolder = g.Files.writableFolder();
  g.Files.ProgramName = programName;
  SettingsRead settings = ReadSettings(g.Files.readPath(SettingsFileName));
  g.settings = std::move(settings.settings);
  m_settingsProblem = std::move(settings.problem);
  g.preferences = LoadPreferences(g.Files.readPath(SettingsFileName));
  // The preferences must be loaded by now: they are combined with the command line's options, and
  // the game is set up from the result.
  InitialiseGame(g, WithPreferences(options, g.preferences));

  // A plain pointer, because the window made below owns the screen. The game gets this one object
  // both as its view and as its protocol.
  m_screen = new ProgramScreen(g, *m_pacing, *m_audio);
  g.setView(m_screen);
  g.setProtocol(m_screen);
  m_window = std::make_unique<ScaledWindow>(m_screen);
  m_screen->setDialogParent(m_window.get());
  // The screen's own unload only closes the window. The work of ending hangs on onClose, so
  // leaving by the screen and closing the window share one route.
  m_screen->onUnload = [this] { m_window->close(); };
  m_window->onClose = [this] { unload(); };
  onQuit = [] { QCoreApplication::exit(0); };
  wireServices();
}

// The close request goes first, as it holds the window's pointer and a callback into this object.
// The view and protocol are cleared next: they point to the screen, which dies with the window,
// while m_game lives on until the members are destroyed.
GameProgram::~GameProgram() {
  m_closeRequest.reset();
  m_game->setView(nullptr);
  m_game->setProtocol(nullptr);
  m_window.reset();
}

BattleScreen& GameProgram::screen() {
  return *m_screen;
}

// Hands the screen its callbacks for what lies outside the battle. The lambdas capture this and
// read m_game, m_screen and m_window when they are called, so they hold only as long as this
// object and its window do.
void GameProgram::wireServices() {
  ScreenServices services;
  services.requestChooser = [this] { requestChooser(); };
  services.requestEpisodeAgain = [this] { requestEpisodeAgain(); };
  services.snapshotFight = [this] { TakeSnapshot(*m_game); };
  services.popupFighterMenu = [this](const FighterMenuChecks& checks) {
    PopUp(BuildFighterMenu(*m_game, checks, m_window.get()), QCursor::pos());
  };
  services.popupMainMenu = [this](const std::array<bool, 4>& rules) {
    PopUp(BuildMainMenu(
              *m_game, rules, [this] { requestChooser(); }, m_window.get()),
          QCursor::pos());
  };
  services.showPersonageEditor = [this](bool card) {
    EditorServices editor;
    // Goes through the screen's RunChooser() and not straight to the runChooser hook, so the
    // checkOpen() calls around the hook apply to the editor's choosers too.
    editor.runChooser = [this](const ChooserRequest& request) {
      return m_screen->RunChooser(request);
    };
    editor.updateCritter = [this](Long n) { m_screen->UpdateCritter(n); };
    RunPersonageEditor(*m_game, m_game->Screen.SelectedFighter, card, m_screen->pictures(), editor,
                       m_window->zoom(), m_window.get());
  };
  services.showHelp = [this] {
    // The help box leads on to its page on how to play.
    const auto box = [this](const std::string& title, const std::string& text,
                            QMessageBox::StandardButtons buttons) {
      // The box waits for its answer while events go on, so unload() may have asked for the close
      // before it returns. That is why the check stands on both sides, and why the second page is
      // only reached after it.
      m_pacing->checkOpen();
      const auto answer = RunMessageBox(m_window.get(), WindowZoom(m_window.get()),
                                        QMessageBox::Information, QString::fromStdString(title),
                                        QString::fromStdString(text), buttons, QMessageBox::Ok);
      m_pacing->checkOpen();
      return answer;
    };
    if (box(GameTitle, HelpText(), QMessageBox::Ok | QMessageBox::Help) == QMessageBox::Help) {
      box(HowToPlayTitle, HowToPlayText(), QMessageBox::Ok);
    }
  };
  services.showDisplayModeHint = [this] {
    m_screen->ShowMessage(
        DisplayModeHintText(m_game->Options.FullScreen, m_game->Files.ProgramName), GameTitle,
        MessageIcon::Information);
  };
  services.preferencesChanged = [this] {
    applyPreferences();
    // Kept for the next run; when the file cannot be written they hold for this one only.
    SavePreferences(*m_game);
  };
  m_screen->setServices(std::move(services));
  m_screen->runChooser = [this](const ChooserRequest& request) {
    return RunChooserWindow(*m_game, request, m_window->zoom(), m_window.get());
  };
  m_screen->runSettings = [this] {
    // Over the chooser when it is up, else over the game's window.
    QWidget* over = QApplication::activeModalWidget();
    if (!over) over = m_window.get();
    RunSettingsWindow(*m_game, WindowZoom(over), over);
  };
}

void GameProgram::start() {
  // primaryScreen() is null when Qt has no screen; the two sizes then keep the values they had.
  if (const QScreen* display = QGuiApplication::primaryScreen()) {
    m_game->Options.ScreenWidthPx = display->geometry().width();
    m_game->Options.ScreenHeightPx = display->geometry().height();
  }
  // Zoom and loudness are set before the window is shown, so that its first appearance already
  // follows the preferences.
  m_window->setZoomChoice(m_game->preferences.Zoom);
  m_audio->setVolumes(m_game->preferences.SoundVolume, m_game->preferences.MusicVolume);
  m_window->showAtStart(m_game->Options.FullScreen);
  m_closeRequest =
      std::make_unique<DesktopCloseRequest>(m_window.get(), [this] { endFromOutside(); });
  // A zero timer fires only when events are processed, so start() returns before the loading
  // begins. With m_screen as its context, the call is dropped if the screen is destroyed first.
  QTimer::singleShot(0, m_screen, [this] {
    m_pacing->guard([this] {
      if (!m_settingsProblem.empty())
        m_screen->ShowMessage(m_settingsProblem, GameTitle, MessageIcon::Exclamation);
      LoadScreenGraphics(*m_screen);
    });
  });
}

void GameProgram::applyPreferences() {
  const Preferences& p = m_game->preferences;
  m_audio->setVolumes(p.SoundVolume, p.MusicVolume);
  // Switching the music off ends the piece being played; switching it on starts none here.
  if (!p.MusicOn) m_audio->stopMusic();
  m_window->setZoomChoice(p.Zoom);
  // Full screen is taken from Options, which also holds the command line's choice, while zoom and
  // loudness come from the preferences.
  m_window->setFullScreen(m_game->Options.FullScreen);
}

// close() may already have reached unload() through onClose; the second call then returns at its
// flag.
void GameProgram::endFromOutside() {
  m_window->close();
  // A modal window of the game (a message box, the chooser) keeps the main window from closing
  // itself; the close is done here all the same.
  unload();
}

LoadOutcome RunLoadCommand(Game& g, bool again) {
  return again ? LoadEpisodeAgain(g) : mnLoad_Click(g);
}

void GameProgram::requestChooser() {
  requestLoad(false);
}

void GameProgram::requestEpisodeAgain() {
  requestLoad(true);
}

// One flag serves both kinds of request, and the first one wins: if requestEpisodeAgain() comes
// while a chooser request is still waiting, it is dropped and the chooser opens.
void GameProgram::requestLoad(bool again) {
  if (m_loadPending) return;
  m_loadPending = true;
  QTimer::singleShot(0, m_screen, [this, again] { runLoadCommand(again); });
}

void GameProgram::runLoadCommand(bool again) {
  // Only from the event loop itself: while another call into the game still runs further down
  // the stack (a wait inside a turn), the chooser waits for it to return.
  if (m_pacing->depth() > 0) {
    // Tries again in 10 ms with the same command. The flag stays set, so requests made during the
    // wait add no second timer.
    QTimer::singleShot(10, m_screen, [this, again] { runLoadCommand(again); });
    return;
  }
  // Cleared before the command runs, so that the game can ask for the next load from inside it.
  // Such a request waits in the retry above for as long as depth() is over 0.
  m_loadPending = false;
  // Started is also what remains if guard() comes back without the command having given a result;
  // the switch then does nothing more.
  LoadOutcome outcome = LoadOutcome::Started;
  m_pacing->guard([this, &outcome, again] { outcome = m_loadCommand(*m_game, again); });
  // Once the close has been asked for, no chooser is offered again and the window is not closed a
  // second time.
  if (m_pacing->closing()) return;
  switch (outcome) {
    case LoadOutcome::EndProgram:
      m_window->close();
      break;
    case LoadOutcome::Reoffer:
      requestChooser();
      break;
    case LoadOutcome::ReadFailed:
    case LoadOutcome::Started:
      break;
  }
}

void GameProgram::unload() {
  if (m_unloaded) return;
  // Set before the other steps, so that a close arriving while they run returns at once.
  m_unloaded = true;
  m_pacing->requestClose();
  m_audio->stopMusic();
  // The display goes back to the desktop measured at start-up: the window leaves full screen.
  m_game->Options.DisplayMode = RestoringDisplayMode(m_game->Options);
  if (m_game->Options.FullScreen || m_window->isFullScreen()) m_window->showNormal();
  if (onQuit) onQuit();
}

}  // namespace tv::ui

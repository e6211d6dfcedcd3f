#pragma once
// The running program: one game, its battle screen in the program's window, the sound, and the
// other windows wired to the screen. Going back to the chooser after a fight, or offering it
// again, always goes through the event loop, so nothing nests deeper as fights go by.
#include <QObject>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/Game.h"
#include "core/StartUp.h"
#include "core/ui/Audio.h"
#include "situations/LoadSituation.h"

namespace tv::ui {

class BattleScreen;
class DesktopCloseRequest;
class EventPacing;
class FocusReturn;
class ProgramScreen;
class ScaledWindow;

// What a load command runs from the event loop: the chooser and the fight it starts, or with
// `again` the last fight's episode once more ("Ещё раз").
using LoadCommand = std::function<LoadOutcome(Game& g, bool again)>;
// The game's own load command.
LoadOutcome RunLoadCommand(Game& g, bool again);

class GameProgram : public QObject {
  Q_OBJECT

 public:
  // programFolder is the game folder (GameFiles::ProgramFolder); playerFolder the player's own
  // folder when the game cannot write there, else empty. The soundfont plays the intros' music;
  // without it they play silent.
  GameProgram(const std::filesystem::path& programFolder, const std::string& programName,
              const StartupOptions& options, const std::filesystem::path& playerFolder = {},
              const std::string& soundFont = Audio::DefaultSoundFont);
  ~GameProgram() override;

  // Shows the window with its splash and loads the pictures once the event loop runs.
  void start();
  // The system asks the program to end: the same as closing its window.
  void endFromOutside();

  Game& game() { return *m_game; }
  BattleScreen& screen();
  ScaledWindow& window() { return *m_window; }
  EventPacing& pacing() { return *m_pacing; }
  Audio& audio() { return *m_audio; }

  // How the program ends once its window has gone; by default the event loop is left.
  std::function<void()> onQuit;
  // Runs the load command from the event loop (after a fight, or to offer the chooser again).
  void requestChooser();
  // Loads the last fight's episode again from the event loop, without the chooser.
  void requestEpisodeAgain();
  // The load command the requests run; RunLoadCommand unless another is given (a screen that is
  // to stay idle gives one that loads nothing).
  void setLoadCommand(LoadCommand command) { m_loadCommand = std::move(command); }

 private:
  void wireServices();
  // The window, its zoom and the loudness follow the player's settings.
  void applyPreferences();
  void requestLoad(bool again);
  void runLoadCommand(bool again);
  void unload();

  // Declared in the order they are built; the window (which owns the screen) goes first.
  std::unique_ptr<Game> m_game;
  std::unique_ptr<EventPacing> m_pacing;
  std::unique_ptr<Audio> m_audio;
  std::unique_ptr<FocusReturn> m_focusReturn;
  ProgramScreen* m_screen = nullptr;
  std::unique_ptr<ScaledWindow> m_window;
  std::unique_ptr<DesktopCloseRequest> m_closeRequest;
  // Why the settings file could not be read, told once the window is up.
  std::string m_settingsProblem;
  bool m_loadPending = false;
  bool m_unloaded = false;
  LoadCommand m_loadCommand = RunLoadCommand;
};

}  // namespace tv::ui

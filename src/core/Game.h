#pragma once
// All state of one running game: the fighter table, the fight-state values under their own
// names, and the services the rules talk to. Nothing of it is global, so tests, benchmarks and
// the headless runner can hold several games at once.
#include <array>
#include <cassert>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/Dialogs.h"
#include "core/FightEnding.h"
#include "core/FightView.h"
#include "core/Fighter.h"
#include "core/PointerMarks.h"
#include "core/Preferences.h"
#include "core/ProtocolSink.h"
#include "core/Random.h"
#include "core/Settings.h"
#include "core/Sprites.h"
#include "core/Types.h"

namespace tv {

class TurnScreen;   // control/TurnScreen.h
class GameWindows;  // situations/GameWindows.h

inline constexpr Long MaxFighters = 1000;
inline constexpr Long MinCellX = -21, MaxCellX = 21;
inline constexpr Long MinCellY = -18, MaxCellY = 18;
inline constexpr int CellColumns = MaxCellX - MinCellX + 1;  // 43
inline constexpr int CellRows = MaxCellY - MinCellY + 1;     // 37
inline constexpr int RuleCount = 16;
inline constexpr int SurfaceSlots = 11;

using FighterTable = std::array<Fighter, MaxFighters + 1>;

// Occupancy of the hex cells, X varying fastest: 0 free, 1 blocked, 2 a lying fighter.
struct OccupancyGrid {
  std::array<Long, CellColumns * CellRows> cells{};
  static bool contains(Long x, Long y) {
    return x >= MinCellX && x <= MaxCellX && y >= MinCellY && y <= MaxCellY;
  }
  Long& at(Long x, Long y) { return cells[(y - MinCellY) * CellColumns + (x - MinCellX)]; }
  Long at(Long x, Long y) const { return cells[(y - MinCellY) * CellColumns + (x - MinCellX)]; }
};

// The display-mode request of a full-screen start: 640 x 480 pixels at the refresh rate asked
// for, the colour depth left as it is. The window shows the screen scaled to the display while
// it holds; at the end the request names the desktop size measured at start-up again.
struct DisplayModeRequest {
  Long PixelWidth = 640;
  Long PixelHeight = 480;
  Long Frequency = 85;
  bool operator==(const DisplayModeRequest&) const = default;
};

class Game {
 public:
  Game();
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // --- the fighter table (rows 0..1000; row 0 is the template) ---
  FighterTable Fighters{};
  FighterTable PlanBackup{};
  Fighter& F(Long n) {
    assert(n >= 0 && n <= MaxFighters);
    return Fighters[static_cast<std::size_t>(n)];
  }
  const Fighter& F(Long n) const {
    assert(n >= 0 && n <= MaxFighters);
    return Fighters[static_cast<std::size_t>(n)];
  }

  // --- fight state ---
  Long FighterCount = 0;
  Long CurrentFighter = 0;
  bool FightActive = false;
  bool Busy = true;
  Long Surface = Surface::Gym;
  std::array<bool, RuleCount> Rules{};
  std::string FightName;
  Byte FightResult = 0;
  Long ComputerTurns = 0;
  Long SkippedTurns = 0;
  Long HiddenFighter = 0;
  Long Episode = 0;
  Long SelectedFighter = 0;
  bool MoveMode = false;
  Long MoveTargetX = 0;
  Long MoveTargetY = 0;
  bool MoveTargetValid = false;
  Byte ActionMode = 0;
  bool LiveOutput = false;
  Long SpareStones = 0;
  bool ViolationNoted = false;
  Long StatSalt = 0;
  Long AnnouncedFighter = 0;
  // "Конец боя" was pressed while the computer played a fight without a fighter of the
  // player's: the fight stops once the running turn is over.
  bool StopAsked = false;
  // The figures of the running fight and the panel that tells its result.
  FightEnding Ending;

  // --- the battle screen's own values ---
  // The marks that follow the pointer, and the pointer position of the last move above the panel
  // strip (the keys replay a move there after a change of mode).
  PointerMarks Marks;
  float LastPointerX = 0;
  float LastPointerY = 0;
  // The chooser window is up: the battle screen's commands wait for it.
  bool ChooserOpen = false;
  // Per-pixel masks of the sprite frames, filled when the pictures are loaded.
  SpriteMasks Masks;

  // --- start-up options ---
  bool SoundOn = true;
  bool FullScreen = false;
  Long DisplayFrequency = 85;
  bool NoHighlight = true;
  // The desktop size measured at start-up, and the display mode asked of the platform.
  Long ScreenWidthPx = 0;
  Long ScreenHeightPx = 0;
  DisplayModeRequest DisplayMode;

  // --- tables ---
  OccupancyGrid Occupancy;
  std::array<std::array<std::string, 2>, SurfaceSlots> SurfaceNames;
  std::array<Byte, 45> BalanceTable{};

  // --- files ---
  // The game folder: the data tree that came with the program, beside it in the build folder
  // and in its own data folder once installed (core/GameFolders.h). The player's own folder, laid
  // out like the game folder, where the game writes when the game folder cannot be written;
  // empty when the game writes into the game folder. And the folder relative names resolve
  // against (the chooser, the statistics records and the snapshot change it); the game keeps it
  // on the side it writes to.
  std::filesystem::path ProgramFolder;
  std::filesystem::path PlayerFolder;
  std::filesystem::path CurrentFolder;
  // The program's own file name without extension, for the messages that name it.
  std::string ProgramName = "taliveria";
  // The running fight's log name and its open log file.
  std::string FightLogName;
  std::ofstream FightLog;
  // The player has been told that the statistics, or the fight logs, cannot be written; each is
  // told once per run.
  bool statisticsFailureTold = false;
  bool fightLogFailureTold = false;
  // The fight's log and its statistics records go to their files. Only a headless fight whose
  // files nobody reads turns this off: it plays and tells exactly the same, touching no file.
  bool keepsFightFiles = true;
  Settings settings;
  // The player's own choices, kept in the same file (core/Preferences.h).
  Preferences preferences;
  // The first fights' tips are shown: only the program's own windows ask for them.
  bool TipsWanted = false;

  // --- services ---
  Random& random() { return *m_random; }
  double Rnd() { return m_random->Rnd(); }
  void Randomize() { m_random->Randomize(); }
  void setRandom(std::unique_ptr<Random> random) { m_random = std::move(random); }

  // The screen, as each layer sees it: the mechanics of a fight, the message boxes, the battle
  // screen of the turns and the player's commands (from control/ on), the windows around the
  // fights (from situations/ on). Without a screen every part is quiet.
  FightView& view() { return *m_view; }
  Dialogs& dialogs() { return *m_dialogs; }
  TurnScreen& turnScreen();  // control/TurnScreen.cpp
  GameWindows& windows();    // situations/GameWindows.cpp
  // One object answers for every part (the battle screen, the headless runner's silent view, a
  // test's recording view); nullptr leaves the game without a screen.
  template <class View>
  void setView(View* view) {
    assert(view != nullptr);
    m_view = view;
    m_dialogs = view;
    m_turnScreen = view;
    m_windows = view;
  }
  void setView(std::nullptr_t) {
    m_view = &m_quietView;
    m_dialogs = &m_quietDialogs;
    m_turnScreen = nullptr;
    m_windows = nullptr;
  }
  ProtocolSink& protocol() { return *m_protocol; }
  void setProtocol(ProtocolSink* sink) { m_protocol = sink ? sink : &m_nullProtocol; }
  Clock& clock() { return *m_clock; }
  // Who keeps a fight's start and result ("S", "V", "N", "D"): the episode's statistics, which
  // may open the next episode. The fight only decides the result; a game started without a
  // keeper records nothing.
  using ResultKeeper = void (*)(Game& g, const std::string& letter);
  ResultKeeper keepResult = nullptr;
  void setClock(Clock* clock) { m_clock = clock ? clock : &m_systemClock; }

  // A file of the data that came with the program and that the game never writes (pictures,
  // sounds), relative to the game folder with '/' separators.
  std::filesystem::path programPath(const std::string& relative) const {
    return ProgramFolder / relative;
  }

  // The folder the game writes into: the player's folder when there is one, else the game
  // folder.
  const std::filesystem::path& writableFolder() const {
    return PlayerFolder.empty() ? ProgramFolder : PlayerFolder;
  }
  // Where a file of the game tree is written, and where it is read from: the player's copy
  // when there is one, else the game folder's.
  std::filesystem::path writePath(const std::string& relative) const {
    return writableFolder() / relative;
  }
  std::filesystem::path readPath(const std::string& relative) const {
    return readable(ProgramFolder / relative);
  }
  // The places a path may be read from, the player's first: a path inside the player's folder
  // or the game folder stands for one file of the game tree, kept in either. Any other path,
  // and every path of a game without a player's folder, is its only place.
  std::vector<std::filesystem::path> readPlaces(const std::filesystem::path& path) const;
  // The first of the places that exists; the path itself when none does.
  std::filesystem::path readable(const std::filesystem::path& path) const;
  // A folder of the game tree on the side the game writes to, made in the player's folder when
  // it is not there yet (the game folder's own folders are left as they are).
  std::filesystem::path writeFolder(const std::string& relative) const;
  // Makes the folder of the game tree on the side the game writes to, when it is missing. A game
  // folder deleted while the game runs is not made again, nor anything at its old place; the
  // player's folder is, when the folder it lies in is still there. False when the folder is not
  // there afterwards. An empty name stands for the folder the game writes to itself.
  bool makeWriteFolder(const std::string& relative) const;
  // Makes that folder current. Reads there still find the installed files (resolveForReading).
  void enterFolder(const std::string& relative) { CurrentFolder = writeFolder(relative); }

  // A path as the game's file procedures see it: relative names resolve against CurrentFolder.
  // Writes use it as it is; reads look for the file in the player's folder first.
  std::filesystem::path resolve(const std::filesystem::path& name) const {
    return name.is_absolute() ? name : CurrentFolder / name;
  }
  std::filesystem::path resolveForReading(const std::filesystem::path& name) const {
    return readable(resolve(name));
  }

 private:
  std::unique_ptr<Random> m_random;
  QuietFightView m_quietView;
  QuietDialogs m_quietDialogs;
  ProtocolSink m_nullProtocol;
  SystemClock m_systemClock;
  FightView* m_view = &m_quietView;
  Dialogs* m_dialogs = &m_quietDialogs;
  TurnScreen* m_turnScreen = nullptr;
  GameWindows* m_windows = nullptr;
  ProtocolSink* m_protocol = &m_nullProtocol;
  Clock* m_clock = &m_systemClock;
};

}  // namespace tv

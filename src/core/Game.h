#pragma once
// All state of one running game: the fighter table, the fight-state values under their own
// names, the parts that belong to one layer, and the services the rules talk to. Nothing of it
// is global, so tests, benchmarks and the headless runner can hold several games at once.
//
// A value that one layer owns lives in that layer's part (Search, Screen, Options, Tables, Files,
// Log, Records), and a function that needs only a part takes the part, so that its signature
// says what it reads and writes. The fight's own values stay directly in Game, together: the
// fighter table, FighterCount .. Ending and the occupancy grid are read and written by every
// layer from the mechanics to the situation file, the editing commands and the chooser (some
// 1,350 uses besides the 900 of F), so a part of their own would lengthen every one of them
// without narrowing a single signature. The settings and the player's preferences are the one
// settings file's, which every layer reads.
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
#include "core/GameFiles.h"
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

// The fixed tables the fight reads, filled once at start-up: the case forms of the surface names
// (narration) and the balance disturbance levels of the strikes (the fight mechanics).
struct FightTables {
  std::array<std::array<std::string, 2>, SurfaceSlots> SurfaceNames;
  std::array<Byte, 45> BalanceTable{};
};

// The running fight's log: its name and the open file, from the start of a fight to its end.
// The protocol owns it.
struct FightLogFile {
  std::string FightLogName;
  std::ofstream FightLog;
  // The player has been told that the fight logs cannot be written: once per run.
  bool fightLogFailureTold = false;
};

// What the statistics keep between a fight's start record and its result record: the salt of
// the check numbers, drawn at the start, and whether the player has been told that the records
// cannot be written (once per run). The episode statistics own it.
struct StatisticsRecords {
  Long StatSalt = 0;
  bool statisticsFailureTold = false;
};

// What the start-up decided for the whole run: the command line's options (with the player's
// preferences where it said nothing), the desktop size measured at start-up and the display mode
// asked of the platform. Start-up writes them; the preferences window changes sound and full
// screen; the fight reads sound and highlight, the window the display.
struct RunOptions {
  bool SoundOn = true;
  bool FullScreen = false;
  Long DisplayFrequency = 85;
  bool NoHighlight = true;
  Long ScreenWidthPx = 0;
  Long ScreenHeightPx = 0;
  DisplayModeRequest DisplayMode;
};

// What the battle screen keeps for itself between two events: the command values a press acts on,
// the pointer's marks and place, the fighter the pointer last named, whether the chooser is up,
// and the sprite masks that tell which fighter is under a pixel. The player's input, the pointer
// handling and the screen's drawing own it; start-up, the turn flow and the editing commands set
// the command values, and the chooser and the personage editor only make the pointer name its
// fighter again.
struct ScreenState {
  // The fighter the fighter menu and the card act on: the one under the pointer at the last press
  // (outside a fight, the one it rests on; C names the fighter whose turn it is).
  Long SelectedFighter = 0;
  // An editing command waits for the player to press a cell; the cell pressed, once it is, and
  // whether it lies on the field.
  bool MoveMode = false;
  Long MoveTargetX = 0;
  Long MoveTargetY = 0;
  bool MoveTargetValid = false;
  // What a press on the field does in the player's turn: move, examine or strike.
  Byte ActionMode = ActionMode::Move;
  // The marks that follow the pointer, and the pointer position of the last move above the panel
  // strip (the keys replay a move there after a change of mode).
  PointerMarks Marks;
  float LastPointerX = 0;
  float LastPointerY = 0;
  // The fighter whose name the pointer last put into the protocol: it is named once per visit.
  Long AnnouncedFighter = 0;
  // The chooser window is up: the battle screen's commands wait for it.
  bool ChooserOpen = false;
  // Per-pixel masks of the sprite frames, filled when the pictures are loaded.
  SpriteMasks Masks;
};

// The computer opponent's own table: the rows it saves before a simulated action and puts back
// after it, so that its search leaves the fighter table as it found it. Only the plan search
// reads or writes it.
struct SearchState {
  FighterTable PlanBackup{};
};

class Game {
 public:
  Game();
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // --- the fighter table (rows 0..1000; row 0 is the template) ---
  FighterTable Fighters{};
  Fighter& F(Long n) {
    assert(n >= 0 && n <= MaxFighters);
    return Fighters[static_cast<std::size_t>(n)];
  }
  const Fighter& F(Long n) const {
    assert(n >= 0 && n <= MaxFighters);
    return Fighters[static_cast<std::size_t>(n)];
  }

  // --- the computer opponent's search ---
  SearchState Search;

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
  bool LiveOutput = false;
  Long SpareStones = 0;
  bool ViolationNoted = false;
  // "Конец боя" was pressed while the computer played a fight without a fighter of the
  // player's: the fight stops once the running turn is over.
  bool StopAsked = false;
  // The figures of the running fight and the panel that tells its result.
  FightEnding Ending;

  // --- the battle screen's own values ---
  ScreenState Screen;

  // --- start-up options ---
  RunOptions Options;

  // --- tables ---
  OccupancyGrid Occupancy;
  FightTables Tables;

  // --- files ---
  GameFiles Files;
  FightLogFile Log;
  StatisticsRecords Records;

  // --- settings ---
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

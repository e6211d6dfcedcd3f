#pragma once
// The battle screen as the turns and the player's commands drive it: the fighters' images coming
// and going, the panel of the fighter whose turn it is, the controls of a running fight, the
// marks that follow the pointer, the menus and windows the player opens from the field, and the
// panel of a decided fight. It sits here, under the battle layer that runs the turns, because
// the player's commands (control/PlayerInput.h) already open its menus. The mechanics of a
// fight see only core/FightView.h; the windows of the situations, situations/GameWindows.h.
#include <array>
#include <string>

#include "core/FightEnding.h"
#include "core/PointerMarks.h"
#include "core/Types.h"

namespace tv {

// The check marks of the fighter menu when it pops up.
struct FighterMenuChecks {
  bool teamA = false;
  bool teamB = false;
  bool human = false;
  bool computer = false;
  bool operator==(const FighterMenuChecks&) const = default;
};

class TurnScreen {
 public:
  virtual ~TurnScreen() = default;

  // --- fighters on the field ---
  // Sprite lifecycle of a situation read.
  virtual void DestroyCritter(Long n) = 0;
  virtual void CreateCritter(Long n) = 0;
  virtual void SetCritterVisible(Long n, bool visible) = 0;
  // A thin frame around the lower image of fighter n while its turn begins.
  virtual void SetCritterHighlight(Long n, bool on) = 0;
  // The rage cloud, centred above fighter n's upper image, its bottom at the image's vertical
  // middle; and whether a cloud (this one or the mechanics') is up.
  virtual void ShowCloudOverFighter(const std::string& text, Long n) = 0;
  virtual bool CloudVisible() const = 0;

  // --- panel and controls ---
  // UpdatePicture1 plus the name, hits and speed labels of the current fighter.
  virtual void UpdatePicture1() = 0;
  virtual void SetShapeOD() = 0;
  // The labels beside the panel: name, Int(Hits), Int(Velocity) of the fighter whose turn begins.
  virtual void ShowTurnFighter(Long n) = 0;
  // Captions, surface list and the cover of the hits display for a running or stopped fight.
  virtual void SetFightControls(bool fightActive) = 0;
  // Enable or disable the start/stop and end-of-turn buttons while the computer acts.
  virtual void SetTurnButtonsEnabled(bool enabled) = 0;
  // Enable or disable the start/stop button alone: a fight of computer fighters only can be
  // stopped while they act.
  virtual void SetStopEnabled(bool enabled) = 0;
  // The surface list selected surface s: background picture and the caption of blow type 3.
  virtual void SurfaceShown(Long surface) = 0;
  // The battle screen's background becomes this picture (full path); false if it failed.
  virtual bool SetBackground(const std::string& path) = 0;
  // The pointer marks and the form's pointer changed (g.Screen.Marks).
  virtual void ShowPointerMarks(const PointerMarks& marks) = 0;
  // The start-up splash with its progress bar covers the window while true.
  virtual void SetSplashVisible(bool visible) = 0;
  // A picture needed to play is missing: tell the player and end the program.
  virtual void FatalError(const std::string& text) = 0;

  // --- menus and windows opened from the field ---
  // Pop up the fighter menu for SelectedFighter; its commands run when chosen.
  virtual void PopupFighterMenu(const FighterMenuChecks& checks) = 0;
  // Pop up the main menu; the four rule items show these check marks and are disabled.
  virtual void PopupMainMenu(const std::array<bool, 4>& rules) = 0;
  // Show the personage editor for SelectedFighter modally; as the read-only card when `card`.
  virtual void ShowPersonageEditor(bool card) = 0;
  // The help and information box; the display-mode hint.
  virtual void ShowHelp() = 0;
  virtual void ShowDisplayModeHint() = 0;
  // One step of a modal wait for a flag that an event handler changes (a command waiting for a
  // click on a cell): blocks until window events have been handled. Only battle/Waiting.h loops
  // on it.
  virtual void WaitForEvents() = 0;

  // --- the end of a fight and what follows ---
  // The panel over the field that tells a decided fight; its buttons come back to the rules.
  virtual void ShowFightResult(const ResultPanel& panel) = 0;
  virtual void HideFightResult() = 0;
  // A fight has stopped: open the situation chooser once control is back in the event loop.
  virtual void RequestChooser() = 0;
  // Load the episode of the last fight again, without the chooser, from the event loop.
  virtual void RequestEpisodeAgain() = 0;
  // Write a snapshot of the running fight into its archive (after a player's turn, at a stop).
  virtual void SnapshotFight() = 0;
  // Asked before each further computer turn of a series; false stops the fight there (the
  // headless runner's turn limit). The battle screen always goes on.
  virtual bool KeepFighting() = 0;
};

// No screen: nothing is drawn or opened, a background never loads, and the computer plays on.
class QuietTurnScreen : public TurnScreen {
 public:
  void DestroyCritter(Long) override {}
  void CreateCritter(Long) override {}
  void SetCritterVisible(Long, bool) override {}
  void SetCritterHighlight(Long, bool) override {}
  void ShowCloudOverFighter(const std::string&, Long) override {}
  bool CloudVisible() const override { return false; }
  void UpdatePicture1() override {}
  void SetShapeOD() override {}
  void ShowTurnFighter(Long) override {}
  void SetFightControls(bool) override {}
  void SetTurnButtonsEnabled(bool) override {}
  void SetStopEnabled(bool) override {}
  void SurfaceShown(Long) override {}
  bool SetBackground(const std::string&) override { return false; }
  void ShowPointerMarks(const PointerMarks&) override {}
  void SetSplashVisible(bool) override {}
  void FatalError(const std::string&) override {}
  void PopupFighterMenu(const FighterMenuChecks&) override {}
  void PopupMainMenu(const std::array<bool, 4>&) override {}
  void ShowPersonageEditor(bool) override {}
  void ShowHelp() override {}
  void ShowDisplayModeHint() override {}
  void WaitForEvents() override {}
  void ShowFightResult(const ResultPanel&) override {}
  void HideFightResult() override {}
  void RequestChooser() override {}
  void RequestEpisodeAgain() override {}
  void SnapshotFight() override {}
  bool KeepFighting() override { return true; }
};

}  // namespace tv

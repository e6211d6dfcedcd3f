#pragma once
// What the rules ask of the screen and the speakers. The battle screen implements it; the
// headless runner and the tests use views that draw nothing and never wait. The rules call it
// only for a real action (show True) and, for sounds, only while LiveOutput and SoundOn hold.
#include <array>
#include <string>

#include "core/FightEnding.h"
#include "core/PointerMarks.h"
#include "core/Types.h"

namespace tv {

enum class MessageIcon { None, Information, Exclamation, Error, Question };

// The check marks of the fighter menu when it pops up.
struct FighterMenuChecks {
  bool teamA = false;
  bool teamB = false;
  bool human = false;
  bool computer = false;
  bool operator==(const FighterMenuChecks&) const = default;
};

// What a caller hands the chooser window and what it hands back.
struct ChooserRequest {
  std::string FileMask;  // "*.bxs", "*.bxp"
  std::string FilePath;  // the folder to work in (a full path)
  std::string FileName;  // the name to preselect
  bool SaveLoad = false;  // true when the caller saves
};
struct ChooserResult {
  bool OKCancel = false;  // the player confirmed a choice
  std::string FileName;   // the chosen name, without extension
};

class FightView {
 public:
  virtual ~FightView() = default;

  // --- fighters on the field ---
  // Redraw fighter n at its cell with the frame of its sex, dress, status and facing.
  virtual void UpdateCritter(Long /*n*/) {}
  // Draw fighter n displaced from its cell towards a direction by a fraction of a step.
  virtual void UpdateCritterEx(Long /*n*/, Long /*direction*/, double /*fraction*/) {}
  // Put fighter n's upper image with its top-left at the pixel; the lower one 48 pixels below.
  virtual void PlaceCritter(Long /*n*/, Long /*left*/, Long /*top*/) {}
  // Restack all fighter images and marks.
  virtual void ZOrders() {}
  // Sprite lifecycle of a situation read.
  virtual void DestroyCritter(Long /*n*/) {}
  virtual void CreateCritter(Long /*n*/) {}
  virtual void SetCritterVisible(Long /*n*/, bool /*visible*/) {}
  // A thin frame around the lower image of fighter n while its turn begins.
  virtual void SetCritterHighlight(Long /*n*/, bool /*on*/) {}

  // --- pacing ---
  // Block for ms milliseconds while pending window events keep running.
  virtual void Wait(Long /*ms*/) {}
  // Let pending window events run once.
  virtual void DoEvents() {}
  // Block until window events have been handled: one step of a modal wait for a flag that an
  // event handler changes (a command waiting for a click on a cell).
  virtual void WaitForEvents() {}
  // Play a WAV file to its end (a full path).
  virtual void PlaySound(const std::string& /*path*/) {}

  // --- the cloud label ("Дисквалификация", the rage cloud) ---
  virtual void ShowCloudAt(const std::string& /*text*/, Long /*left*/, Long /*top*/) {}
  // Centred above fighter n's upper image, its bottom at the image's vertical middle.
  virtual void ShowCloudOverFighter(const std::string& /*text*/, Long /*n*/) {}
  virtual void HideCloud() {}
  virtual bool CloudVisible() const { return false; }

  // --- panel and controls ---
  // UpdatePicture1 plus the name, hits and speed labels of the current fighter.
  virtual void UpdatePicture1() {}
  virtual void SetShapeOD() {}
  // The labels beside the panel: name, Int(Hits), Int(Velocity) of the fighter whose turn begins.
  virtual void ShowTurnFighter(Long /*n*/) {}
  // Captions, surface list and the cover of the hits display for a running or stopped fight.
  virtual void SetFightControls(bool /*fightActive*/) {}
  // Enable or disable the start/stop and end-of-turn buttons while the computer acts.
  virtual void SetTurnButtonsEnabled(bool /*enabled*/) {}
  // Enable or disable the start/stop button alone: a fight of computer fighters only can be
  // stopped while they act.
  virtual void SetStopEnabled(bool /*enabled*/) {}
  // The surface list selected surface s: background picture and the caption of blow type 3.
  virtual void SurfaceShown(Long /*surface*/) {}
  // The battle screen's background becomes this picture (full path); false if it failed.
  virtual bool SetBackground(const std::string& /*path*/) { return false; }

  // The pointer marks and the form's pointer changed (g.Marks).
  virtual void ShowPointerMarks(const PointerMarks& /*marks*/) {}
  // The start-up splash with its progress bar covers the window while true.
  virtual void SetSplashVisible(bool /*visible*/) {}
  // A tip of the first fights over the field, with "Понятно" and "Больше не подсказывать"; false
  // when none could be shown now (another tip is still up, or the view shows no tips).
  virtual bool ShowTip(const std::string& /*title*/, const std::string& /*text*/) { return false; }
  // A picture needed to play is missing: tell the player and end the program.
  virtual void FatalError(const std::string& /*text*/) {}

  // --- menus and the other windows ---
  // Pop up the fighter menu for SelectedFighter; its commands run when chosen.
  virtual void PopupFighterMenu(const FighterMenuChecks& /*checks*/) {}
  // Pop up the main menu; the four rule items show these check marks and are disabled.
  virtual void PopupMainMenu(const std::array<bool, 4>& /*rules*/) {}
  // Show the personage editor for SelectedFighter modally; as the read-only card when `card`.
  virtual void ShowPersonageEditor(bool /*card*/) {}
  // The help and information box; the display-mode hint.
  virtual void ShowHelp() {}
  virtual void ShowDisplayModeHint() {}
  // The settings window (from the main menu or the chooser), modal.
  virtual void ShowSettings() {}
  // The player's settings changed (the settings window, F11): the window, its zoom and the
  // volumes follow them, and they are kept for the next run.
  virtual void PreferencesChanged() {}

  // --- dialogs and the flow of the game ---
  virtual void ShowMessage(const std::string& /*text*/, const std::string& /*title*/,
                           MessageIcon /*icon*/) {}
  virtual bool AskYesNo(const std::string& /*text*/, const std::string& /*title*/,
                        MessageIcon /*icon*/) {
    return false;
  }
  // A message box with OK and Cancel, or OK alone; true for OK.
  virtual bool AskOkCancel(const std::string& /*text*/, const std::string& /*title*/,
                           MessageIcon /*icon*/, bool /*okOnly*/) {
    return true;
  }
  // The first box of an intro the player has read to the end before: OK, "Пропустить" (the rest
  // of the intro) and Cancel, or OK and "Пропустить" alone when okOnly.
  enum class IntroAnswer { Ok, Skip, Cancel };
  virtual IntroAnswer AskOkSkipCancel(const std::string& text, const std::string& title,
                                      MessageIcon icon, bool okOnly) {
    return AskOkCancel(text, title, icon, okOnly) ? IntroAnswer::Ok : IntroAnswer::Cancel;
  }
  // Open a link or address with the system's handler; false when nothing opened it.
  virtual bool OpenUrl(const std::string& /*url*/) { return false; }
  // The chooser window, modal: returns once the player has closed it.
  virtual ChooserResult RunChooser(const ChooserRequest& /*request*/) { return {}; }
  // Music of an episode's intro: whether any can play, and playing a MIDI file in the background.
  virtual bool MusicAvailable() { return false; }
  virtual void PlayMusic(const std::string& /*path*/) {}
  virtual void StopMusic() {}
  // A fight has stopped: open the situation chooser once control is back in the event loop.
  virtual void RequestChooser() {}
  // Load the episode of the last fight again, without the chooser, from the event loop.
  virtual void RequestEpisodeAgain() {}
  // The panel over the field that tells a decided fight; its buttons come back to the rules.
  virtual void ShowFightResult(const ResultPanel& /*panel*/) {}
  virtual void HideFightResult() {}
  // Write a snapshot of the running fight into its archive (after a player's turn, at a stop).
  virtual void SnapshotFight() {}
  // Asked before each further computer turn of a series; false stops the fight there (the
  // headless runner's turn limit). The battle screen always goes on.
  virtual bool KeepFighting() { return true; }
};

}  // namespace tv

#pragma once
// A view and a protocol sink that write down every call, so tests can compare the exact frames,
// waits, sounds and lines of an action.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "control/TurnScreen.h"
#include "core/Dialogs.h"
#include "core/FightView.h"
#include "core/ProtocolSink.h"
#include "situations/GameWindows.h"

namespace tv::test {

class RecordingProtocol : public ProtocolSink {
 public:
  void AppendLine(const std::string& utf8) override { lines.push_back(utf8); }
  // Hints are kept apart, so the recorded story of a fight stays what the log gets.
  void AppendHint(const std::string& utf8) override { hints.push_back(utf8); }
  void Clear() override {
    lines.clear();
    hints.clear();
  }
  std::vector<std::string> lines;
  std::vector<std::string> hints;
};

// The whole screen; each call becomes one text such as "Wait 142" or "UpdateCritterEx 1 0 0.25".
class RecordingView : public FightView, public Dialogs, public TurnScreen, public GameWindows {
 public:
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
  void PlaySound(const std::string& path) override;
  void ShowCloudAt(const std::string& text, Long left, Long top) override;
  void ShowCloudOverFighter(const std::string& text, Long n) override;
  void HideCloud() override;
  bool CloudVisible() const override { return cloudVisible; }
  void UpdatePicture1() override;
  void SetShapeOD() override;
  void ShowTurnFighter(Long n) override;
  void SetFightControls(bool fightActive) override;
  void SetTurnButtonsEnabled(bool enabled) override;
  // Kept in stopEnabled, not written into calls, so the recorded sequences stay as they are.
  void SetStopEnabled(bool enabled) override { stopEnabled = enabled; }
  void SurfaceShown(Long surface) override;
  bool SetBackground(const std::string& path) override;
  void ShowMessage(const std::string& text, const std::string& title, MessageIcon icon) override;
  bool AskYesNo(const std::string& text, const std::string& title, MessageIcon icon) override;
  bool AskOkCancel(const std::string& text, const std::string& title, MessageIcon icon,
                   bool okOnly) override;
  IntroAnswer AskOkSkipCancel(const std::string& text, const std::string& title, MessageIcon icon,
                              bool okOnly) override;
  bool OpenUrl(const std::string& url) override;
  ChooserResult RunChooser(const ChooserRequest& request) override;
  bool MusicAvailable() override { return musicAvailable; }
  void PlayMusic(const std::string& path) override;
  void StopMusic() override;
  void WaitForEvents() override;
  void ShowPointerMarks(const PointerMarks& marks) override;
  void SetSplashVisible(bool visible) override;
  void FatalError(const std::string& text) override;
  void PopupFighterMenu(const FighterMenuChecks& checks) override;
  void PopupMainMenu(const std::array<bool, 4>& rules) override;
  void ShowPersonageEditor(bool card) override;
  void ShowHelp() override;
  bool ShowTip(const std::string& title, const std::string& text) override;
  void ShowDisplayModeHint() override;
  void ShowSettings() override;
  void PreferencesChanged() override;
  void RequestChooser() override;
  void RequestEpisodeAgain() override;
  // "ShowFightResult <title>", with " compact" for the strip; the panel is kept.
  void ShowFightResult(const ResultPanel& panel) override;
  void HideFightResult() override;
  void SnapshotFight() override;
  // Counts down the computer turns it allows; a negative value allows any number. Not written
  // into calls, so the recorded sequences of actions stay as they are.
  bool KeepFighting() override {
    if (turnsAllowed < 0) return true;
    if (turnsAllowed == 0) return false;
    --turnsAllowed;
    return true;
  }

  // Calls whose text starts with the prefix, in order.
  std::vector<std::string> callsStartingWith(const std::string& prefix) const;

  std::vector<std::string> calls;
  bool cloudVisible = false;
  // Answers to the questions, taken from the front; when a queue is empty the fixed answer holds.
  bool answerYes = false;
  std::deque<bool> yesNoAnswers;
  std::deque<bool> okCancelAnswers;          // default OK
  std::deque<IntroAnswer> introAnswers;      // default OK
  std::deque<ChooserResult> chooserResults;  // default: the player left without a choice
  // When set, answers every RunChooser instead of the queue (a test playing the chooser).
  std::function<ChooserResult(const ChooserRequest&)> onRunChooser;
  bool urlOpens = false;
  bool tipShows = true;  // false stands for a tip still up on the screen
  bool musicAvailable = true;
  // Runs at every WaitForEvents, standing for the window events of a modal wait (a click that
  // ends it); a wait with nothing to end it fails the test instead of hanging.
  std::function<void()> onWaitForEvents;
  PointerMarks lastMarks;
  ResultPanel shownPanel;
  bool panelVisible = false;
  bool backgroundLoads = true;
  bool stopEnabled = false;
  long turnsAllowed = -1;
};

}  // namespace tv::test

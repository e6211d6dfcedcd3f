/*
 * Takes the place of the game's windows in tests: nothing is drawn, played or asked, and each call
 * the game makes is appended to `calls` as one line of text, the method's name first. Questions
 * are answered from queues that the test fills beforehand, with a default once a queue is empty,
 * and two calls can be handed to a callback. Clouds, pointer marks and the result panel also leave
 * their latest state in fields. Tests compare these lines literally, so changing a format here
 * breaks their expectations.
 */
#include "support/Recording.h"

#include <sstream>
#include <stdexcept>

namespace tv::test {

namespace {

// Puts one space between the parts. An empty part after the first still gets its space, so an
// empty cloud text at 5, 7 gives "ShowCloudAt", two spaces, then "5 7".
std::string join(std::initializer_list<std::string> parts) {
  std::string out;
  for (const auto& p : parts) {
    if (!out.empty()) out += ' ';
    out += p;
  }
  return out;
}

std::string num(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

std::string num(Long v) {
  return std::to_string(v);
}

const char* iconName(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::None:
      return "none";
    case MessageIcon::Information:
      return "information";
    case MessageIcon::Exclamation:
      return "exclamation";
    case MessageIcon::Error:
      return "error";
    case MessageIcon::Question:
      return "question";
  }
  // Reached only by a value outside the enumerators above.
  return "?";
}

}  // namespace

void RecordingView::UpdateCritter(Long n) {
  calls.push_back(join({"UpdateCritter", num(n)}));
}
void RecordingView::UpdateCritterEx(Long n, Long direction, double fraction) {
  calls.push_back(join({"UpdateCritterEx", num(n), num(direction), num(fraction)}));
}
void RecordingView::PlaceCritter(Long n, Long left, Long top) {
  calls.push_back(join({"PlaceCritter", num(n), num(left), num(top)}));
}
void RecordingView::ZOrders() {
  calls.push_back("ZOrders");
}
void RecordingView::DestroyCritter(Long n) {
  calls.push_back(join({"DestroyCritter", num(n)}));
}
void RecordingView::CreateCritter(Long n) {
  calls.push_back(join({"CreateCritter", num(n)}));
}
void RecordingView::SetCritterVisible(Long n, bool visible) {
  calls.push_back(join({"SetCritterVisible", num(n), visible ? "1" : "0"}));
}
void RecordingView::SetCritterHighlight(Long n, bool on) {
  calls.push_back(join({"SetCritterHighlight", num(n), on ? "1" : "0"}));
}
void RecordingView::Wait(Long ms) {
  calls.push_back(join({"Wait", num(ms)}));
}
void RecordingView::DoEvents() {
  calls.push_back("DoEvents");
}
void RecordingView::PlaySound(const std::string& path) {
  // StagedGame::sounds() cuts this exact prefix and the program folder off the line, so the two
  // must change together.
  calls.push_back("PlaySound " + path);
}
void RecordingView::ShowCloudAt(const std::string& text, Long left, Long top) {
  // The flag follows the latest cloud call, so a test can ask whether a cloud is up without
  // replaying the list; HideCloud clears it.
  cloudVisible = true;
  calls.push_back(join({"ShowCloudAt", text, num(left), num(top)}));
}
void RecordingView::ShowCloudOverFighter(const std::string& text, Long n) {
  cloudVisible = true;
  calls.push_back(join({"ShowCloudOverFighter", text, num(n)}));
}
void RecordingView::HideCloud() {
  cloudVisible = false;
  calls.push_back("HideCloud");
}
void RecordingView::UpdatePicture1() {
  calls.push_back("UpdatePicture1");
}
void RecordingView::SetShapeOD() {
  calls.push_back("SetShapeOD");
}
void RecordingView::ShowTurnFighter(Long n) {
  calls.push_back(join({"ShowTurnFighter", num(n)}));
}
void RecordingView::SetFightControls(bool fightActive) {
  calls.push_back(join({"SetFightControls", fightActive ? "1" : "0"}));
}
void RecordingView::SetTurnButtonsEnabled(bool enabled) {
  calls.push_back(join({"SetTurnButtonsEnabled", enabled ? "1" : "0"}));
}
void RecordingView::SurfaceShown(Long surface) {
  calls.push_back(join({"SurfaceShown", num(surface)}));
}
bool RecordingView::SetBackground(const std::string& path) {
  // The attempt is recorded before the answer, so a load that the test makes fail through
  // backgroundLoads still appears in the list.
  calls.push_back("SetBackground " + path);
  return backgroundLoads;
}
void RecordingView::ShowMessage(const std::string& text, const std::string& title,
                                MessageIcon icon) {
  // The title stands in brackets, then the icon's name, then the text, as in "ShowMessage [Title]
  // error Text".
  calls.push_back("ShowMessage [" + title + "] " + iconName(icon) + " " + text);
}
bool RecordingView::AskYesNo(const std::string& text, const std::string& title, MessageIcon icon) {
  calls.push_back("AskYesNo [" + title + "] " + iconName(icon) + " " + text);
  // Queued answers are used up front first; after that answerYes replies to every further
  // question.
  if (yesNoAnswers.empty()) return answerYes;
  const bool answer = yesNoAnswers.front();
  yesNoAnswers.pop_front();
  return answer;
}
bool RecordingView::AskOkCancel(const std::string& text, const std::string& title, MessageIcon icon,
                                bool okOnly) {
  // The recorded name tells the two forms apart: "AskOk" when there is only an OK button,
  // "AskOkCancel" otherwise. With no answer queued the reply is true.
  calls.push_back(std::string(okOnly ? "AskOk [" : "AskOkCancel [") + title + "] " +
                  iconName(icon) + " " + text);
  if (okCancelAnswers.empty()) return true;
  const bool answer = okCancelAnswers.front();
  okCancelAnswers.pop_front();
  return answer;
}
GameWindows::IntroAnswer RecordingView::AskOkSkipCancel(const std::string& text,
                                                        const std::string& title, MessageIcon icon,
                                                        bool okOnly) {
  calls.push_back(std::string(okOnly ? "AskOkSkip [" : "AskOkSkipCancel [") + title + "] " +
                  iconName(icon) + " " + text);
  if (introAnswers.empty()) return IntroAnswer::Ok;
  const IntroAnswer answer = introAnswers.front();
  introAnswers.pop_front();
  return answer;
}
bool RecordingView::OpenUrl(const std::string& url) {
  calls.push_back("OpenUrl " + url);
  return urlOpens;
}
ChooserResult RecordingView::RunChooser(const ChooserRequest& request) {
  // The brackets keep an empty file name visible as "[]".
  calls.push_back(join({"RunChooser", request.FileMask, request.FilePath,
                        "[" + request.FileName + "]", request.SaveLoad ? "save" : "load"}));
  // The callback takes precedence, and queued results stay untouched while it is set. With
  // neither, a value-initialised result is returned.
  if (onRunChooser) return onRunChooser(request);
  if (chooserResults.empty()) return {};
  ChooserResult result = chooserResults.front();
  chooserResults.pop_front();
  return result;
}
void RecordingView::PlayMusic(const std::string& path) {
  calls.push_back("PlayMusic " + path);
}
void RecordingView::StopMusic() {
  calls.push_back("StopMusic");
}
void RecordingView::WaitForEvents() {
  calls.push_back("WaitForEvents");
  // With no callback nothing could end the wait, and a caller looping until its window closes
  // would spin forever. The exception turns that into a failed test.
  if (!onWaitForEvents) throw std::logic_error("RecordingView: a modal wait that nothing ends");
  onWaitForEvents();
}
void RecordingView::ShowPointerMarks(const PointerMarks& marks) {
  // The marks are not part of the recorded line, so a test reads them from here; only the latest
  // set is kept.
  lastMarks = marks;
  calls.push_back("ShowPointerMarks");
}
void RecordingView::SetSplashVisible(bool visible) {
  calls.push_back(join({"SetSplashVisible", visible ? "1" : "0"}));
}
void RecordingView::FatalError(const std::string& text) {
  calls.push_back("FatalError " + text);
}
void RecordingView::PopupFighterMenu(const FighterMenuChecks& checks) {
  // Each mark has a fixed place with "-" where it is off: team A under human control gives
  // "PopupFighterMenu A - H -".
  calls.push_back(join({"PopupFighterMenu", checks.teamA ? "A" : "-", checks.teamB ? "B" : "-",
                        checks.human ? "H" : "-", checks.computer ? "C" : "-"}));
}
void RecordingView::PopupMainMenu(const std::array<bool, 4>& rules) {
  std::string marks;
  // One digit for each rule in array order, so true, false, true, false becomes "1010".
  for (bool r : rules) marks += r ? '1' : '0';
  calls.push_back("PopupMainMenu " + marks);
}
void RecordingView::ShowPersonageEditor(bool card) {
  calls.push_back(card ? "ShowPersonageEditor card" : "ShowPersonageEditor edit");
}
void RecordingView::ShowHelp() {
  calls.push_back("ShowHelp");
}
// Only the title is recorded; the tip's text is ignored, so rewording it changes no expected line.
bool RecordingView::ShowTip(const std::string& title, const std::string&) {
  calls.push_back("ShowTip " + title);
  return tipShows;
}
void RecordingView::ShowDisplayModeHint() {
  calls.push_back("ShowDisplayModeHint");
}
void RecordingView::ShowSettings() {
  calls.push_back("ShowSettings");
}
void RecordingView::PreferencesChanged() {
  calls.push_back("PreferencesChanged");
}
void RecordingView::RequestChooser() {
  calls.push_back("RequestChooser");
}
void RecordingView::RequestEpisodeAgain() {
  calls.push_back("RequestEpisodeAgain");
}
void RecordingView::ShowFightResult(const ResultPanel& panel) {
  calls.push_back("ShowFightResult " + panel.title + (panel.compact ? " compact" : ""));
  // A copy is kept for tests to inspect. HideFightResult lowers only the flag, so the last panel
  // can still be read after it has closed.
  shownPanel = panel;
  panelVisible = true;
}
void RecordingView::HideFightResult() {
  calls.push_back("HideFightResult");
  panelVisible = false;
}
void RecordingView::SnapshotFight() {
  calls.push_back("SnapshotFight");
}

std::vector<std::string> RecordingView::callsStartingWith(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& c : calls) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Longer names match too: "UpdateCritter" also finds the UpdateCritterEx lines, while a
    // trailing space in the prefix leaves them out.
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  }
  return out;
}

}  // namespace tv::test

#include "situations/LoadSituation.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "battle/FightFlow.h"
#include "control/TurnScreen.h"
#include "core/Cp1251.h"
#include "core/EpisodeStory.h"
#include "core/EpisodeTables.h"
#include "core/Preferences.h"
#include "fight/FightResult.h"
#include "situations/Chooser.h"
#include "situations/Contact.h"
#include "situations/EpisodeArrangements.h"
#include "situations/EpisodeUnlock.h"
#include "situations/GameWindows.h"
#include "situations/HelpText.h"
#include "situations/PreferencesFile.h"
#include "situations/SituationFile.h"

namespace tv {

namespace {

bool isRegularFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool knownEpisode(Long episode) {
  return episode >= 0 && episode < EpisodeCount;
}

std::string episodeTitle(Long episode) {
  return knownEpisode(episode) ? std::string(EpisodeTitles[static_cast<std::size_t>(episode)])
                               : std::string();
}

// One box of the intro. Its first box offers to skip the rest once the player has read the
// whole intro before.
GameWindows::IntroAnswer askIntroPart(Game& g, const std::string& part, const std::string& title,
                                      bool offerSkip) {
  const bool okOnly = g.FighterCount == 0;
  if (offerSkip) return g.windows().AskOkSkipCancel(part, title, MessageIcon::Information, okOnly);
  return g.dialogs().AskOkCancel(part, title, MessageIcon::Information, okOnly)
             ? GameWindows::IntroAnswer::Ok
             : GameWindows::IntroAnswer::Cancel;
}

// The episode's intro has now been read to the end: remembered for the player.
void rememberIntroRead(Game& g) {
  std::vector<std::string>& read = g.preferences.IntrosRead;
  if (Contains(read, g.FightName)) return;
  read.push_back(g.FightName);
  SavePreferences(g);
}

// The intro boxes with the music; false when the player cancelled one.
bool showIntro(Game& g, const std::string& text, const std::filesystem::path& situations) {
  using Answer = GameWindows::IntroAnswer;
  GameWindows& windows = g.windows();
  g.Busy = true;
  const std::string music =
      g.Files.readable(situations / (std::to_string(g.Episode + 1) + ".mid")).string();
  const std::size_t musicPart = StoryOf(g.Episode).musicFromSecondBox ? 1 : 0;
  const std::string title = episodeTitle(g.Episode);
  const bool readBefore = Contains(g.preferences.IntrosRead, g.FightName);
  bool playing = false;
  Answer last = Answer::Ok;
  const std::vector<std::string> parts = IntroParts(text);
  for (std::size_t k = 0; k < parts.size() && last == Answer::Ok; ++k) {
    if (k == musicPart && g.preferences.MusicOn && isRegularFile(music) &&
        windows.MusicAvailable()) {
      windows.PlayMusic(music);
      playing = true;
    }
    last = askIntroPart(g, parts[k], title, readBefore && k == 0);
  }
  if (playing) windows.StopMusic();
  g.Busy = false;
  if (last == Answer::Ok) rememberIntroRead(g);
  return last != Answer::Cancel;
}

// An untouched start: no fighter on the field has been hurt and the fight is not running (a
// snapshot of a running fight saved over an episode file is shown, never started). Counts the
// fighters on the field.
bool freshSituation(const Game& g, Long& onField) {
  bool fresh = !g.FightActive;
  onField = 0;
  for (Long n = 1; n <= g.FighterCount; ++n) {
    const Fighter& f = g.F(n);
    if (!isTrue(f.OnField)) continue;
    ++onField;
    if (f.Hits != static_cast<double>(f.BaseHits)) fresh = false;
  }
  return fresh;
}

void askAfterTheLastEpisode(Game& g) {
  Dialogs& dialogs = g.dialogs();
  const std::string title = episodeTitle(g.Episode);
  if (dialogs.AskYesNo(NewsQuestion, title, MessageIcon::Question)) {
    ContactDeveloper(g, NewsSubscriptionText(g));
  }
  if (dialogs.AskYesNo(VideoQuestion(g), title, MessageIcon::Question)) {
    if (!g.windows().OpenUrl(g.settings.VideoAddress)) {
      dialogs.ShowMessage(g.settings.VideoAddress, "", MessageIcon::Information);
    }
  }
}

}  // namespace

IntroRead ReadIntro(const std::filesystem::path& path) {
  IntroRead read;
  const FileBytes file = ReadOutsideFile(path, IntroFileLimit);
  read.refusal = file.refusal;
  const std::string& bytes = file.bytes;
  // A line ends at CR LF, a lone CR or a lone LF; the last line needs no end.
  std::string text;
  text.reserve(bytes.size() + 2);
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      text.append(bytes, start);
      text += "\r\n";
      break;
    }
    text.append(bytes, start, end - start);
    text += "\r\n";
    start = end + 1;
    if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
  }
  read.text = Cp1251ToUtf8(text);
  return read;
}

std::string ReadIntroText(const std::filesystem::path& path) {
  return ReadIntro(path).text;
}

std::vector<std::string> IntroParts(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t amp = text.find('&'); amp != std::string::npos; amp = text.find('&', start)) {
    parts.push_back(text.substr(start, amp - start));
    start = amp + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::string VideoQuestion(const Game& g) {
  return "Показать видеоролик \"" + g.settings.VideoTitle + "\", вдохновивший на создание игры?";
}

namespace {

// Everything of the load command after the choice of the episode whose identifier is `id` (its
// index is in g.Episode), from the situations folder made current.
LoadOutcome loadEpisode(Game& g, const std::string& id) {
  const std::filesystem::path situations = g.Files.CurrentFolder;
  const std::string situationName = id + ".bxs";
  FileRefusal refusal = FileRefusal::None;
  if (!ReadSituation(g, situationName, &refusal)) {
    std::string text = LoadFailedText;
    // A file that was not even read says why; a damaged one is told as the text alone.
    if (refusal != FileRefusal::None) {
      text += "\n\n" + std::string(SituationsFolderName) + "/" + situationName + " — " +
              RefusalText(refusal) + ".";
    }
    g.dialogs().ShowMessage(text, GameTitle, MessageIcon::Error);
    return LoadOutcome::ReadFailed;
  }
  g.FightName = id;
  g.FightResult = FightResult::None;
  g.HiddenFighter = 0;
  g.SkippedTurns = 0;

  // From here on a missing piece (picture, text, music) is skipped and the load goes on.
  const std::filesystem::path background = g.Files.resolveForReading(g.FightName + ".bmp");
  if (isRegularFile(background)) g.turnScreen().SetBackground(background.string());
  g.SpareStones = 0;
  g.ViolationNoted = false;

  bool properStart = true;
  const std::string introName = g.FightName + ".txt";
  const IntroRead read = ReadIntro(g.Files.resolveForReading(introName));
  if (read.refusal != FileRefusal::None && read.refusal != FileRefusal::Missing) {
    g.dialogs().ShowMessage("Вступление эпизода не показано: " + std::string(SituationsFolderName) +
                                "/" + introName + " — " +
                                RefusalText(read.refusal, IntroFileLimit) + ".",
                            episodeTitle(g.Episode), MessageIcon::Exclamation);
  }
  const std::string& intro = read.text;
  if (!intro.empty() && !showIntro(g, intro, situations)) properStart = false;

  Long onField = 0;
  if (!freshSituation(g, onField)) properStart = false;
  if (StoryOf(g.Episode).storyEnd) askAfterTheLastEpisode(g);
  const bool countMatches =
      knownEpisode(g.Episode) && onField == EpisodeNumbers[static_cast<std::size_t>(g.Episode)];
  if (!countMatches || g.FighterCount == 0 || !properStart) return LoadOutcome::Reoffer;

  ApplyEpisodeArrangements(g);
  // The start is recorded before the fight starts: a fight of computer fighters alone may end
  // within the start, and its result must follow its own start, with its own salt.
  RecordResult(g, "S");
  StartStopToggle(g);
  return LoadOutcome::Started;
}

}  // namespace

LoadOutcome mnLoad_Click(Game& g) {
  g.Files.enterFolder(SituationsFolderName);
  ChooserRequest request;
  request.FileMask = SituationMask;
  request.FilePath = g.Files.CurrentFolder.string();
  request.FileName = g.FightName;
  request.SaveLoad = false;
  g.Screen.ChooserOpen = true;
  const ChooserResult choice = g.windows().RunChooser(request);
  g.Screen.ChooserOpen = false;
  if (choice.FileName.empty() || !choice.OKCancel) return LoadOutcome::EndProgram;
  return loadEpisode(g, choice.FileName);
}

LoadOutcome LoadEpisodeAgain(Game& g) {
  if (g.FightName.empty()) return LoadOutcome::Reoffer;
  g.Files.enterFolder(SituationsFolderName);
  return loadEpisode(g, g.FightName);
}

}  // namespace tv

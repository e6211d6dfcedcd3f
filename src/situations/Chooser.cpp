#include "situations/Chooser.h"

#include <algorithm>
#include <system_error>

#include "control/TurnScreen.h"
#include "core/Cp1251.h"
#include "core/EpisodeStory.h"
#include "core/EpisodeTables.h"
#include "situations/EpisodeUnlock.h"
#include "situations/GameWindows.h"
#include "situations/HelpText.h"
#include "situations/ShownFile.h"
#include "situations/Statistics.h"

namespace tv {

namespace {

char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// '*' stands for any run of characters, '?' for one byte; everything else matches itself, Latin
// letters in either case, as the game's data files are found ("X.BXP" copied from elsewhere).
bool matchesMask(std::string_view name, std::string_view mask) {
  std::size_t n = 0, m = 0;
  std::size_t starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || lowerAscii(mask[m]) == lowerAscii(name[n]))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (starMask != std::string_view::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

// The extension a file saved under the mask gets: ".bxp" of "*.bxp".
std::string_view maskExtension(std::string_view mask) {
  return mask.size() > 1 && mask.front() == '*' && mask[1] == '.' ? mask.substr(1)
                                                                  : std::string_view();
}

std::string trimmedSpaces(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// C0 controls and DEL, and the C1 controls as UTF-8 encodes them (0xC2 0x80..0x9F).
bool holdsControlCharacter(const std::string& name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7F) return true;
    if (c == 0xC2 && i + 1 < name.size()) {
      const auto next = static_cast<unsigned char>(name[i + 1]);
      if (next >= 0x80 && next <= 0x9F) return true;
    }
  }
  return false;
}

bool isFolder(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

void fillEpisodes(const Game& g, ChooserModel& m) {
  const Long open = OpenEpisodeCount(g, m.request.FilePath);
  if (open == 0) m.Problem = NoEpisodeReason(g.Files, m.request.FilePath);
  for (Long i = 0; i < open; ++i) {
    m.entries.emplace_back(EpisodeTitles[static_cast<std::size_t>(i)]);
    m.names.emplace_back(EpisodeIds[static_cast<std::size_t>(i)]);
  }
  m.Command1Caption = "Бой";
  // Leaving the main menu ends the program.
  m.Command2Caption = "Выход";
}

// The player's files and the game's together, each name once.
void fillFiles(const Game& g, ChooserModel& m) {
  for (const std::filesystem::path& place : g.Files.readPlaces(m.request.FilePath)) {
    const std::vector<std::string> names = MatchingFileNames(place, m.request.FileMask);
    m.names.insert(m.names.end(), names.begin(), names.end());
  }
  std::sort(m.names.begin(), m.names.end());
  m.names.erase(std::unique(m.names.begin(), m.names.end()), m.names.end());
  m.entries = m.names;
  m.Text1Editable = m.request.SaveLoad;
  m.Command1Caption = m.request.SaveLoad ? "Сохранить" : "Открыть";
  m.Command2Caption = "Отмена";
}

// The newest open episode, unless FileName names a listed one; for files the one FileName
// names, else the first when loading. A save proposes the name in the text box instead.
int preselection(const ChooserModel& m) {
  const auto named = std::find(m.names.begin(), m.names.end(), m.request.FileName);
  if (named != m.names.end()) return static_cast<int>(named - m.names.begin());
  if (m.names.empty()) return -1;
  if (m.listsEpisodes) return static_cast<int>(m.names.size()) - 1;
  return m.request.SaveLoad ? -1 : 0;
}

bool validIndex(const ChooserModel& m, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < m.names.size();
}

void close(ChooserModel& m) {
  m.ReadySelect = true;
}

}  // namespace

Long OpenEpisodeCount(const Game& g, const std::filesystem::path& folder) {
  Long open = 0;
  while (open < EpisodeCount &&
         IsShownGameFile(g.Files, folder,
                         std::string(EpisodeIds[static_cast<std::size_t>(open)]) + ".txt")) {
    ++open;
  }
  return open;
}

std::vector<std::string> MatchingFileNames(const std::filesystem::path& folder,
                                           const std::string& mask) {
  std::vector<std::string> names;
  std::error_code ec;
  // Stepping with an error code: a folder that cannot be read further ends the list, it does
  // not throw out of the chooser.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string file = it->path().filename().string();
    if (matchesMask(file, mask) && IsShownFile(folder, file)) {
      names.push_back(std::filesystem::path(file).stem().string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> NewFileNameProblem(const std::string& name, std::string_view extension) {
  const std::string trimmed = trimmedSpaces(name);
  if (trimmed.empty()) return "Введите имя файла.";
  if (trimmed.size() + extension.size() > MaxFileNameBytes) return "Имя файла слишком длинное.";
  if (trimmed.find_first_of("/\\") != std::string::npos) {
    return "Имя файла не может содержать знаки \"/\" и \"\\\".";
  }
  // Covers "." and "..", and hidden names, which the list would never show again.
  if (trimmed.front() == '.') return "Имя файла не может начинаться с точки.";
  if (holdsControlCharacter(trimmed)) return "Имя файла не может содержать управляющие символы.";
  return std::nullopt;
}

ChooserModel ChooserConstructor(Game& g, const ChooserRequest& request) {
  ChooserModel m;
  m.request = request;
  m.listsEpisodes = request.FileMask == SituationMask;
  g.Files.CurrentFolder = request.FilePath;
  if (m.listsEpisodes) {
    fillEpisodes(g, m);
  } else {
    fillFiles(g, m);
  }
  m.Text1 = request.FileName;
  const int selected = preselection(m);
  if (selected >= 0) ChooserListClick(g, m, selected);
  return m;
}

void ChooserListClick(Game& g, ChooserModel& m, int index) {
  if (!validIndex(m, index)) return;
  m.ListIndex = index;
  if (!m.listsEpisodes) {
    m.Text1 = m.names[static_cast<std::size_t>(index)];
    return;
  }
  g.Episode = index;
  // A missing statistics file leaves the box empty: the episode has never been fought.
  Long starts = 0, wins = 0, draws = 0, defeats = 0;
  std::string summary;
  const std::filesystem::path stat = std::filesystem::path(m.request.FilePath) /
                                     (m.names[static_cast<std::size_t>(index)] + ".stat");
  SummariseStatistics(g, stat, starts, wins, draws, defeats, summary);
  m.Text1 = summary;
  m.Command1Caption = StoryOf(index).storyEnd ? "Финал" : "Бой";
}

bool ChooserCanConfirm(const ChooserModel& m) {
  if (m.Text1Editable) return !trimmedSpaces(m.Text1).empty();
  return validIndex(m, m.ListIndex);
}

bool ChooserConfirm(Game& g, ChooserModel& m) {
  if (m.Text1Editable) {
    if (const auto problem = NewFileNameProblem(m.Text1, maskExtension(m.request.FileMask))) {
      g.dialogs().ShowMessage(*problem, ChooserTitle, MessageIcon::Exclamation);
      return false;
    }
    m.FileName = trimmedSpaces(m.Text1);
  } else {
    if (!validIndex(m, m.ListIndex)) return false;
    const auto index = static_cast<std::size_t>(m.ListIndex);
    if (m.listsEpisodes) {
      g.Episode = m.ListIndex;
      m.Text1 = m.entries[index];
    }
    m.FileName = m.names[index];
  }
  m.OKCancel = true;
  g.Screen.AnnouncedFighter = -1;
  close(m);
  return true;
}

void ChooserCancel(ChooserModel& m) {
  close(m);
}

bool ChooserActivate(Game& g) {
  const std::filesystem::path logs = g.Files.writePath("FightLogs");
  std::error_code ec;
  // No fight has ever been logged: a first run, greeted with the help. A folder the game writes
  // to that has gone meanwhile is no first run, and nothing is made at its place.
  if (!std::filesystem::exists(logs, ec) && g.Files.makeWriteFolder("FightLogs"))
    g.turnScreen().ShowHelp();
  return !g.windows().MusicAvailable();
}

void ChooserTellProblem(Game& g, const ChooserModel& m) {
  if (!m.Problem.empty()) g.dialogs().ShowMessage(m.Problem, ChooserTitle, MessageIcon::Error);
}

std::string NoEpisodeReason(const GameFiles& files, const std::filesystem::path& folder) {
  if (!isFolder(files.ProgramFolder)) {
    return "Папки игры " + ValidUtf8(files.ProgramFolder.string()) +
           " больше нет: её удалили или переместили, пока шла игра. Эпизоды взять неоткуда; "
           "выйдите из игры и установите её снова.";
  }
  bool folderThere = false;
  for (const std::filesystem::path& place : files.readPlaces(folder))
    folderThere |= isFolder(place);
  if (!folderThere) {
    return "В папке игры нет папки " + std::string(SituationsFolderName) +
           " с эпизодами, играть нечего. Установите игру заново.";
  }
  return "В папке " + std::string(SituationsFolderName) + " нет первого эпизода (файла " +
         std::string(EpisodeIds[0]) + ".txt), играть нечего. Установите игру заново.";
}

void ChooserHelpClick(Game& g) {
  g.turnScreen().ShowHelp();
}

void ChooserSettingsClick(Game& g) {
  g.windows().ShowSettings();
}

void ChooserMidiClick(Game& g) {
  g.dialogs().ShowMessage(MidiMissingText, GameTitle, MessageIcon::Error);
}

}  // namespace tv

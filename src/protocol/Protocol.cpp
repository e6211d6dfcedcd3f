#include "protocol/Protocol.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "core/Cp1251.h"
#include "core/FileProblem.h"

namespace tv {

namespace {

constexpr std::string_view KnifeInBrackets = " (нож)";
constexpr std::string_view WithKnife = " с ножом";

// A stamp goes into a file name; besides the separators the date always loses, a locale could
// bring a backslash or a NUL, which would move or cut the file name.
char fileNameSafe(char c) {
  return c == '/' || c == '\\' || c == '\0' ? '-' : c;
}

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Once per run: the fight goes on, only its copy in the file is lost.
void tellLogProblem(Game& g, const std::string& text) {
  if (g.Log.fightLogFailureTold) return;
  g.Log.fightLogFailureTold = true;
  g.dialogs().ShowMessage(text, "", MessageIcon::Exclamation);
}

void writeLogLine(Game& g, const std::string& text) {
  if (!g.Log.FightLog.is_open()) return;
  bool written = false;
  errno = 0;
  try {
    const std::string line = Utf8ToCp1251(FormatLogLine(g.clock(), text)) + "\r\n";
    g.Log.FightLog.write(line.data(), static_cast<std::streamsize>(line.size()));
    // Flushed line by line so that the snapshot of a fight and a crash both find the log whole.
    g.Log.FightLog.flush();
    written = static_cast<bool>(g.Log.FightLog);
  } catch (...) {
  }
  const int error = errno;
  // A failed write must not silence the rest of the fight's log.
  g.Log.FightLog.clear();
  if (!written) {
    tellLogProblem(g, "Не удаётся записать журнал боя FightLogs/" + g.Log.FightLogName +
                          ".txt: " + FileProblemText(error) +
                          ". Бой продолжается, но его ход не записывается в журнал.");
  }
}

}  // namespace

void AddProtocolLine(Game& g, const std::string& text) {
  if (!g.LiveOutput) return;
  // A name read from a situation may hold any byte; a NUL or a line break would cut or split
  // the list's line and leave the log no longer a text of lines.
  const std::string line = WithoutControlCharacters(text);
  g.protocol().AppendLine(line);
  writeLogLine(g, line);
}

void AddProtocolHint(Game& g, const std::string& text) {
  if (g.LiveOutput) g.protocol().AppendHint(text);
}

std::string DisplayName(const Game& g, Long n) {
  const Fighter& f = g.F(n);
  // Windows-1251 has one byte per character, so the suffix lengths are byte lengths here.
  static const std::string knifeInBrackets = Utf8ToCp1251(KnifeInBrackets);
  static const std::string withKnife = Utf8ToCp1251(WithKnife);
  // Control characters show as spaces; a name padded with NULs is then trimmed like one padded
  // with spaces.
  std::string shown(f.Name.data(), f.Name.size());
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  std::string_view name = shown;
  name.remove_prefix(std::min(name.find_first_not_of(' '), name.size()));
  name.remove_suffix(name.size() - (name.find_last_not_of(' ') + 1));
  if (name.size() > knifeInBrackets.size() && endsWith(name, knifeInBrackets)) {
    name.remove_suffix(knifeInBrackets.size());
  }
  if (name.size() > withKnife.size() && endsWith(name, withKnife)) {
    name.remove_suffix(withKnife.size());
  }
  return Cp1251ToUtf8(name);
}

std::string DateStamp(const std::string& shortDateText) {
  std::string stamp = shortDateText;
  for (char& c : stamp) c = c == ':' ? '-' : fileNameSafe(c);
  return stamp;
}

std::string TimeStamp(const std::string& timeText) {
  std::string stamp;
  stamp.reserve(timeText.size());
  for (const char c : timeText) {
    if (c != ':') stamp += fileNameSafe(c);
  }
  return stamp;
}

std::string FileNamePart(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), fileNameSafe);
  return text;
}

std::string BuildLogName(const std::string& fightName, Clock& clock) {
  std::string name = FileNamePart(fightName);
  name += "_Fight_";
  name += DateStamp(clock.ShortDateText());
  name += "_";
  name += TimeStamp(clock.TimeText());
  return name;
}

std::string FormatLogLine(Clock& clock, const std::string& text) {
  return DateStamp(clock.ShortDateText()) + "_" + TimeStamp(clock.TimeText()) + "\t" + text;
}

void OpenFightLog(Game& g) {
  CloseFightLog(g.Log);
  if (!g.Files.keepsFightFiles) return;
  const std::filesystem::path folder = g.Files.writePath("FightLogs");
  g.Files.makeWriteFolder("FightLogs");
  g.Log.FightLogName = BuildLogName(g.FightName, g.clock());
  const std::filesystem::path file = folder / (g.Log.FightLogName + ".txt");
  // A pipe or a socket in the log's place would hold the game in the stream's open for as long
  // as nobody reads it; a folder cannot take lines. A device such as a full disk's is let through
  // and told by the writing.
  std::error_code error;
  const std::filesystem::file_type type = std::filesystem::status(file, error).type();
  if (type == std::filesystem::file_type::fifo || type == std::filesystem::file_type::socket ||
      type == std::filesystem::file_type::directory) {
    tellLogProblem(g, "Не удалось открыть журнал боя в папке FightLogs: " + g.Log.FightLogName +
                          ".txt — не обычный файл. Бой продолжается, но его ход не записывается "
                          "в журнал.");
    return;
  }
  errno = 0;
  g.Log.FightLog.open(file, std::ios::binary | std::ios::app);
  const int openError = errno;
  g.Log.FightLog.clear();
  if (g.Log.FightLog.is_open()) return;
  // The protocol on the screen goes on; only its copy in the file is lost. Told once: the folder
  // stays as it is for the rest of the run.
  tellLogProblem(g,
                 "Не удалось открыть журнал боя в папке FightLogs: " + FileProblemText(openError) +
                     ". Бой продолжается, но его ход не записывается в журнал.");
}

void CloseFightLog(FightLogFile& log) {
  if (log.FightLog.is_open()) log.FightLog.close();
  log.FightLog.clear();
}

}  // namespace tv

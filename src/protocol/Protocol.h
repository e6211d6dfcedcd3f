#pragma once
// The fight protocol: every narrated line goes through AddProtocolLine, every fighter's name in
// it through DisplayName; while a fight runs the lines are also written to its log file.
#include <string>

#include "core/Game.h"

namespace tv {

void AddProtocolLine(Game& g, const std::string& text);
// A hint for the player about the line before it (why an action was refused, what to do
// instead): shown in the list only, never written to the log.
void AddProtocolHint(Game& g, const std::string& text);
std::string DisplayName(const Game& g, Long n);
// The masculine form for Sex 0, the feminine one otherwise.
inline const char* Gendered(const Fighter& f, const char* masculine, const char* feminine) {
  return f.Sex == 0 ? masculine : feminine;
}

// The stamps of file names and log lines: "/" and ":" of the date become "-", ":" of the time
// is dropped.
std::string DateStamp(const std::string& shortDateText);
std::string TimeStamp(const std::string& timeText);
// A text that becomes part of a file name, with every character that could lead into another
// folder or cut the name ('/', '\\', NUL) turned into '-'.
std::string FileNamePart(std::string text);
// FightName + "_Fight_" + date stamp + "_" + time stamp.
std::string BuildLogName(const std::string& fightName, Clock& clock);
// One line of the log file (UTF-8, without the line end).
std::string FormatLogLine(Clock& clock, const std::string& text);

// Creates FightLogs if needed, opens FightLogs/<log name>.txt for appending as the fight's log.
// When it cannot, the fight goes on without the file, and the player is told the first time.
void OpenFightLog(Game& g);
void CloseFightLog(FightLogFile& log);

}  // namespace tv

#include "situations/EpisodeRecords.h"

#include "protocol/Protocol.h"
#include "situations/EpisodeProgress.h"
#include "situations/EpisodeUnlock.h"
#include "situations/Statistics.h"

namespace tv {

namespace {

// Appends one record line; a statistics file that cannot be written loses the record but does
// not stop the fight. The player is told the first time only: a folder that cannot be written
// stays so, and a message at every start and result would only be in the way. The file stays in
// the situations folder whatever the fight's name holds.
void appendRecord(Game& g, const std::string& line) {
  const std::string name = FileNamePart(g.FightName) + ".stat";
  std::string reason;
  if (AppendStatRecord(g.Files.resolve(name), line, reason) || g.Records.statisticsFailureTold)
    return;
  g.Records.statisticsFailureTold = true;
  g.dialogs().ShowMessage("Не удалось записать статистику боя в файл " +
                              std::string(SituationsFolderName) + "/" + name + ": " + reason +
                              ". Бой продолжается, но его итог не будет учтён при открытии новых "
                              "эпизодов.",
                          "", MessageIcon::Exclamation);
}

}  // namespace

void RecordEpisodeResult(Game& g, const std::string& letter) {
  if (letter.empty()) return;
  if (letter == "S") g.Records.StatSalt = DrawStatSalt(g);
  const Long code = static_cast<unsigned char>(letter[0]);
  const Long check = StatCheckNumber(code, g.Episode, g.Records.StatSalt);

  // Without files there are no records to open the next episode with.
  const bool files = g.Files.keepsFightFiles;
  if (files) {
    g.Files.enterFolder(SituationsFolderName);
    appendRecord(g, letter + std::to_string(check));
  }

  if (letter == "V") {
    AddProtocolLine(g, "Победа");
    if (files) OpenNextEpisode(g);
  } else if (letter == "N") {
    AddProtocolLine(g, "Ничья");
    if (files) OpenNextEpisode(g);
  } else if (letter == "D") {
    AddProtocolLine(g, "Поражение");
  }
  // After the record and any opening of an episode, so the line tells where the player stands now.
  if (letter != "S") g.Ending.progress = EpisodeProgressText(g);
}

}  // namespace tv

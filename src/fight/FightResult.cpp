#include "fight/FightResult.h"

#include <fstream>

#include "protocol/Protocol.h"
#include "situations/EpisodeUnlock.h"
#include "situations/Statistics.h"

namespace tv {

namespace {

// Appends one record line; a statistics file that cannot be written loses the record but does
// not stop the fight. The file stays in the situations folder whatever the fight's name holds.
void appendRecord(Game& g, const std::string& line) {
  std::ofstream out(g.resolve(FileNamePart(g.FightName) + ".stat"),
                    std::ios::binary | std::ios::app);
  if (!out) return;
  out << line << "\r\n";
}

}  // namespace

void RecordResult(Game& g, const std::string& letter) {
  if (letter.empty()) return;
  if (letter == "S") g.StatSalt = DrawStatSalt(g);
  const Long code = static_cast<unsigned char>(letter[0]);
  const Long check = StatCheckNumber(code, g.Episode, g.StatSalt);

  g.enterFolder(SituationsFolderName);
  appendRecord(g, letter + std::to_string(check));

  if (letter == "V") {
    AddProtocolLine(g, "Победа");
    OpenNextEpisode(g);
  } else if (letter == "N") {
    AddProtocolLine(g, "Ничья");
    OpenNextEpisode(g);
  } else if (letter == "D") {
    AddProtocolLine(g, "Поражение");
  }
}

}  // namespace tv

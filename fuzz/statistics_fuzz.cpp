// Statistics files (*.stat), summarised as the chooser and the unlocking of episodes do.
//
// Input: one byte that chooses the episode index, then the bytes of the file. What must hold:
// - the counts, the verdict and the summary agree with a plain reading of the file's lines,
//   newest first (the reader itself streams and keeps only a ring of marks);
// - a walk that failed leaves the summary as the caller passed it;
// - a record cut short at the end of the file, as a killed program leaves it, changes nothing:
//   every older record still counts.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/EpisodeTables.h"
#include "core/Game.h"
#include "core/Numbers.h"
#include "situations/Statistics.h"

namespace tv {
namespace {

constexpr std::size_t KeptRemainderLength = 256;
const std::string Unchanged = "unchanged";

struct Summary {
  bool verdict = false;
  Long starts = 0, wins = 0, draws = 0, defeats = 0;
  std::string text = Unchanged;
  bool operator==(const Summary&) const = default;
};

Summary summarise(Game& g, const std::filesystem::path& path) {
  Summary s;
  s.verdict = SummariseStatistics(g, path, s.starts, s.wins, s.draws, s.defeats, s.text);
  return s;
}

bool checkHolds(std::string_view line, Long episode) {
  if (line.size() < 2) return false;
  const double number = RoundHalfEven(LeadingNumber(line.substr(1, KeptRemainderLength)));
  return std::fmod(number, static_cast<double>(StatModulus)) ==
         StatExpectedRemainder(static_cast<unsigned char>(line[0]), episode);
}

std::string summaryText(const Summary& s) {
  if (s.starts >= 12) {
    std::string text =
        "Посл. 12 боёв: побед " + std::to_string(s.wins) + ", пораж. " + std::to_string(s.defeats);
    if (s.draws > 0) text += ", ничьих " + std::to_string(s.draws);
    return text;
  }
  std::string text = "Проведено менее двенадцати боёв";
  if (s.starts > 6) text += " (" + std::to_string(s.starts) + ")";
  return text;
}

// The file read as a whole: lines end at LF, one CR before it belongs to the end; a last line
// without its end is a line too, unless it is a record cut short (its check fails).
Summary plainReading(std::string_view file, Long episode) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t lf = file.find('\n'); lf != std::string_view::npos;
       start = lf + 1, lf = file.find('\n', start)) {
    std::string_view line = file.substr(start, lf - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
  }
  const std::string_view unterminated = file.substr(start);
  if (!unterminated.empty() && checkHolds(unterminated, episode)) lines.push_back(unterminated);

  Summary s;
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    if (it->empty()) return s;  // no verdict, the summary as it was
    if (!checkHolds(*it, episode)) break;
    switch ((*it)[0]) {
      case 'S':
        ++s.starts;
        break;
      case 'V':
        ++s.wins;
        break;
      case 'N':
        ++s.draws;
        break;
      case 'D':
        ++s.defeats;
        break;
      default:
        break;
    }
    if (s.starts >= 12) break;
  }
  s.text = summaryText(s);
  s.verdict = s.draws + 2 * s.wins >= 14;
  return s;
}

fuzz::ProcessFolder& folder() {
  static fuzz::ProcessFolder f("statistics");
  return f;
}

}  // namespace
}  // namespace tv

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tv;
  if (size < 1) return 0;
  const std::string file(fuzz::bytesOf(data + 1, size - 1));
  Game g;
  g.Episode = data[0] % EpisodeCount;
  g.Files.CurrentFolder = folder().path();
  fuzz::writeBytes(g.Files.CurrentFolder / "x.stat", file);

  const Summary read = summarise(g, "x.stat");
  fuzz::require(read == plainReading(file, g.Episode), "the summary differs from the lines");
  fuzz::require(read.starts >= 0 && read.starts <= 12 && read.wins >= 0 && read.draws >= 0 &&
                    read.defeats >= 0,
                "counts out of range");

  // A record of this episode cut short after 1 .. length - 3 of its bytes (before its CR LF).
  if (!file.empty() && file.back() != '\n') return 0;
  const std::string record = "S" + std::to_string(StatCheckNumber(
                                       'S', g.Episode, static_cast<Long>(size % StatSaltRange)));
  const std::string torn = record.substr(0, 1 + size % (record.size() - 1));
  fuzz::writeBytes(g.Files.CurrentFolder / "torn.stat", torn);
  if (summarise(g, "torn.stat").starts != 0) return 0;  // the cut left a valid record by chance
  fuzz::writeBytes(g.Files.CurrentFolder / "x.stat", file + torn);
  fuzz::require(summarise(g, "x.stat") == read, "a torn last record changed the older ones");
  return 0;
}

// taliveria-fight: plays a situation file headlessly, each team under the computer opponent or a
// novice player, and prints the fight protocol and the result for team Б. With --all-episodes it
// plays every episode of a game folder one after the other in one process, the long play that
// shows memory and statistics stay sound over tens of thousands of fights. A run can be cut into
// shards played anywhere (--shard, --json) and their tallies added up again (--merge).
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/EpisodeTables.h"
#include "core/Game.h"
#include "situations/EpisodeUnlock.h"
#include "situations/FightTally.h"
#include "situations/HeadlessFight.h"
#include "situations/SituationFile.h"
#include "situations/Statistics.h"

namespace {

namespace fs = std::filesystem;

// Exit codes from here on: 2 ends an --all-episodes run at once, while 1, a failed statistics
// check, lets the remaining episodes play and is returned at the end.
constexpr int BadInput = 2;
constexpr int CheckFailed = 1;
constexpr int EarlyMemoryFight = 100;
constexpr std::size_t LastFightsCounted = 12;

const char* const Usage =
    "usage: taliveria-fight SITUATION.bxs [options]\n"
    "       taliveria-fight GAME_FOLDER --all-episodes [options]\n"
    "       taliveria-fight --merge FILE...\n"
    "  --fights N          number of fights (default 1)\n"
    "  --seed S            seed of the first fight; fight i uses S + i (default 1)\n"
    "  --clock-random      play with the game's own generator, reseeded from the clock as a\n"
    "                      player gets it: not repeatable, the seeds only number the fights\n"
    "  --threads T         fights played in parallel (default 1)\n"
    "  --turn-limit L      turns before a fight stops without a result (default 2000)\n"
    "  --episode E         0-based episode index the story rules follow (default 0)\n"
    "  --team-a P          who plays team A: computer (default) or novice\n"
    "  --team-b P          who plays team Б: computer (default) or novice; the novice plays the\n"
    "                      fighters a player would (those marked human, or the whole team when\n"
    "                      none is): it walks to the nearest enemy, faces it and strikes with\n"
    "                      the blow of most expected damage it can pay for\n"
    "  --shard K/N         play only the K-th of N equal slices of the fights\n"
    "  --json              print one JSON tally per episode instead of the tally line\n"
    "  --merge FILE...     add up JSON tallies of the shards of a run and print its tally lines;\n"
    "                      shards that overlap or leave seeds unplayed are refused\n"
    "  --quiet             print only the tally\n"
    "  --game-dir DIR      write statistics, logs and snapshots into this game folder\n"
    "                      (default: the fights write no file)\n"
    "  --all-episodes      play every episode of GAME_FOLDER/Vesk in order, N fights each,\n"
    "                      each under its own index (an episode without fighters is skipped)\n"
    "  --memory            print the resident memory after fight 100 and after the last fight\n"
    "  --check-statistics  with --game-dir: read the statistics file back after the fights and\n"
    "                      compare its last twelve fights with those played (exit 1 if not)\n";

// The whole text has to be the number: "12" passes, while "12x", "+5", " 5" and an empty text
// fail. A value too large for T also fails, and so does a minus sign when T is unsigned.
template <typename T>
bool parseNumber(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Returns the exit code so that a caller can report and leave in one statement.
int fail(const std::string& message) {
  std::cerr << "taliveria-fight: " << message << "\n" << Usage;
  return BadInput;
}

// The resident set of this process in KiB, from /proc/self/statm (its second field, in pages).
long residentKiB() {
  // -1 stands for "not measured" and is what RunWatch starts from as well.
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  if (!(statm >> size >> resident)) return -1;
  // The page size is turned into KiB before multiplying: with pages of 4096 bytes, 1000 resident
  // pages give 1000 * 4 = 4000.
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Switches for what this program prints and checks. What the fights themselves need travels in
// HeadlessRunOptions; clockRandom is set in both, here to keep the seeds out of the protocol.
struct Extras {
  bool quiet = false;
  bool memory = false;
  bool checkStatistics = false;
  bool json = false;
  bool clockRandom = false;  // the fights' seeds are only their numbers
};

// Lines beside the tallies: on the standard output, or the error output when the standard output
// carries JSON for a program to read.
std::ostream& notes(const Extras& extras) {
  return extras.json ? std::cerr : std::cout;
}

// What one run of fights watches besides the tally.
class RunWatch {
 public:
  // lastFight counts from 1 over the whole run, not within the shard: a slice that starts at index
  // 25 and holds 25 fights ends with fight 50.
  RunWatch(const Extras& extras, int lastFight) : m_extras(extras), m_lastFight(lastFight) {}

  // Called once for each fight reported by the run. The window of outcomes follows the order of
  // these calls, so statisticsReadBack depends on fights arriving in the order in which the
  // statistics file records them.
  void onFight(const tv::HeadlessFight& fight) {
    if (!m_extras.quiet) {
      std::cout << "--- fight " << fight.index + 1;
      if (!m_extras.clockRandom) std::cout << ", seed " << fight.seed;
      std::cout << " ---\n";
      for (const std::string& line : fight.protocol) std::cout << line << "\n";
      std::cout << "result: " << tv::OutcomeName(fight.outcome) << " (" << fight.computerTurns
                << " computer turns)\n";
    }
    m_last.push_back(fight.outcome);
    // Dropping the oldest outcome after each addition keeps at most twelve, so memory use here
    // does not grow with the number of fights.
    if (m_last.size() > LastFightsCounted) m_last.pop_front();
    // A run that never reaches fight 100, or a shard that starts after it, leaves m_early at -1,
    // which is printed as "-". In a run of exactly 100 fights both measurements are taken here.
    if (fight.index + 1 == EarlyMemoryFight) m_early = residentKiB();
    if (fight.index + 1 == m_lastFight) m_end = residentKiB();
  }

  void printMemory() const {
    if (!m_extras.memory) return;
    std::ostream& out = notes(m_extras);
    out << "  resident memory after fight " << EarlyMemoryFight << ": "
        << (m_early < 0 ? std::string("-") : std::to_string(m_early) + " KiB") << ", after fight "
        << m_lastFight << ": " << m_end << " KiB";
    // Without an early measurement there is nothing to compare with, and this test also keeps zero
    // out of the division. Growth from 20000 to 21000 KiB prints as "+5.0 %"; the sign is shown
    // for a rise too.
    if (m_early > 0) {
      char change[32];
      std::snprintf(change, sizeof change, "%+.1f %%", 100.0 * (m_end - m_early) / m_early);
      out << " (" << change << ")";
    }
    out << "\n";
  }

  // The statistics file's last twelve fights as the game reads them against those played.
  bool statisticsReadBack(const fs::path& statFile, tv::Long episode) const {
    // A fresh Game is used for reading back, with the episode set first, so that no state of the
    // fights just played enters the comparison.
    auto g = std::make_unique<tv::Game>();
    g->Episode = episode;
    tv::Long starts = 0, wins = 0, draws = 0, defeats = 0;
    std::string summary;
    tv::SummariseStatistics(*g, statFile, starts, wins, draws, defeats, summary);
    // Victories, draws and defeats, in that order. An outcome that is none of these still counts
    // in m_last.size(): seven victories, one draw, three defeats and one fight without a result
    // expect 12 starts, although the three counters add up to 11.
    tv::Long expected[3] = {0, 0, 0};
    for (const tv::HeadlessOutcome o : m_last) {
      if (o == tv::HeadlessOutcome::Victory) ++expected[0];
      if (o == tv::HeadlessOutcome::Draw) ++expected[1];
      if (o == tv::HeadlessOutcome::Defeat) ++expected[2];
    }
    const bool same = starts == static_cast<tv::Long>(m_last.size()) && wins == expected[0] &&
                      draws == expected[1] && defeats == expected[2];
    notes(m_extras) << "  statistics " << statFile.filename().string() << " read back: starts "
                    << starts << ", wins " << wins << ", draws " << draws << ", defeats " << defeats
                    << (same ? " (as played)" : " (NOT as played)") << "\n";
    return same;
  }

 private:
  Extras m_extras;
  int m_lastFight;
  std::deque<tv::HeadlessOutcome> m_last;
  long m_early = -1;
  long m_end = -1;
};

// Joins two views of a run: what was asked for (all fights, first seed, shard K of N) and what
// this process played (the slice and its results). Both are needed to tell later whether a set of
// shards covers the whole run.
tv::FightTally tallyOf(const tv::HeadlessRunOptions& options, const tv::HeadlessRunResult& result,
                       const std::string& label) {
  tv::FightTally t;
  t.version = TALIVERIA_VERSION;
  t.label = label;
  t.situation = options.situation.filename().string();
  t.digest = tv::SituationDigest(options.situation);
  t.episode = options.episode;
  t.teamA = tv::TeamPlayerName(options.teamA);
  t.teamB = tv::TeamPlayerName(options.teamB);
  t.generator = options.clockRandom ? "clock" : "seeded";
  t.turnLimit = options.turnLimit;
  t.seed = options.seed;
  t.fights = options.fights;
  t.shard = options.shard;
  t.shards = options.shards;
  // Fight i uses seed + i, so a slice starting at index 25 of a run with seed 1 begins at seed 26.
  t.firstSeed = options.seed + static_cast<std::uint64_t>(result.played.first);
  t.seedCount = result.played.count;
  t.victories = result.victories;
  t.draws = result.draws;
  t.defeats = result.defeats;
  t.noResult = result.noResult;
  return t;
}

// Plays one situation; the process's exit code so far.
int play(tv::HeadlessRunOptions options, const Extras& extras, const std::string& label) {
  // The slice is worked out before the run because the watch must know in advance which fight is
  // the last one to be measured.
  const tv::FightSlice slice = tv::ShardSlice(options.fights, options.shard, options.shards);
  RunWatch watch(extras, slice.first + slice.count);
  // Protocol lines are kept only when onFight is going to print them.
  options.keepProtocol = !extras.quiet;
  // The callback holds a reference to the local watch, which therefore has to live until the run
  // has returned. Since options was passed by value, the caller's copy never sees this callback.
  options.onFight = [&watch](const tv::HeadlessFight& fight) { watch.onFight(fight); };
  const tv::HeadlessRunResult result = tv::RunHeadlessFights(options);
  if (!result.ok) {
    std::cerr << "taliveria-fight: " << result.error << "\n";
    return BadInput;
  }
  const tv::FightTally tally = tallyOf(options, result, label);
  std::cout << (extras.json ? tv::TallyToJson(tally) : tv::TallyLine(tally)) << "\n";
  watch.printMemory();
  if (extras.checkStatistics && !options.gameFolder.empty()) {
    // The statistics are looked up under the situation's own name: "x.bxs" is checked against
    // "x.stat" in the situations folder of --game-dir, not in the folder the situation was read
    // from.
    const fs::path statFile = options.gameFolder / tv::SituationsFolderName /
                              (options.situation.stem().string() + ".stat");
    if (!watch.statisticsReadBack(statFile, options.episode)) return CheckFailed;
  }
  // A long play reports episode by episode, also into a pipe.
  std::cout.flush();
  return 0;
}

// An unreadable file counts as having fighters. The caller then goes on to play it, and the run
// reports the error and ends with BadInput instead of the episode being passed over as empty.
bool hasFighterOnField(const fs::path& situation) {
  auto g = std::make_unique<tv::Game>();
  if (!tv::ReadSituation(*g, fs::absolute(situation))) return true;  // the run tells what is wrong
  // Fighter rows are numbered from 1, so the last row is FighterCount itself.
  for (tv::Long n = 1; n <= g->FighterCount; ++n) {
    if (tv::isTrue(g->F(n).OnField)) return true;
  }
  return false;
}

// Every episode of the game folder in order, each under its own index, in this one process.
int playAllEpisodes(const tv::HeadlessRunOptions& base, const fs::path& gameFolder,
                    const Extras& extras) {
  int status = 0;
  for (tv::Long e = 0; e < tv::EpisodeCount; ++e) {
    const std::string id(tv::EpisodeIds[static_cast<std::size_t>(e)]);
    // Each round starts from a fresh copy of base, whose situation still holds the game folder
    // given on the command line. Situation and episode are then overwritten, so --episode has no
    // effect here.
    tv::HeadlessRunOptions options = base;
    options.situation = gameFolder / tv::SituationsFolderName / (id + ".bxs");
    options.episode = e;
    if (!fs::exists(options.situation)) {
      notes(extras) << "episode " << id << ": not open, skipped\n";
      continue;
    }
    // The last episode has no fighters: it is told and skipped.
    if (!hasFighterOnField(options.situation)) {
      notes(extras) << "episode " << id << ": no fighter on the field, skipped\n";
      continue;
    }
    const int played = play(options, extras, "episode " + id);
    // Bad input would most likely repeat itself in the next episode, so it stops the run. A failed
    // check is remembered in status instead, and a later episode that passes does not clear it.
    if (played == BadInput) return BadInput;
    if (played != 0) status = played;
  }
  return status;
}

// The tallies of the files added up, printed as one run prints them.
int merge(int count, char** files) {
  if (count == 0) return fail("--merge needs the files of the shards");
  std::vector<tv::FightTally> shards;
  // All files are read before anything is merged, since the shards of one run may be spread over
  // them in any order.
  for (int i = 0; i < count; ++i) {
    std::string error;
    if (!tv::ReadTallyFile(files[i], shards, error)) {
      std::cerr << "taliveria-fight: " << error << "\n";
      return BadInput;
    }
  }
  if (shards.empty()) {
    std::cerr << "taliveria-fight: the files hold no tally\n";
    return BadInput;
  }
  std::vector<tv::FightTally> runs;
  std::string error;
  // Lines are printed after the merge has succeeded as a whole, so a refused set of shards leaves
  // the standard output empty.
  if (!tv::MergeTallies(shards, runs, error)) {
    std::cerr << "taliveria-fight: cannot merge: " << error << "\n";
    return BadInput;
  }
  for (const tv::FightTally& run : runs) std::cout << tv::TallyLine(run) << "\n";
  return 0;
}

// Names are matched exactly, including case; on an unknown name player keeps its value.
bool parsePlayer(std::string_view text, tv::TeamPlayer& player) {
  if (text == "computer") {
    player = tv::TeamPlayer::Computer;
  } else if (text == "novice") {
    player = tv::TeamPlayer::Novice;
  } else {
    return false;
  }
  return true;
}

// "K/N" with 1 <= K <= N.
bool parseShard(std::string_view text, int& shard, int& shards) {
  // The split is at the first slash and both sides must be complete numbers: "3/8" passes, while
  // "3/", "1/2/3", "0/4" and "5/4" are refused. The shard number stays 1-based.
  const std::size_t slash = text.find('/');
  return slash != std::string_view::npos && parseNumber(text.substr(0, slash), shard) &&
         parseNumber(text.substr(slash + 1), shards) && shards >= 1 && shard >= 1 &&
         shard <= shards;
}

}  // namespace

int main(int argc, char** argv) {
  // Handled ahead of the option loop because everything after --merge is a file name, even one
  // that begins with a dash.
  if (argc >= 2 && std::string_view(argv[1]) == "--merge") return merge(argc - 2, argv + 2);
  tv::HeadlessRunOptions options;
  Extras extras;
  bool allEpisodes = false;
  bool haveSituation = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Takes the next argument and moves i past it, so the loop does not read the value as an
    // option. In "--fights --quiet" the value is therefore "--quiet", which then fails as a
    // number.
    auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string_view v;
    // Each option only clears this flag; the shared test at the end of the loop body names the
    // option in the error.
    bool ok = true;
    if (arg == "--help" || arg == "-h") {
      std::cout << Usage;
      return 0;
    } else if (arg == "--quiet" || arg == "-q") {
      extras.quiet = true;
    } else if (arg == "--memory") {
      extras.memory = true;
    } else if (arg == "--check-statistics") {
      extras.checkStatistics = true;
    } else if (arg == "--json") {
      extras.json = true;
    } else if (arg == "--all-episodes") {
      allEpisodes = true;
    } else if (arg == "--fights") {
      // The tests run from left to right: the number is parsed only if there is an argument, and
      // its range is tested only if parsing succeeded.
      ok = value(v) && parseNumber(v, options.fights) && options.fights >= 1;
    } else if (arg == "--clock-random") {
      options.clockRandom = extras.clockRandom = true;
    } else if (arg == "--seed") {
      ok = value(v) && parseNumber(v, options.seed);
    } else if (arg == "--threads") {
      ok = value(v) && parseNumber(v, options.threads) && options.threads >= 1 &&
           options.threads <= 256;
    } else if (arg == "--turn-limit") {
      ok = value(v) && parseNumber(v, options.turnLimit) && options.turnLimit >= 1;
    } else if (arg == "--episode") {
      ok = value(v) && parseNumber(v, options.episode) && options.episode >= 0 &&
           options.episode <= 6;
    } else if (arg == "--team-a") {
      ok = value(v) && parsePlayer(v, options.teamA);
    } else if (arg == "--team-b") {
      ok = value(v) && parsePlayer(v, options.teamB);
    } else if (arg == "--shard") {
      ok = value(v) && parseShard(v, options.shard, options.shards);
    } else if (arg == "--game-dir") {
      // An empty folder name is refused because an empty gameFolder means that no folder was
      // given.
      ok = value(v) && !v.empty();
      if (ok) options.gameFolder = std::string(v);
    } else if (arg == "--merge") {
      return fail("--merge comes first and takes only files");
    } else if (!arg.empty() && arg[0] == '-') {
      return fail("unknown option " + std::string(arg));
    } else if (!haveSituation) {
      // With --all-episodes this argument is the game folder; which of the two it is can be
      // decided only after the loop, as the option may follow it.
      options.situation = std::string(arg);
      haveSituation = true;
    } else {
      return fail("more than one situation given");
    }
    if (!ok) return fail("bad or missing value for " + std::string(arg));
  }
  if (!haveSituation) return fail(allEpisodes ? "no game folder given" : "no situation given");
  // Tested after the loop so that the two options may come in either order.
  if (extras.checkStatistics && options.gameFolder.empty()) {
    return fail("--check-statistics needs --game-dir");
  }
  // JSON is for programs: the fights' protocols stay out of it.
  if (extras.json) extras.quiet = true;
  if (allEpisodes) return playAllEpisodes(options, options.situation, extras);
  return play(options, extras, "");
}

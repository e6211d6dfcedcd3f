#include "situations/HeadlessFight.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "battle/FightFlow.h"
#include "core/FolderLock.h"
#include "core/Game.h"
#include "core/OutsideFile.h"
#include "core/ProtocolSink.h"
#include "core/Random.h"
#include "core/StartUp.h"
#include "fight/FightResult.h"
#include "situations/EpisodeArrangements.h"
#include "situations/GameStart.h"
#include "situations/NovicePlayer.h"
#include "situations/SilentView.h"
#include "situations/SituationFile.h"

namespace tv {

namespace {

namespace fs = std::filesystem;

class CollectingProtocol : public ProtocolSink {
 public:
  explicit CollectingProtocol(std::vector<std::string>* lines) : m_lines(lines) {}
  void AppendLine(const std::string& utf8) override {
    if (m_lines) m_lines->push_back(utf8);
  }
  void Clear() override {
    if (m_lines) m_lines->clear();
  }

 private:
  std::vector<std::string>* m_lines;
};

// A folder of its own under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "taliveria-fights-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) m_path = pattern;
  }
  ~TemporaryFolder() {
    std::error_code error;
    if (!m_path.empty()) fs::remove_all(m_path, error);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const fs::path& path() const { return m_path; }

 private:
  fs::path m_path;
};

HeadlessOutcome outcomeOf(Byte fightResult) {
  switch (fightResult) {
    case 1:
      return HeadlessOutcome::Victory;
    case 2:
      return HeadlessOutcome::Draw;
    case 3:
      return HeadlessOutcome::Defeat;
    default:
      return HeadlessOutcome::NoResult;
  }
}

// Why fights cannot write into the game folder: it is no folder, it is missing and so is the
// folder it would be made in (nothing is made further up), or nothing can be written there.
// Makes the folder and its situations folder when it may.
std::optional<std::string> gameDirProblem(const fs::path& folder) {
  const std::string name = folder.string();
  std::error_code error;
  const fs::file_status status = fs::status(folder, error);
  if (fs::exists(status) && !fs::is_directory(status))
    return "the game folder " + name + " is not a folder";
  if (!fs::exists(status)) {
    const fs::path parent = folder.has_parent_path() ? folder.parent_path() : fs::path(".");
    if (!fs::is_directory(parent, error))
      return "the game folder " + name + " does not exist, nor does the folder it would be made in";
    if (!fs::create_directory(folder, error) && error)
      return "cannot make the game folder " + name + ": " + error.message();
  }
  // A folder nothing may be written into has no situations folder either: its own refusal is
  // the reason, not the missing folder the probe below would meet.
  if (!fs::create_directory(folder / "Vesk", error) && error)
    return "cannot write into the game folder " + name + ": " + error.message();
  std::string probe = (folder / "Vesk" / ".taliveria-write-test-XXXXXX").string();
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return "cannot write into the game folder " + name + ": " + std::strerror(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return std::nullopt;
}

// A fresh game with the situation loaded and its fighters handed to their players; nullopt
// with a message when the situation cannot be fought.
std::optional<std::string> prepareGame(Game& g, const HeadlessRunOptions& options,
                                       const fs::path& programFolder, std::uint64_t seed,
                                       SilentView& view, ProtocolSink& sink) {
  StartupOptions startup;
  startup.SoundOn = false;
  startup.NoHighlight = true;
  InitialiseGame(g, startup);
  if (options.clockRandom) {
    g.setRandom(std::make_unique<ClockRandom>());
  } else {
    g.setRandom(std::make_unique<SeededRandom>(seed));
  }
  g.setView(&view);
  g.setProtocol(&sink);
  g.Files.ProgramFolder = programFolder;
  g.Files.CurrentFolder = programFolder;
  g.Episode = options.episode;
  g.Busy = false;
  g.LiveOutput = true;

  std::error_code error;
  FileRefusal refusal = FileRefusal::None;
  if (!ReadSituation(g, fs::absolute(options.situation, error), &refusal)) {
    return "cannot read the situation " + options.situation.string() + ": " +
           (refusal != FileRefusal::None ? RefusalTextEnglish(refusal)
                                         : std::string("not a situation file or damaged"));
  }
  g.FightName = options.situation.stem().string();
  g.FightResult = FightResult::None;
  g.SkippedTurns = 0;
  g.ComputerTurns = 0;
  g.CurrentFighter = 0;
  // A snapshot taken in the middle of a fight says so; the headless fight starts it anew.
  g.FightActive = false;
  long onField = 0;
  for (Long n = 1; n <= g.FighterCount; ++n) {
    if (isTrue(g.F(n).OnField)) ++onField;
  }
  HandOverFighters(g, options.teamA, options.teamB);
  if (onField == 0)
    return "the situation " + options.situation.string() + " has no fighter on the field";
  // Played as the episode starts it: its stones, steps and hidden fighter.
  ApplyEpisodeArrangements(g);
  return std::nullopt;
}

HeadlessFight runFight(const HeadlessRunOptions& options, int index,
                       const fs::path& programFolder) {
  HeadlessFight fight;
  fight.index = index;
  fight.seed = options.seed + static_cast<std::uint64_t>(index);
  // Fights of a private folder keep their files in memory: nobody reads them, and making and
  // removing them cost a fight as much as a few of its turns.
  const bool files = !options.gameFolder.empty();
  if (files) {
    std::error_code error;
    fs::create_directories(programFolder / "Vesk", error);
  }

  auto g = std::make_unique<Game>();
  SilentView view(options.turnLimit);
  CollectingProtocol sink(options.keepProtocol ? &fight.protocol : nullptr);
  if (prepareGame(*g, options, programFolder, fight.seed, view, sink)) return fight;
  g->Files.keepsFightFiles = files;

  RecordResult(*g, "S");
  StartStopToggle(*g);
  // The turn sequencer waits for a player-controlled fighter: the novice plays its turn and ends
  // it as the player would, and stops the fight once it has a result.
  while (g->FightActive) {
    if (g->FightResult != FightResult::None || !view.KeepFighting()) {
      StartStopToggle(*g);
      break;
    }
    PlayNoviceTurn(*g);
    if (g->FightActive && g->FightResult == FightResult::None) EndOfTurn(*g);
  }
  // Without a player-controlled fighter the series of turns only ends with the fight, but a
  // fight left running must not outlive its game.
  if (g->FightActive) {
    g->Busy = false;
    StartStopToggle(*g);
  }
  fight.outcome = outcomeOf(g->FightResult);
  fight.computerTurns = g->ComputerTurns;
  return fight;
}

void count(HeadlessRunResult& result, HeadlessOutcome outcome) {
  switch (outcome) {
    case HeadlessOutcome::Victory:
      ++result.victories;
      break;
    case HeadlessOutcome::Draw:
      ++result.draws;
      break;
    case HeadlessOutcome::Defeat:
      ++result.defeats;
      break;
    case HeadlessOutcome::NoResult:
      ++result.noResult;
      break;
  }
}

}  // namespace

const char* OutcomeName(HeadlessOutcome outcome) {
  switch (outcome) {
    case HeadlessOutcome::Victory:
      return "victory";
    case HeadlessOutcome::Draw:
      return "draw";
    case HeadlessOutcome::Defeat:
      return "defeat";
    case HeadlessOutcome::NoResult:
      return "no result";
  }
  return "no result";
}

void HandOverFighters(Game& g, TeamPlayer teamA, TeamPlayer teamB) {
  const Long count = std::clamp<Long>(g.FighterCount, 0, MaxFighters);
  bool teamHasHuman[2] = {false, false};  // team Б, team A
  for (Long n = 1; n <= count; ++n) {
    const Fighter& f = g.F(n);
    if (isTrue(f.OnField) && isTrue(f.Human)) teamHasHuman[isTrue(f.TeamA) ? 1 : 0] = true;
  }
  for (Long n = 1; n <= count; ++n) {
    Fighter& f = g.F(n);
    const bool inTeamA = isTrue(f.TeamA);
    const bool novice = (inTeamA ? teamA : teamB) == TeamPlayer::Novice;
    f.Human = toBoolean(novice && (isTrue(f.Human) || !teamHasHuman[inTeamA ? 1 : 0]));
  }
}

const char* TeamPlayerName(TeamPlayer player) {
  return player == TeamPlayer::Novice ? "novice" : "computer";
}

FightSlice ShardSlice(int fights, int shard, int shards) {
  if (fights <= 0 || shards < 1 || shard < 1 || shard > shards) return {};
  // Wide products: a slice boundary of a run of two billion fights still fits.
  const auto boundary = [&](int k) {
    return static_cast<int>(static_cast<std::int64_t>(fights) * k / shards);
  };
  return {boundary(shard - 1), boundary(shard) - boundary(shard - 1)};
}

HeadlessRunResult RunHeadlessFights(const HeadlessRunOptions& options) {
  HeadlessRunResult result;
  if (options.fights < 0 || options.turnLimit < 1 || options.threads < 1) {
    result.error = "the number of fights, the turn limit and the threads must be positive";
    return result;
  }
  if (options.shards < 1 || options.shard < 1 || options.shard > options.shards) {
    result.error = "the shard must be one of 1..N of N shards";
    return result;
  }
  const FightSlice slice = ShardSlice(options.fights, options.shard, options.shards);
  result.played = slice;

  TemporaryFolder privateRoot;
  const bool privateFolders = options.gameFolder.empty();
  if (privateFolders && privateRoot.path().empty()) {
    result.error = "cannot create a temporary folder for the fights";
    return result;
  }
  // A game folder of one's own is written as the game writes it: by one program at a time.
  std::unique_ptr<FolderLock> lock;
  if (!privateFolders) {
    if (auto problem = gameDirProblem(options.gameFolder)) {
      result.error = *problem;
      return result;
    }
    lock = std::make_unique<FolderLock>(options.gameFolder);
    if (lock->heldElsewhere()) {
      result.error = "the game folder " + options.gameFolder.string() +
                     " is in use by another copy of the game or of this program";
      return result;
    }
  }

  // Reading the situation once tells a bad file before any fight starts; reading writes nothing.
  {
    auto probe = std::make_unique<Game>();
    SilentView view(options.turnLimit);
    CollectingProtocol sink(nullptr);
    const fs::path folder = privateFolders ? privateRoot.path() : options.gameFolder;
    if (auto problem = prepareGame(*probe, options, folder, options.seed, view, sink)) {
      result.error = *problem;
      return result;
    }
  }

  // Fights in one game folder share its statistics and logs, so they take turns there.
  const int threads = privateFolders ? std::min(options.threads, std::max(slice.count, 1)) : 1;
  std::vector<std::optional<HeadlessFight>> finished(static_cast<std::size_t>(slice.count));
  std::mutex mutex;
  std::condition_variable ready;
  std::atomic<int> next{0};

  // Slot j holds fight slice.first + j.
  auto worker = [&] {
    for (int j = next++; j < slice.count; j = next++) {
      const int i = slice.first + j;
      const fs::path& folder = privateFolders ? privateRoot.path() : options.gameFolder;
      HeadlessFight fight = runFight(options, i, folder);
      {
        std::lock_guard lock(mutex);
        finished[static_cast<std::size_t>(j)] = std::move(fight);
      }
      ready.notify_all();
    }
  };

  std::vector<std::thread> pool;
  if (threads == 1) {
    worker();
  } else {
    for (int t = 0; t < threads; ++t) pool.emplace_back(worker);
  }

  for (std::size_t j = 0; j < finished.size(); ++j) {
    HeadlessFight fight;
    {
      std::unique_lock lock(mutex);
      ready.wait(lock, [&] { return finished[j].has_value(); });
      fight = std::move(*finished[j]);
      finished[j].reset();
    }
    count(result, fight.outcome);
    if (options.onFight) options.onFight(fight);
  }
  for (auto& t : pool) t.join();
  result.ok = true;
  return result;
}

}  // namespace tv

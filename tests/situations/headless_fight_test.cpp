// Headless fights from a situation file: results, repeatability with a seed, parallel fights,
// shards, the turn limit, the private program folder, refused files, and the runner program
// itself (its shards played through GNU parallel and merged).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/FolderLock.h"
#include "situations/HeadlessFight.h"
#include "situations/SituationFile.h"
#include "support/FightFixture.h"
#include "support/TestFolder.h"

namespace tv {
namespace {

using test::readFile;

namespace fs = std::filesystem;
using test::Arena;

// Collects the paths at every depth in a set, so two listings can be compared whatever order the
// file system returns them in.
std::set<fs::path> listing(const fs::path& folder) {
  std::set<fs::path> out;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) out.insert(entry.path());
  return out;
}

// Writes a situation into the arena's folder: two against two in the gym, or two allies.
fs::path writeSituation(Arena& arena, const std::string& name, bool enemies = true) {
  // The fighters are added to the arena's own game, so a second call on the same arena would write
  // the earlier ones as well. With enemies set to false all four stand on one side, and no fight
  // can be decided by beating the other.
  Game& g = arena.g();
  arena.add(0, 0, false, true, 0);
  arena.add(2, 0, enemies, false, 3);
  arena.add(-2, 0, false, false, 0);
  arena.add(4, 0, enemies, false, 3);
  const fs::path path = arena.folder / (name + ".bxs");
  // An ASSERT cannot be used here, since it returns without a value and this function has to
  // return a path.
  EXPECT_TRUE(WriteSituation(g, path));
  return path;
}

TEST(HeadlessFights, PlayToAResultAndRepeatWithTheSameSeed) {
  Arena arena;
  HeadlessRunOptions options;
  options.situation = writeSituation(arena, "duel");
  options.episode = 1;  // the whole field is walkable, so the last two always meet
  options.fights = 6;
  options.seed = 11;
  std::vector<HeadlessFight> first;
  // The callback adds to a plain vector without a lock, so the runner has to call it for one fight
  // at a time, even when the fights themselves run on several threads.
  options.onFight = [&](const HeadlessFight& f) { first.push_back(f); };
  const HeadlessRunResult result = RunHeadlessFights(options);
  ASSERT_TRUE(result.ok) << result.error;
  // Victories and defeats alone must make up all six fights, which leaves no room for a draw or a
  // fight without a result.
  EXPECT_EQ(result.victories + result.defeats, 6);
  ASSERT_EQ(first.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(first[i].index, i);
    // Each fight takes the run's seed plus its own index: 11, 12 and so on up to 16.
    EXPECT_EQ(first[i].seed, 11u + i);
    EXPECT_NE(first[i].outcome, HeadlessOutcome::NoResult);
    // Stops the test before front() and back() are called on an empty protocol.
    ASSERT_FALSE(first[i].protocol.empty());
    EXPECT_EQ(first[i].protocol.front(), "Бой начат");
    EXPECT_EQ(first[i].protocol.back(), "Бой закончен");
    const std::string verdict =
        first[i].outcome == HeadlessOutcome::Victory ? "Победа" : "Поражение";
    // The outcome the runner reports and the verdict written in the protocol must agree.
    EXPECT_NE(std::find(first[i].protocol.begin(), first[i].protocol.end(), verdict),
              first[i].protocol.end());
  }

  // The same seeds on four threads give the same fights in the same order.
  std::vector<HeadlessFight> parallel;
  options.threads = 4;
  options.onFight = [&](const HeadlessFight& f) { parallel.push_back(f); };
  ASSERT_TRUE(RunHeadlessFights(options).ok);
  ASSERT_EQ(parallel.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    // Comparing by position checks the order too: a fight that ended early on its thread must
    // still be handed over in its turn.
    EXPECT_EQ(parallel[i].protocol, first[i].protocol) << i;
    EXPECT_EQ(parallel[i].outcome, first[i].outcome) << i;
  }
}

TEST(HeadlessFights, PlayOnlyTheirShardUnderTheRunsNumbersAndSeeds) {
  Arena arena;
  HeadlessRunOptions options;
  options.situation = writeSituation(arena, "sharded");
  options.episode = 1;
  options.fights = 7;
  options.seed = 11;
  std::vector<HeadlessFight> whole;
  options.onFight = [&](const HeadlessFight& f) { whole.push_back(f); };
  const HeadlessRunResult all = RunHeadlessFights(options);
  ASSERT_TRUE(all.ok) << all.error;

  // The number of fights stays 7, the size of the whole run; the shard settings pick a part of it.
  options.shards = 3;
  std::vector<HeadlessFight> pieced;
  long victories = 0;
  options.onFight = [&](const HeadlessFight& f) { pieced.push_back(f); };
  for (int k = 1; k <= 3; ++k) {
    options.shard = k;
    // The number of threads changes with each shard, to show that it has no influence on the
    // fights.
    options.threads = k;
    const HeadlessRunResult part = RunHeadlessFights(options);
    ASSERT_TRUE(part.ok) << part.error;
    EXPECT_EQ(part.played.first, ShardSlice(7, k, 3).first);
    // The four kinds of result must account for every fight of the slice, and for none outside it.
    EXPECT_EQ(part.victories + part.defeats + part.draws + part.noResult, part.played.count);
    victories += part.victories;
  }
  EXPECT_EQ(victories, all.victories);
  ASSERT_EQ(pieced.size(), whole.size());
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // Index and seed are those of the whole run and do not start again with each shard, so the
    // three pieces joined in order equal the undivided run.
    EXPECT_EQ(pieced[i].index, whole[i].index);
    EXPECT_EQ(pieced[i].seed, whole[i].seed);
    EXPECT_EQ(pieced[i].protocol, whole[i].protocol) << i;
  }
  // There are three shards, so the fourth is refused, not played as an empty one.
  options.shard = 4;
  EXPECT_FALSE(RunHeadlessFights(options).ok);
}

TEST(HeadlessFights, StopWithoutResultAtTheTurnLimit) {
  Arena arena;
  HeadlessRunOptions options;
  // With no enemy on the field nobody can win, so the turn limit is what ends the fight.
  options.situation = writeSituation(arena, "allies", false);
  options.turnLimit = 37;
  options.keepProtocol = false;
  long turns = 0;
  options.onFight = [&](const HeadlessFight& f) {
    turns = f.computerTurns;
    // The callback still runs without a protocol to show; the outcome and the number of turns
    // reach it all the same.
    EXPECT_TRUE(f.protocol.empty());
  };
  const HeadlessRunResult result = RunHeadlessFights(options);
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.noResult, 1);
  // The limit is exact: the fight stops after 37 computer turns, neither earlier nor later.
  EXPECT_EQ(turns, 37);
}

TEST(HeadlessFights, PlayTheEpisodesArrangementsOfItsStart) {
  // The crowd brawl hides fighter 12 at its start; a fight stopped before the hidden fighter
  // gave itself away is a draw, where the same fight elsewhere ends without a result.
  Arena arena;
  HeadlessRunOptions options;
  options.situation = writeSituation(arena, "allies", false);
  options.turnLimit = 12;
  options.keepProtocol = false;
  // The two runs share the situation and the limit, and differ in the episode alone, so the change
  // from no result to a draw comes from the episode's arrangements.
  options.episode = 3;
  EXPECT_EQ(RunHeadlessFights(options).noResult, 1);
  options.episode = 4;
  const HeadlessRunResult brawl = RunHeadlessFights(options);
  EXPECT_EQ(brawl.draws, 1);
  EXPECT_EQ(brawl.noResult, 0);
}

TEST(HeadlessFights, WriteNothingBesideTheSituationUnlessGivenAGameFolder) {
  Arena arena;
  HeadlessRunOptions options;
  options.situation = writeSituation(arena, "quiet");
  options.episode = 1;
  options.fights = 2;
  // Taken after the situation is written, so that whatever else appears in the folder was made by
  // the run.
  const auto before = listing(arena.folder);
  ASSERT_TRUE(RunHeadlessFights(options).ok);
  EXPECT_EQ(listing(arena.folder), before);

  const fs::path gameFolder = arena.folder / "game";
  fs::create_directories(gameFolder / "Vesk");
  options.gameFolder = gameFolder;
  ASSERT_TRUE(RunHeadlessFights(options).ok);
  // The statistics take their name from the situation file: quiet.bxs gives quiet.stat.
  const std::string stat = readFile(gameFolder / "Vesk" / "quiet.stat");
  // Each fight writes one "S" record at its start and one record for its result, each on its own
  // line: 2 starts and 4 lines for two fights.
  EXPECT_EQ(std::count(stat.begin(), stat.end(), 'S'), 2);
  EXPECT_EQ(std::count(stat.begin(), stat.end(), '\n'), 4);  // two starts, two results
  bool logged = false;
  for (const auto& entry : fs::directory_iterator(gameFolder / "FightLogs")) {
    // The rest of the log's name is left open; it is enough that one begins with the situation's
    // name.
    logged = logged || entry.path().filename().string().rfind("quiet_Fight_", 0) == 0;
  }
  EXPECT_TRUE(logged);
}

// Nobody reads the files of fights in a private folder, so they are kept in memory: the fights
// make no file at all and play exactly as those that write theirs.
TEST(HeadlessFights, WithoutAGameFolderMakeNoFileAndPlayAsThoseThatWriteTheirs) {
  Arena arena;
  HeadlessRunOptions options;
  options.situation = writeSituation(arena, "memory");
  options.episode = 1;
  options.fights = 4;
  // Temporary files are sent to an empty folder of the arena, where anything the run makes can be
  // seen.
  const fs::path temporary = arena.folder / "tmp";
  fs::create_directories(temporary);
  const char* savedTemporary = std::getenv("TMPDIR");
  // The value is copied before the variable is changed, because the pointer from getenv may no
  // longer be valid after setenv.
  const std::string saved = savedTemporary ? savedTemporary : "";
  ::setenv("TMPDIR", temporary.c_str(), 1);
  std::vector<std::vector<std::string>> inMemory;
  std::set<fs::path> seenDuringTheRun, folders;
  options.onFight = [&](const HeadlessFight& f) {
    inMemory.push_back(f.protocol);
    // The folder is looked at from within the callback, while the run is still going on; what a
    // run removes at its end would not show afterwards.
    for (const fs::path& p : listing(temporary)) {
      if (!fs::is_directory(p)) seenDuringTheRun.insert(p);
      folders.insert(p);
    }
  };
  // The result is kept and checked after TMPDIR is put back. An ASSERT at this point would leave
  // the test at once, and later tests would inherit the changed variable.
  const bool ran = RunHeadlessFights(options).ok;
  if (savedTemporary) {
    ::setenv("TMPDIR", saved.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
  ASSERT_TRUE(ran);
  // The run's own folder, and nothing in it.
  EXPECT_TRUE(seenDuringTheRun.empty()) << *seenDuringTheRun.begin();
  // Every fight reports the same path, so the set holds a single folder for the whole run, not one
  // for each fight.
  EXPECT_EQ(folders.size(), 1u);

  std::vector<std::vector<std::string>> onDisk;
  options.gameFolder = arena.folder / "game";
  fs::create_directories(options.gameFolder / "Vesk");
  options.onFight = [&](const HeadlessFight& f) { onDisk.push_back(f.protocol); };
  ASSERT_TRUE(RunHeadlessFights(options).ok);
  // Seeds and settings are the same in both runs, so keeping the files in memory must not change a
  // single line of any protocol.
  EXPECT_EQ(inMemory, onDisk);
  EXPECT_TRUE(fs::exists(options.gameFolder / "Vesk" / "memory.stat"));
}

// The game's own generator: fights still reach their results, but the seeds no longer decide
// them.
TEST(HeadlessFights, WithTheClockRandomGeneratorDoNotFollowTheSeeds) {
  Arena arena;
  HeadlessRunOptions options;
  options.situation = writeSituation(arena, "clock");
  options.episode = 1;
  options.fights = 6;
  std::vector<std::vector<std::string>> seeded, clocked;
  options.onFight = [&](const HeadlessFight& f) { seeded.push_back(f.protocol); };
  ASSERT_TRUE(RunHeadlessFights(options).ok);
  // From here on the generator is the one thing that differs from the first run.
  options.clockRandom = true;
  options.onFight = [&](const HeadlessFight& f) { clocked.push_back(f.protocol); };
  const HeadlessRunResult result = RunHeadlessFights(options);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.victories + result.defeats, 6);
  // The six protocols are compared together, so one fight that happens to go the same way does not
  // fail the test.
  EXPECT_NE(clocked, seeded);
}

TEST(HeadlessFights, RefuseMissingDamagedAndEmptySituations) {
  Arena arena;
  HeadlessRunOptions options;
  options.situation = arena.folder / "missing.bxs";
  HeadlessRunResult result = RunHeadlessFights(options);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("no such file"), std::string::npos);

  options.situation = arena.folder / "damaged.bxs";
  // The file exists and can be read, so the refusal has to come from its contents.
  std::ofstream(options.situation, std::ios::binary) << "not a situation at all";
  result = RunHeadlessFights(options);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("damaged"), std::string::npos);

  options.situation = arena.folder / "empty.bxs";
  // No fighter has been added to the arena yet, so this is a well-formed situation with nobody in
  // it.
  ASSERT_TRUE(WriteSituation(arena.g(), options.situation));
  result = RunHeadlessFights(options);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("no fighter"), std::string::npos);

  arena.add(0, 0, true);
  // A fighter who is not on the field does not make a situation playable. The file written before
  // is replaced under the same name.
  arena.g().F(1).OnField = False;
  ASSERT_TRUE(WriteSituation(arena.g(), options.situation));
  EXPECT_FALSE(RunHeadlessFights(options).ok);
}

// What stands in the situation's place is named: a folder, a pipe, a device, a loop of links.
TEST(HeadlessFights, SayWhatStandsInTheSituationsPlace) {
  Arena arena;
  HeadlessRunOptions options;
  // Each case makes its own obstacle at the path the runner is given, and names the words the
  // refusal must contain.
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;
  };
  // Opening a pipe for reading normally waits for a writer, so the kind of file has to be found
  // out before it is opened. The device is reached through a link, which shows that links are
  // followed. The last link points to its own name and so leads back to itself.
  for (const Case& c : std::vector<Case>{
           {"Folder", [](const fs::path& p) { fs::create_directory(p); }, "a folder, not a file"},
           {"Pipe", [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); }, "not a regular file"},
           {"DevNull", [](const fs::path& p) { fs::create_symlink("/dev/null", p); },
            "not a regular file"},
           {"LinkLoop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
            "symbolic links lead round in a circle"}}) {
    options.situation = arena.folder / (std::string(c.name) + ".bxs");
    c.make(options.situation);
    const HeadlessRunResult result = RunHeadlessFights(options);
    EXPECT_FALSE(result.ok) << c.name;
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.name << ": " << result.error;
  }
}

// A game folder the fights cannot write into is refused before any fight, and nothing is made
// outside a folder that exists; a folder another program writes into is refused too.
TEST(HeadlessFights, RefuseAGameFolderTheyCannotWriteInto) {
  Arena arena;
  arena.add(0, 0, true);
  arena.add(2, 0, false);
  HeadlessRunOptions options;
  options.situation = arena.folder / "s.bxs";
  ASSERT_TRUE(WriteSituation(arena.g(), options.situation));
  struct Case {
    fs::path folder;
    std::string says;
  };
  test::writeFile(arena.folder / "file", "");
  // In the first case neither the folder nor the one above it exists. /proc/self is a folder that
  // exists but takes no new files, not even from the superuser.
  std::vector<Case> cases = {{arena.folder / "none" / "deeper", "does not exist, nor does"},
                             {arena.folder / "file", "is not a folder"},
                             {"/proc/self", "cannot write into the game folder"}};
  // A folder that exists but may not be written into is refused for its permissions, not for
  // the situations folder they kept from being made (permissions do not bind the superuser).
  const fs::path locked = arena.folder / "locked";
  fs::create_directory(locked);
  // The folder can still be entered and listed, so writing is the one thing refused.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  if (::geteuid() != 0)
    cases.push_back({locked, std::string("cannot write into the game folder ") + locked.string() +
                                 ": " + std::strerror(EACCES)});
  for (const Case& c : cases) {
    options.gameFolder = c.folder;
    const HeadlessRunResult result = RunHeadlessFights(options);
    EXPECT_FALSE(result.ok) << c.folder;
    EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
  }
  // The checks in the loop are EXPECTs, which do not leave the test, so this line is reached and
  // the permissions are given back even after a failed case.
  fs::permissions(locked, fs::perms::owner_all);
  // A refusal must not leave behind part of the path it was given.
  EXPECT_FALSE(fs::exists(arena.folder / "none"));

  options.gameFolder = arena.folder / "game";  // made, as its folder exists
  {
    // This run makes the game folder, and has to let go of it at its end, or the lock taken next
    // would not be held.
    EXPECT_TRUE(RunHeadlessFights(options).ok);
    // A second holder stands in for another program. The lock ends with this block, and the run
    // after it succeeds again.
    const FolderLock other(options.gameFolder);
    ASSERT_TRUE(other.held());
    const HeadlessRunResult result = RunHeadlessFights(options);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("in use"), std::string::npos) << result.error;
  }
  EXPECT_TRUE(RunHeadlessFights(options).ok);
}

// The program built beside the tests.
fs::path runnerProgram() {
  // The program is looked for in the folder "bin" beside the game folder, so it has to be built
  // before these tests run.
  return fs::path(TALIVERIA_GAME_DIR).parent_path() / "bin" / "taliveria-fight";
}

// Runs the program through the shell and returns its exit code, or -1 when the shell did not end
// normally. The arguments are pasted in as they are, so callers put paths in single quotes
// themselves. Both output files are overwritten by each call, so they must be read before the next
// one.
int run(const std::string& arguments, const fs::path& out, const fs::path& err) {
  const std::string command = "'" + runnerProgram().string() + "' " + arguments + " >'" +
                              out.string() + "' 2>'" + err.string() + "'";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FightRunnerProgram, PrintsTheProtocolAndTheTallyAndRefusesBadInput) {
  ASSERT_TRUE(fs::exists(runnerProgram())) << runnerProgram();
  Arena arena;
  const fs::path situation = writeSituation(arena, "cli");
  const fs::path out = arena.folder / "out.txt";
  const fs::path err = arena.folder / "err.txt";

  EXPECT_EQ(
      run("'" + situation.string() + "' --fights 3 --seed 5 --threads 2 --episode 1", out, err), 0);
  const std::string printed = readFile(out);
  // Fights are numbered from 1 in the printed text: the third has index 2 and therefore seed 5 + 2
  // = 7.
  EXPECT_NE(printed.find("--- fight 3, seed 7 ---"), std::string::npos);
  EXPECT_NE(printed.find("Бой начат"), std::string::npos);
  EXPECT_NE(printed.find("result: "), std::string::npos);
  EXPECT_NE(printed.find("no result 0\n"), std::string::npos);

  EXPECT_EQ(run("'" + situation.string() + "' --quiet --fights 2 --episode 3", out, err), 0);
  const std::string tally = readFile(out);
  // A quiet run prints one line, the tally, and no protocol.
  EXPECT_EQ(std::count(tally.begin(), tally.end(), '\n'), 1) << tally;
  EXPECT_EQ(tally.rfind("victories ", 0), 0u) << tally;

  EXPECT_EQ(run("'" + situation.string() + "' --clock-random --fights 2 --episode 1", out, err), 0);
  const std::string clocked = readFile(out);
  EXPECT_NE(clocked.find("--- fight 2 ---"), std::string::npos) << clocked;
  // The clock generator does not follow the seeds, so the headings must not name one.
  EXPECT_EQ(clocked.find(", seed "), std::string::npos) << clocked;

  // From here on the program refuses its input. It returns 2 each time, and the reason is looked
  // for in the error output.
  EXPECT_EQ(run("'" + (arena.folder / "none.bxs").string() + "'", out, err), 2);
  EXPECT_NE(readFile(err).find("no such file"), std::string::npos);
  EXPECT_EQ(run("'" + arena.folder.string() + "'", out, err), 2);
  EXPECT_NE(readFile(err).find("a folder, not a file"), std::string::npos);
  EXPECT_EQ(run("'" + situation.string() + "' --game-dir /proc/self", out, err), 2);
  EXPECT_NE(readFile(err).find("cannot write into the game folder /proc/self"), std::string::npos);
  EXPECT_EQ(run("'" + situation.string() + "' --game-dir '" +
                    (arena.folder / "none" / "x").string() + "'",
                out, err),
            2);
  // The refused game folder must not have been made, nor the folder above it.
  EXPECT_FALSE(fs::exists(arena.folder / "none"));
  // A number that is not written in digits is refused, and so is a call that names no situation.
  EXPECT_EQ(run("'" + situation.string() + "' --fights zero", out, err), 2);
  EXPECT_EQ(run("--quiet", out, err), 2);
}

TEST(FightRunnerProgram, PlaysShardsAsJsonAndMergesThemIntoTheTallyOfOneRun) {
  Arena arena;
  const std::string situation = "'" + writeSituation(arena, "shards").string() + "'";
  // The whole run and its shards share these arguments; with a different seed, team or number of
  // fights the shards would not belong to the same run.
  const std::string fights = situation + " --fights 9 --seed 4 --episode 1 --team-b novice";
  const fs::path out = arena.folder / "out.txt";
  const fs::path err = arena.folder / "err.txt";
  ASSERT_EQ(run(fights + " --quiet", out, err), 0) << readFile(err);
  const std::string whole = readFile(out);
  EXPECT_EQ(whole.rfind("victories ", 0), 0u) << whole;

  std::string files;
  for (int k = 1; k <= 3; ++k) {
    const fs::path shard = arena.folder / ("shard" + std::to_string(k) + ".json");
    // The program's output goes straight into the shard's file, which is later given to the merge.
    ASSERT_EQ(run(fights + " --json --shard " + std::to_string(k) + "/3", shard, err), 0)
        << readFile(err);
    const std::string json = readFile(shard);
    EXPECT_EQ(std::count(json.begin(), json.end(), '\n'), 1) << json;
    EXPECT_NE(json.find("\"team_b\":\"novice\""), std::string::npos) << json;
    // Nine fights in three shards make three each, so the first seeds are 4, 7 and 10.
    EXPECT_NE(json.find("\"first_seed\":" + std::to_string(4 + 3 * (k - 1))), std::string::npos)
        << json;
    files += " '" + shard.string() + "'";
  }
  ASSERT_EQ(run("--merge" + files, out, err), 0) << readFile(err);
  // The merged tally must match the text of the undivided run to the last character.
  EXPECT_EQ(readFile(out), whole);

  const std::string first = " '" + (arena.folder / "shard1.json").string() + "'";
  // Shard 1 is given twice here, so its seeds overlap; given alone below, it leaves the seeds of
  // the other two unplayed.
  EXPECT_EQ(run("--merge" + files + first, out, err), 2);
  EXPECT_NE(readFile(err).find("overlapping"), std::string::npos) << readFile(err);
  EXPECT_EQ(run("--merge" + first, out, err), 2);
  EXPECT_NE(readFile(err).find("missing"), std::string::npos) << readFile(err);
  const fs::path tallyLine = arena.folder / "tally.txt";
  // A tally in words is no JSON and cannot be merged.
  std::ofstream(tallyLine) << whole;
  EXPECT_EQ(run("--merge '" + tallyLine.string() + "'", out, err), 2);
  const fs::path empty = arena.folder / "empty.json";
  // An empty file holds no tally at all, and a merge of nothing is refused rather than printed as
  // zeros.
  std::ofstream{empty};
  EXPECT_EQ(run("--merge '" + empty.string() + "'", out, err), 2);
  EXPECT_EQ(run(fights + " --team-b nobody", out, err), 2);
  // A shard number above the number of shards is refused, and so is one given without that number.
  EXPECT_EQ(run(fights + " --shard 4/3", out, err), 2);
  EXPECT_EQ(run(fights + " --shard 1", out, err), 2);
}

TEST(FightRunnerProgram, ShardsPlayedThroughGnuParallelMergeToTheWholeRun) {
  // Without GNU parallel the test is skipped, not failed, since the program under test does not
  // depend on it.
  if (std::system("command -v parallel >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "GNU parallel is missing (scripts/install-deps.sh installs it)";
  Arena arena;
  // The fights start from the game's own first situation, not from one made by the arena.
  const fs::path episode = fs::path(TALIVERIA_GAME_DIR) / "Vesk" / "1.bxs";
  ASSERT_TRUE(fs::exists(episode)) << episode;
  const std::string fights =
      "'" + episode.string() + "' --fights 40 --seed 100 --episode 0 --team-b novice";
  const fs::path out = arena.folder / "out.txt";
  const fs::path err = arena.folder / "err.txt";
  ASSERT_EQ(run(fights + " --quiet", out, err), 0) << readFile(err);
  const std::string whole = readFile(out);

  const fs::path shards = arena.folder / "shards.json";
  // Each job's output comes back whole, one job after another: the four tallies in one file.
  const std::string command = "parallel --will-cite --jobs 4 \"'" + runnerProgram().string() +
                              "' " + fights + " --json --shard {}/4\" ::: 1 2 3 4 >'" +
                              shards.string() + "' 2>'" + err.string() + "'";
  // Parallel returns zero when all its jobs succeeded, so one failed shard stops the test here.
  ASSERT_EQ(std::system(command.c_str()), 0) << readFile(err);
  const std::string json = readFile(shards);
  EXPECT_EQ(std::count(json.begin(), json.end(), '\n'), 4) << json;
  // The jobs may finish in any order, and the tallies then stand in the file in that order; the
  // merge does not depend on it.
  ASSERT_EQ(run("--merge '" + shards.string() + "'", out, err), 0) << readFile(err);
  EXPECT_EQ(readFile(out), whole);
}

}  // namespace
}  // namespace tv

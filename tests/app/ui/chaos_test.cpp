// The real program under random input on the offscreen platform: a seeded player sends thousands
// of clicks, pointer moves, drags and keys to whatever window is on top (the battle screen in and
// out of fights, the menus, the chooser, the personage editor, message and input boxes, all
// answered at random), with every episode open and one of them damaged. When the program ends
// (by "Выход", or closed on purpose at random moments) a new one is started on the same folder.
// The game's waits run at a thousandth of their length, so that a fight takes moments.
//
// At the end the program still answers a key, it closes cleanly, and every statistics,
// situation, snapshot and personage file it wrote reads back; every fight log holds whole lines.
//
// A failure prints its seed and the last inputs. More seeds, or a replay of one:
//   scripts/random-input.sh "3 4 5" 20000      (seeds, inputs each; the asan build)
// which runs RandomInput.DISABLED_MoreSeeds with TALIVERIA_CHAOS_SEEDS and TALIVERIA_CHAOS_INPUTS;
// TALIVERIA_CHAOS_TRACE=1 prints every input as it is sent.
#include <gtest/gtest.h>

#include <QPrinterInfo>
#include <QScopeGuard>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "app/GameProgram.h"
#include "app/ui/RandomPlayer.h"
#include "battle/ui/ScreenFixture.h"
#include "core/EpisodeTables.h"
#include "core/Settings.h"
#include "core/StartUp.h"
#include "editor/PersonageFile.h"
#include "files/ZipArchive.h"
#include "situations/EpisodeUnlock.h"
#include "situations/GameStart.h"
#include "situations/SituationFile.h"
#include "situations/Statistics.h"
#include "support/TestFolder.h"
#include "support/ui/GameFolder.h"

namespace tv::test {
namespace {

namespace fs = std::filesystem;

constexpr double ChaosTimeScale = 0.001;
constexpr long CiInputs = 10000;

std::string replayHint(std::uint64_t seed, long inputs) {
  return "scripts/random-input.sh " + std::to_string(seed) + " " + std::to_string(inputs) +
         " (TALIVERIA_CHAOS_TRACE=1 prints every input)";
}

// Ends the process with the seed and the last inputs when no window event has been handled for
// a long time: a hang shows as such, not as a test killed by its time limit.
class Watchdog {
 public:
  Watchdog(RandomPlayer& player, std::uint64_t seed, long inputs)
      : m_thread([&player, seed, inputs, this] {
          int silent = 0;
          while (!m_stop) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            silent = player.alive() ? 0 : silent + 1;
            const char* problem = nullptr;
            if (silent >= HangSeconds) problem = "no window event handled for two minutes: a hang";
            if (player.carefulSeconds() > CarefulSeconds && !player.finished())
              problem = "the program cannot be brought to answer a key";
            if (!problem) continue;
            std::fprintf(stderr, "chaos: %s. Seed %llu; replay: %s\nThe last inputs:\n", problem,
                         static_cast<unsigned long long>(seed), replayHint(seed, inputs).c_str());
            for (const std::string& line : player.recent())
              std::fprintf(stderr, "  %s\n", line.c_str());
            std::abort();
          }
        }) {}
  ~Watchdog() {
    m_stop = true;
    m_thread.join();
  }

 private:
  static constexpr int HangSeconds = 120;
  static constexpr double CarefulSeconds = 120;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

// A program folder with every episode open; the situation of one of them (not the first) is
// damaged, so that the idle screen with its editing commands is met too.
class ChaosFolder {
 public:
  explicit ChaosFolder(std::uint64_t seed) : m_damaged(1 + static_cast<Long>(seed % 6)) {
    m_folder.copyFolder("Personages");
    for (const char* file : {"Vesk/1.bxs", "Vesk/1.txt", "Vesk/1.bmp", "Vesk/1.mid", "Vesk/e"})
      m_folder.copyFile(file);
    const bool unpacked =
        ExtractZipFlat(m_folder / "Vesk/e", Settings{}.ArchivePassword, m_folder / "Vesk",
                       [](const std::string&) { return true; });
    EXPECT_TRUE(unpacked);
    writeFile(m_folder / "Vesk" / (damagedId() + ".bxs"), std::string(200, '\x7F'));
  }
  const fs::path& path() const { return m_folder.path(); }
  fs::path operator/(const std::string& relative) const { return m_folder / relative; }
  std::string damagedId() const {
    return std::string(EpisodeIds[static_cast<std::size_t>(m_damaged)]);
  }

 private:
  GameFolder m_folder;
  Long m_damaged;
};

// --- what the program wrote must read back ---

Long episodeOfId(const std::string& id) {
  for (Long e = 0; e < EpisodeCount; ++e)
    if (id == EpisodeIds[static_cast<std::size_t>(e)]) return e;
  return -1;
}

struct Written {
  long starts = 0;
  long results = 0;
  long situations = 0;
  long snapshots = 0;
  long personages = 0;
  long logs = 0;
};

// Every record a whole line, a letter and its check number, and the game reads the file. (A
// record may carry the check of another episode: after a situation that failed to load, a fight
// arranged on the idle screen records under the episode chosen last, and the file's reader
// leaves such records out.)
void checkStatistics(const fs::path& file, Written& written) {
  SCOPED_TRACE(file.filename().string());
  const Long episode = episodeOfId(file.stem().string());
  ASSERT_GE(episode, 0);
  const std::string text = readFile(file);
  EXPECT_TRUE(text.empty() || text.ends_with("\r\n"));
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    const std::string line = text.substr(start, end - start);
    start = end + 2;
    ASSERT_GE(line.size(), 2u) << line;
    ASSERT_NE(std::string("SVND").find(line[0]), std::string::npos) << line;
    ASSERT_EQ(line.find_first_not_of("0123456789", 1), std::string::npos) << line;
    const bool valid = std::stol(line.substr(1)) % StatModulus ==
                       StatExpectedRemainder(static_cast<unsigned char>(line[0]), episode);
    if (valid) (line[0] == 'S' ? written.starts : written.results) += 1;
  }
  Game g;
  InitialiseGame(g, StartupOptions{});
  Long s = 0, w = 0, d = 0, l = 0;
  std::string summary = "unread";
  SummariseStatistics(g, file, s, w, d, l, summary);
  if (!text.empty()) {
    EXPECT_NE(summary, "unread");
  }
}

void checkSituation(const fs::path& file) {
  Game g;
  InitialiseGame(g, StartupOptions{});
  EXPECT_TRUE(ReadSituation(g, file)) << file;
}

void checkWrittenFiles(const ChaosFolder& folder, Written& written) {
  for (const auto& entry : fs::directory_iterator(folder / "Vesk")) {
    const fs::path& p = entry.path();
    if (p.extension() == ".stat") checkStatistics(p, written);
    if (p.extension() == ".bxs" && p.stem() != folder.damagedId()) {
      checkSituation(p);
      ++written.situations;
    }
  }
  if (fs::exists(folder / "FightLogs")) {
    TestFolder unpacked;
    for (const auto& entry : fs::directory_iterator(folder / "FightLogs")) {
      const fs::path& p = entry.path();
      if (p.extension() == ".txt") {
        const std::string log = readFile(p);
        EXPECT_TRUE(log.empty() || log.ends_with("\r\n")) << p;
        ++written.logs;
      } else if (p.extension() == ".bxs") {
        checkSituation(p);
        ++written.snapshots;
      } else if (p.extension() == ".zip") {
        EXPECT_FALSE(ListZipEntries(p).empty()) << p;
        EXPECT_TRUE(ExtractZipFlat(p, "", unpacked.path(), [](const std::string&) { return true; }))
            << p;
      }
    }
    for (const auto& entry : fs::directory_iterator(unpacked.path())) {
      checkSituation(entry.path());
      ++written.snapshots;
    }
  }
  for (const auto& entry : fs::directory_iterator(folder / "Personages")) {
    PersonageForm values;
    const EditorOutcome read = LoadPersonageFile(entry.path(), values);
    EXPECT_TRUE(read) << entry.path() << ": " << read.Message;
    ++written.personages;
  }
}

// --- the run ---

class ChaosRun {
 public:
  ChaosRun(std::uint64_t seed, long inputs)
      : m_seed(seed), m_inputs(inputs), m_folder(seed), m_player(seed) {
    m_player.trace = std::getenv("TALIVERIA_CHAOS_TRACE") != nullptr;
    // No print job may ever reach a printer: the player presses "Печать" only where none is
    // known, and then it only says so.
    m_player.mayPrint = QPrinterInfo::availablePrinterNames().isEmpty();
  }

  // Plays until the player is finished: each program that ends before is unwound and followed
  // by a new one.
  void play() {
    std::fprintf(stderr, "chaos: seed %llu, %ld inputs; replay: %s\n",
                 static_cast<unsigned long long>(m_seed), m_inputs,
                 replayHint(m_seed, m_inputs).c_str());
    Watchdog watchdog(m_player, m_seed, m_inputs);
    m_player.playUntil(m_inputs);
    m_player.start();
    for (;;) {
      if (!m_program) startProgram();
      // Control comes back here only once every handler of the game has returned.
      waitUntil([this] { return m_ended; }, 1 << 30);
      ASSERT_TRUE(finishProgram()) << "a window was left open after the program ended";
      if (m_player.finished()) break;
    }
    m_player.stop();
    EXPECT_TRUE(m_player.answered()) << "the program no longer answered a key";
  }

  std::string report(const Written& w) const {
    const PlayerCounts& c = m_player.counts();
    std::ostringstream out;
    out << "chaos: seed " << m_seed << ": " << c.inputs << " inputs (" << c.screen
        << " on the screen, " << c.boxes << " on message boxes, " << c.menus << " on menus, "
        << c.choosers << " on the chooser, " << c.editors << " on the editor, " << c.inputBoxes
        << " on input boxes), " << m_programs << " programs, " << c.closesOnPurpose
        << " closed on purpose; written: " << w.starts << " fights started, " << w.results
        << " results, " << w.logs << " fight logs, " << w.snapshots << " snapshots, "
        << w.situations << " situations, " << w.personages << " personages";
    return out.str();
  }

  const ChaosFolder& folder() const { return m_folder; }
  const RandomPlayer& player() const { return m_player; }
  std::vector<std::string> recentInputs() { return m_player.recent(); }

 private:
  void startProgram() {
    m_program = std::make_unique<ui::GameProgram>(m_folder.path(), "taliveria", StartupOptions{});
    m_program->pacing().setTimeScale(ChaosTimeScale);
    m_ended = false;
    m_program->onQuit = [this] { m_ended = true; };
    ++m_programs;
    m_player.attach(m_program.get());
    m_program->start();
  }

  // Once the program has ended, every handler of the game has unwound and nothing modal is left.
  bool finishProgram() {
    const bool unwound = waitUntil(
        [this] { return m_program->pacing().depth() == 0 && RandomPlayer::nothingModalLeft(); },
        30000);
    m_player.attach(nullptr);
    m_program.reset();
    return unwound;
  }

  std::uint64_t m_seed;
  long m_inputs;
  ChaosFolder m_folder;
  RandomPlayer m_player;
  std::unique_ptr<ui::GameProgram> m_program;
  bool m_ended = false;
  long m_programs = 0;
};

// The offscreen platform says at every window what it cannot do; that is no news here.
QtMessageHandler& noisyHandler() {
  static QtMessageHandler handler = nullptr;
  return handler;
}
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QStringLiteral("This plugin does not support"))) return;
  if (noisyHandler()) noisyHandler()(type, context, message);
}

void playAtRandom(std::uint64_t seed, long inputs) {
  noisyHandler() = qInstallMessageHandler(quietHandler);
  const auto restore = qScopeGuard([] { qInstallMessageHandler(noisyHandler()); });
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"))
      << "random input is sent to offscreen windows only";
  // No printer is ever reached, whatever the machine has.
  setenv("CUPS_SERVER", "/nonexistent/cups.sock", 1);
  SCOPED_TRACE("seed " + std::to_string(seed) + "; replay: " + replayHint(seed, inputs));
  ChaosRun run(seed, inputs);
  try {
    run.play();
  } catch (const std::exception& e) {
    ADD_FAILURE() << "an exception escaped: " << e.what();
  } catch (...) {
    ADD_FAILURE() << "an exception escaped";
  }
  if (::testing::Test::HasFailure()) {
    for (const std::string& line : run.recentInputs()) std::fprintf(stderr, "  %s\n", line.c_str());
    return;
  }
  Written written;
  checkWrittenFiles(run.folder(), written);
  std::fprintf(stderr, "%s\n", run.report(written).c_str());
  // The run got about: the chooser was played and fights were started.
  EXPECT_GT(run.player().counts().choosers, 0);
  EXPECT_GT(written.starts, 0);
}

class RandomInput : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(RandomInput, LeavesTheProgramAnsweringAndItsFilesReadable) {
  playAtRandom(GetParam(), CiInputs);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomInput, ::testing::Values(1, 2));

// The seeds of TALIVERIA_CHAOS_SEEDS, each with TALIVERIA_CHAOS_INPUTS inputs (20,000 unless
// given); run on request, see the top of this file.
TEST(RandomInput, DISABLED_MoreSeeds) {
  const char* seeds = std::getenv("TALIVERIA_CHAOS_SEEDS");
  const char* inputs = std::getenv("TALIVERIA_CHAOS_INPUTS");
  std::istringstream list(seeds ? seeds : "3");
  const long count = inputs ? std::atol(inputs) : 20000;
  std::uint64_t seed = 0;
  while (list >> seed) playAtRandom(seed, count);
}

}  // namespace
}  // namespace tv::test

// Long play through the program's real windows: episode 1 chosen in the chooser, its intro read
// through, its fight started and given up at once with "Конец боя", and so on, fight after fight
// in one process, with the game's waits at a thousandth of their length. Each time the chooser
// shows, the stack must be exactly as deep as the first time and only the load command must be
// running: no recursion, no modal window inside another, however long the play.
//
// The normal tests play 30 fights. The long run plays 1,000 (or TALIVERIA_LONG_PLAY_FIGHTS) and
// prints the resident memory after fights 100 and 1,000; see docs/faults.md:
//   build/dev/bin/app_ui_tests --gtest_also_run_disabled_tests
//     --gtest_filter='LongPlay.DISABLED_AThousandFightsOnAFlatStack'
#include <gtest/gtest.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

#include "app/GameProgram.h"
#include "battle/ui/BattleScreen.h"
#include "battle/ui/ScaledWindow.h"
#include "battle/ui/ScreenFixture.h"
#include "core/ui/EventPacing.h"
#include "support/TestFolder.h"
#include "support/ui/GameFolder.h"
#include "support/ui/ModalAnswerer.h"

namespace tv::test {
namespace {

// The processor time this process has used, in milliseconds: unlike the time on the clock it does
// not grow when other programs load the machine.
long cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

long residentKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct LongPlayFigures {
  long fights = 0;                     // fights started
  std::vector<std::uintptr_t> stacks;  // a local's address at each showing of the chooser
  std::vector<int> depths;             // calls into the game running then
  std::vector<long> residentEvery100;  // KiB, once 100, 200, ... fights have been played
  std::vector<long> msEvery100;        // how long each hundred fights took
  std::vector<long> cpuMsEvery100;     // and the processor time they took
  long residentAfter100 = 0;
  long residentAtTheEnd = 0;
  long protocolLines = 0;
  long startRecords = 0;  // "S" lines of the episode's statistics
};

LongPlayFigures playFights(long fights) {
  GameFolder folder;
  for (const char* file : {"Vesk/1.bxs", "Vesk/1.txt", "Vesk/1.bmp", "Vesk/1.mid"})
    folder.copyFile(file);
  std::filesystem::create_directories(folder / "FightLogs");  // not the first run

  auto program = std::make_unique<ui::GameProgram>(folder.path(), "taliveria", StartupOptions{});
  program->pacing().setTimeScale(0.001);
  int quits = 0;
  program->onQuit = [&] { ++quits; };
  Game& g = program->game();

  LongPlayFigures figures;
  QElapsedTimer hundred;
  hundred.start();
  long cpuAtHundred = cpuMs();
  ModalAnswerer answerer;  // every intro box answered OK
  answerer.onChooser = [&](ui::ChooserForm& form) {
    // The answerer's notes of the boxes and buttons it saw would grow with every fight and be
    // measured with the game.
    answerer.seen.clear();
    answerer.captions.clear();
    // The hundreds are timed from the first showing of the chooser, the start-up left out.
    if (figures.fights == 0) {
      hundred.restart();
      cpuAtHundred = cpuMs();
    }
    int marker = 0;
    figures.stacks.push_back(reinterpret_cast<std::uintptr_t>(&marker));
    figures.depths.push_back(program->pacing().depth());
    if (figures.fights > 0 && figures.fights % 100 == 0) {
      figures.residentEvery100.push_back(residentKiB());
      figures.msEvery100.push_back(hundred.restart());
      const long cpu = cpuMs();
      figures.cpuMsEvery100.push_back(cpu - cpuAtHundred);
      cpuAtHundred = cpu;
    }
    if (figures.fights == 100) figures.residentAfter100 = residentKiB();
    if (figures.fights < fights) {
      ++figures.fights;
      form.list()->setCurrentRow(0);
      form.confirmButton()->click();
    } else {
      figures.residentAtTheEnd = residentKiB();
      figures.protocolLines = program->screen().protocolList()->count();
      form.cancel();
    }
  };
  // The player gives the fight up as soon as it is the player's turn.
  QTimer giveUp;
  giveUp.setInterval(2);
  QObject::connect(&giveUp, &QTimer::timeout, [&] {
    if (g.FightActive && !g.Busy && !g.Screen.ChooserOpen && g.CurrentFighter > 0 &&
        isTrue(g.F(g.CurrentFighter).Human))
      program->screen().command2()->click();  // "Конец боя"
  });
  giveUp.start();
  program->start();
  EXPECT_TRUE(waitUntil([&] { return quits == 1; }, 1 << 30));
  program.reset();
  std::ifstream stat(folder / "Vesk/1.stat");
  for (std::string line; std::getline(stat, line);) figures.startRecords += line.starts_with('S');
  return figures;
}

void expectFlat(const LongPlayFigures& f, long fights) {
  ASSERT_EQ(f.fights, fights);
  EXPECT_EQ(f.startRecords, fights);  // every one of them a fight really started
  ASSERT_EQ(f.stacks.size(), static_cast<std::size_t>(fights) + 1);
  EXPECT_EQ(*std::min_element(f.stacks.begin(), f.stacks.end()), f.stacks.front());
  EXPECT_EQ(*std::max_element(f.stacks.begin(), f.stacks.end()), f.stacks.front());
  for (const int depth : f.depths) EXPECT_EQ(depth, 1);
}

TEST(LongPlay, ThirtyFightsOnAFlatStack) {
  const LongPlayFigures f = playFights(30);
  expectFlat(f, 30);
}

TEST(LongPlay, DISABLED_AThousandFightsOnAFlatStack) {
  const char* asked = std::getenv("TALIVERIA_LONG_PLAY_FIGHTS");
  const long fights = asked ? std::atol(asked) : 1000;
  ASSERT_GT(fights, 100);
  const LongPlayFigures f = playFights(fights);
  expectFlat(f, fights);
  const double change = 100.0 * (f.residentAtTheEnd - f.residentAfter100) / f.residentAfter100;
  std::printf(
      "long play: %ld fights; stack at the chooser %s; resident memory after fight 100: "
      "%ld KiB, after fight %ld: %ld KiB (%+.1f %%); %ld protocol lines on the screen\n",
      f.fights, f.stacks.front() == f.stacks.back() ? "flat" : "NOT flat", f.residentAfter100,
      f.fights, f.residentAtTheEnd, change, f.protocolLines);
  std::printf("every 100 fights: resident KiB");
  for (const long kib : f.residentEvery100) std::printf(" %ld", kib);
  std::printf("; ms");
  for (const long ms : f.msEvery100) std::printf(" %ld", ms);
  std::printf("; processor ms");
  for (const long ms : f.cpuMsEvery100) std::printf(" %ld", ms);
  std::printf("\n");
  // Flat: the memory after the last fight within 5 % of that after fight 100, and the last
  // hundred fights no more than 10 % slower than the first, in the processor time they took (on
  // a shared machine the clock's time tells the load of the others).
  EXPECT_LE(change, 5.0);
  ASSERT_GE(f.cpuMsEvery100.size(), 2u);
  const auto slower = [](const std::vector<long>& every100) {
    return 100.0 * (every100.back() - every100.front()) / every100.front();
  };
  std::printf(
      "the last hundred fights against the first: %+.1f %% processor time, %+.1f %% on "
      "the clock\n",
      slower(f.cpuMsEvery100), slower(f.msEvery100));
  EXPECT_LE(slower(f.cpuMsEvery100), 10.0);
}

}  // namespace
}  // namespace tv::test

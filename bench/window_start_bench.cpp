// How long the real battle screen takes from its window appearing to the idle screen (every
// picture loaded, the masks built, the controls in place), and how long a snapshot of a fight
// holds the screen up after a player's turn. Offscreen, on the built game's data.
//
//   build/release/bin/window_start_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <chrono>
#include <filesystem>
#include <memory>

#include "app/GameProgram.h"
#include "battle/ui/ScaledWindow.h"
#include "fight/CurrentCharacteristics.h"
#include "situations/Snapshot.h"

namespace {

namespace fs = std::filesystem;

// A program folder of the built game, with folders of its own for what a run writes.
struct BenchFolder {
  BenchFolder() {
    path = fs::temp_directory_path() / ("taliveria-bench-" + std::to_string(::getpid()));
    fs::create_directories(path / "Vesk");
    for (const char* linked : {"Master.dat", "Critter.dat", "Sounds", "Personages"})
      fs::create_directory_symlink(fs::path(TALIVERIA_GAME_DIR) / linked, path / linked);
  }
  ~BenchFolder() { fs::remove_all(path); }
  fs::path path;
};

void BM_WindowToIdleScreen(benchmark::State& state) {
  BenchFolder folder;
  for (auto _ : state) {
    tv::ui::GameProgram program(folder.path, "taliveria", tv::StartupOptions{});
    program.setLoadCommand([](tv::Game&, bool) { return tv::LoadOutcome::Started; });
    program.onQuit = [] {};
    QElapsedTimer clock;
    program.start();
    clock.start();
    while (program.game().Busy) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) * 1e-9);
    program.window().close();
  }
}
BENCHMARK(BM_WindowToIdleScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The snapshot written after every player's turn: the situation and its archive.
void BM_SnapshotAfterATurn(benchmark::State& state) {
  BenchFolder folder;
  tv::Game g;
  g.Files.ProgramFolder = folder.path;
  g.Files.CurrentFolder = folder.path;
  g.FightName = "1";
  g.Log.FightLogName = "1_Fight_bench";
  g.FighterCount = static_cast<tv::Long>(state.range(0));
  for (tv::Long n = 1; n <= g.FighterCount; ++n) {
    g.F(n).OnField = tv::True;
    g.F(n).BaseHits = 20;
    tv::RestoreFighter(g, n);
  }
  for (auto _ : state) benchmark::DoNotOptimize(tv::TakeSnapshot(g));
}
BENCHMARK(BM_SnapshotAfterATurn)->Arg(2)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

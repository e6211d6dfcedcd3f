// The computer opponent's plan search in fights of growing size, and whole headless fights.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <random>

#include "situations/HeadlessFight.h"
#include "control/ComputerOpponent.h"
#include "core/Game.h"
#include "core/Geometry.h"
#include "core/StartUp.h"
#include "situations/GameStart.h"
#include "fight/CurrentCharacteristics.h"
#include "situations/SituationFile.h"
#include "support/FighterSetup.h"

namespace {

using namespace tv;

std::unique_ptr<Game> newGame(std::uint64_t seed) {
  auto g = std::make_unique<Game>();
  InitialiseGame(*g, StartupOptions{});
  g->setRandom(std::make_unique<SeededRandom>(seed));
  g->Busy = false;
  g->LiveOutput = true;
  g->SoundOn = false;
  g->Episode = 1;  // the whole field is walkable
  return g;
}

Long addFighter(Game& g, Long x, Long y, bool teamA, Long direction) {
  return test::PlaceDefaultFighter(g, x, y, teamA, direction);
}

// Every cell of the field, row by row.
std::vector<Cell> allCells() {
  std::vector<Cell> cells;
  for (Long y = MinCellY; y <= MaxCellY; ++y) {
    for (Long x = MinCellX; x <= MaxCellX; ++x) {
      if ((x + y) % 2 == 0) cells.push_back({x, y});
    }
  }
  return cells;
}

// The planner at (0, 0) facing an enemy at (2, 0).
std::unique_ptr<Game> melee() {
  auto g = newGame(1);
  addFighter(*g, 0, 0, true, 0);
  addFighter(*g, 2, 0, false, 3);
  return g;
}

// Twelve rows, nine of them on the field in a crowd around the planner.
std::unique_ptr<Game> crowd() {
  auto g = newGame(2);
  const Cell cells[] = {{0, 0},   {2, 0}, {-1, 1}, {1, -1}, {-2, 0}, {3, 1},
                        {-3, -1}, {4, 2}, {-4, 2}, {6, 0},  {-6, 0}, {0, 4}};
  for (int i = 0; i < 12; ++i) {
    const Long n = addFighter(*g, cells[i].X, cells[i].Y, i % 2 == 0, i % 6);
    if (i >= 9) g->F(n).OnField = False;
  }
  return g;
}

// Fighters scattered over the field at random, the planner among them; with more fighters
// than cells the rest lie on cells already taken.
std::unique_ptr<Game> scattered(Long count) {
  auto g = newGame(3);
  std::vector<Cell> cells = allCells();
  std::mt19937_64 rng(17);
  std::shuffle(cells.begin(), cells.end(), rng);
  // The planner stands in the middle of the field.
  std::iter_swap(cells.begin(), std::find(cells.begin(), cells.end(), Cell{0, 0}));
  for (Long i = 0; i < count; ++i) {
    const Cell c = cells[static_cast<std::size_t>(i) % cells.size()];
    const Long n = addFighter(*g, c.X, c.Y, i % 2 == 0, i % 6);
    if (i >= static_cast<Long>(cells.size())) {
      g->F(n).Status = 1;
      g->F(n).Hits = 1;
      RecomputeCurrent(*g, n);
    }
  }
  return g;
}

void searchFrom(benchmark::State& state, Game& g, Long actionPoints) {
  RebuildOccupancy(g);
  g.CurrentFighter = 1;
  g.F(1).ActionPoints = actionPoints;
  g.LiveOutput = false;
  Plan best;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SearchPlan(g, Plan{}, best));
  }
  state.counters["steps"] = best.StepCount - 1;
}

void BM_SearchPlan_Melee(benchmark::State& state) {
  auto g = melee();
  searchFrom(state, *g, static_cast<Long>(state.range(0)));
}
BENCHMARK(BM_SearchPlan_Melee)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_SearchPlan_Crowd12(benchmark::State& state) {
  auto g = crowd();
  searchFrom(state, *g, static_cast<Long>(state.range(0)));
}
BENCHMARK(BM_SearchPlan_Crowd12)->Arg(4)->Arg(8)->Arg(12)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_SearchPlan_Scattered(benchmark::State& state) {
  auto g = scattered(static_cast<Long>(state.range(0)));
  searchFrom(state, *g, 8);
}
BENCHMARK(BM_SearchPlan_Scattered)
    ->Arg(2)
    ->Arg(12)
    ->Arg(100)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond);

void BM_SearchPlan_FullField1000(benchmark::State& state) {
  auto g = scattered(1000);
  searchFrom(state, *g, static_cast<Long>(state.range(0)));
}
BENCHMARK(BM_SearchPlan_FullField1000)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

// Whole fights from a situation file through the headless runner: two against two.
void BM_HeadlessFights(benchmark::State& state) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "taliveria-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path folder = pattern;
  auto g = newGame(4);
  g->ProgramFolder = folder;
  g->CurrentFolder = folder;
  addFighter(*g, 0, 0, false, 0);
  addFighter(*g, 2, 0, true, 3);
  addFighter(*g, -2, 0, false, 0);
  addFighter(*g, 4, 0, true, 3);
  HeadlessRunOptions options;
  options.situation = folder / "bench.bxs";
  WriteSituation(*g, options.situation);
  options.episode = 1;
  options.keepProtocol = false;
  options.fights = 10;
  options.threads = 1;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    options.seed = seed;
    seed += static_cast<std::uint64_t>(options.fights);
    benchmark::DoNotOptimize(RunHeadlessFights(options));
  }
  state.SetItemsProcessed(state.iterations() * options.fights);
  std::error_code error;
  std::filesystem::remove_all(folder, error);
}
BENCHMARK(BM_HeadlessFights)->Unit(benchmark::kMillisecond);

}  // namespace

// The computer opponent's plan search in fights of growing size, and whole headless fights.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/PlanSearch.h"
#include "core/Game.h"
#include "core/Random.h"
#include "situations/HeadlessFight.h"
#include "situations/SituationFile.h"
#include "support/SearchPositions.h"

namespace {

using namespace tv;
using test::crowdPosition;
using test::duelPosition;
using test::scatteredPosition;

// The benchmarks run with the seeded generator of the tests and the headless runner, and with
// the real game's generator, which reseeds from the clock at every simulated blow; the real one
// is what a player waits for.
enum class Generator { Seeded, Clock };

// One search family: the position for the benchmark's argument, the action points searched, and
// the arguments measured.
struct SearchFamily {
  const char* name;
  std::function<std::unique_ptr<Game>(Long arg)> position;
  std::function<Long(Long arg)> actionPoints;
  std::vector<Long> args;
};

const bool searchBenchmarksRegistered = [] {
  const auto argument = [](Long arg) { return arg; };
  const auto eight = [](Long) -> Long { return 8; };
  const SearchFamily families[] = {
      {"BM_SearchPlan_Melee", [](Long) { return duelPosition(); }, argument, {8}},
      {"BM_SearchPlan_Crowd12", [](Long) { return crowdPosition(); }, argument, {4, 8, 12, 16}},
      {"BM_SearchPlan_Scattered", scatteredPosition, eight, {2, 12, 100, 400}},
      {"BM_SearchPlan_FullField1000",
       [](Long) { return scatteredPosition(1000); },
       argument,
       {8, 16}},
      {"BM_SearchPlan_Stacked1000",
       [](Long) { return test::stackedPosition(1000); },
       argument,
       {8, 16}},
  };
  for (const Generator generator : {Generator::Seeded, Generator::Clock}) {
    for (const SearchFamily& family : families) {
      const std::string name =
          std::string(family.name) + (generator == Generator::Clock ? "_ClockRandom" : "");
      auto* b =
          benchmark::RegisterBenchmark(name.c_str(), [family, generator](benchmark::State& state) {
            const Long arg = static_cast<Long>(state.range(0));
            auto g = family.position(arg);
            test::readyToSearch(*g, family.actionPoints(arg));
            if (generator == Generator::Clock) g->setRandom(std::make_unique<ClockRandom>());
            Plan best;
            for (auto _ : state) benchmark::DoNotOptimize(SearchPlan(*g, Plan{}, best));
            state.counters["steps"] = best.StepCount - 1;
          });
      for (Long arg : family.args) b->Arg(arg);
      b->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

// The floor of a search: what it simulated, played again from the same position with the same
// kind of generator (the planner's row set as the node found it, the steps played, the struck rows
// put back), without building candidates, scoring or drawing to keep or drop. Blows roll anew, as
// they do at every node of the search itself.
void replaySimulations(benchmark::State& state, Game& g, Generator generator) {
  if (generator == Generator::Clock) g.setRandom(std::make_unique<ClockRandom>());
  // Searches differ from one another with their draws; each iteration plays one of many again.
  std::vector<SearchTrace> traces(16);
  long simulations = 0;
  for (SearchTrace& trace : traces) {
    Plan best;
    SearchPlan(g, Plan{}, best, &trace);
    simulations += static_cast<long>(trace.simulations.size());
  }
  const Long planner = g.CurrentFighter;
  const Long hidden = g.HiddenFighter;
  const auto start = std::make_unique<FighterTable>(g.Fighters);
  std::size_t next = 0;
  for (auto _ : state) {
    const SearchTrace& trace = traces[next++ % traces.size()];
    for (const SearchTrace::Simulation& simulation : trace.simulations) {
      g.Fighters[static_cast<std::size_t>(planner)] = trace.plannerRows[simulation.plannerRow];
      const PlanStep* steps = trace.steps.data() + simulation.firstStep;
      for (std::size_t k = 0; k < simulation.stepCount; ++k) {
        PerformStep(g, steps[k].Kind, steps[k].Arg1, steps[k].Arg2, false);
      }
      for (std::size_t k = 0; k < simulation.stepCount; ++k) {
        const Long row = steps[k].Arg1;
        if (steps[k].Kind >= PunchStep && row > 0 && row <= MaxFighters) {
          g.Fighters[static_cast<std::size_t>(row)] = (*start)[static_cast<std::size_t>(row)];
        }
      }
      g.HiddenFighter = hidden;
    }
  }
  g.Fighters = *start;
  state.counters["simulations"] = static_cast<double>(simulations) / traces.size();
}

const bool floorBenchmarksRegistered = [] {
  struct Floor {
    const char* name;
    std::function<std::unique_ptr<Game>()> position;
    Long actionPoints;
  };
  const Floor floors[] = {
      {"BM_SearchSimulations_Melee", duelPosition, 8},
      {"BM_SearchSimulations_Crowd12", crowdPosition, 8},
      {"BM_SearchSimulations_Crowd12", crowdPosition, 16},
      {"BM_SearchSimulations_FullField1000", [] { return scatteredPosition(1000); }, 8},
  };
  for (const Generator generator : {Generator::Seeded, Generator::Clock}) {
    for (const Floor& floor : floors) {
      const std::string name = std::string(floor.name) +
                               (generator == Generator::Clock ? "_ClockRandom" : "") + "/" +
                               std::to_string(floor.actionPoints);
      benchmark::RegisterBenchmark(name.c_str(), [floor, generator](benchmark::State& state) {
        auto g = floor.position();
        test::readyToSearch(*g, floor.actionPoints);
        replaySimulations(state, *g, generator);
      })->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

// Whole fights from a situation file through the headless runner, one thread: a duel, and two
// against two; with each generator.
void headlessFights(benchmark::State& state, Generator generator) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "taliveria-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path folder = pattern;
  auto g = test::searchGame(4);
  g->Files.ProgramFolder = folder;
  g->Files.CurrentFolder = folder;
  const Long pairs = static_cast<Long>(state.range(0)) / 2;
  for (Long i = 0; i < pairs; ++i) {
    test::PlaceDefaultFighter(*g, -2 * i, 0, false, 0);
    test::PlaceDefaultFighter(*g, 2 + 2 * i, 0, true, 3);
  }
  HeadlessRunOptions options;
  options.situation = folder / "bench.bxs";
  WriteSituation(*g, options.situation);
  options.episode = 1;
  options.keepProtocol = false;
  options.clockRandom = generator == Generator::Clock;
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
BENCHMARK_CAPTURE(headlessFights, seeded, Generator::Seeded)
    ->Name("BM_HeadlessFights")
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(headlessFights, clock, Generator::Clock)
    ->Name("BM_HeadlessFights_ClockRandom")
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond);

}  // namespace

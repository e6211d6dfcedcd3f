// The pointer over a crowded battlefield: finding the fighter under a pixel, one pointer move in
// move mode (the price of the move to the cell under it, and the marks), and what the screen
// asks after each of them to draw the field aids (the ground's cells, every fighter's marker,
// the strike note and the panel).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/BattlefieldDrawing.h"
#include "battle/FieldAids.h"
#include "control/PlayerInput.h"
#include "control/StrikePreview.h"
#include "core/EpisodeTables.h"
#include "core/Game.h"
#include "core/Geometry.h"
#include "core/Sprites.h"
#include "core/StartUp.h"
#include "situations/GameStart.h"
#include "support/FighterSetup.h"
#include "support/SpriteMaskSetup.h"

namespace {

using namespace tv;

struct Pixel {
  double x, y;
};

// 1,000 fighters: every one of the 795 cells taken, 205 more lying on cells already taken, every
// frame a solid figure, so each sprite whose rectangle holds the pixel is a real candidate.
std::unique_ptr<Game> fullField() {
  auto g = std::make_unique<Game>();
  InitialiseGame(*g, StartupOptions{});
  g->setRandom(std::make_unique<SeededRandom>(5));
  g->Busy = false;
  g->LiveOutput = true;
  g->Options.SoundOn = false;
  g->Episode = Episode::ParkMeeting;  // the whole field is walkable
  std::vector<Cell> cells;
  for (Long y = MinCellY; y <= MaxCellY; ++y) {
    for (Long x = MinCellX; x <= MaxCellX; ++x) {
      if ((x + y) % 2 == 0) cells.push_back({x, y});
    }
  }
  for (Long i = 0; i < MaxFighters; ++i) {
    const Cell c = cells[static_cast<std::size_t>(i) % cells.size()];
    const Long n = test::PlaceDefaultFighter(*g, c.X, c.Y, i % 2 == 0, i % 6, true);
    if (static_cast<std::size_t>(i) >= cells.size()) g->F(n).Status = Status::Lying;
  }
  RebuildOccupancy(*g);
  test::PaintAllMasksSolid(g->Screen.Masks);
  g->FightActive = true;
  g->CurrentFighter = 400;  // a fighter in the middle of the field
  g->F(g->CurrentFighter).ActionPoints = 16;
  return g;
}

// Pointer positions spread over the battlefield above the panel strip.
std::vector<Pixel> pixels() {
  std::vector<Pixel> out;
  for (double y = 0; y < 380; y += 23) {
    for (double x = 0; x < 640; x += 37) out.push_back({x, y});
  }
  return out;
}

void BM_ObjectNumber_FullField1000(benchmark::State& state) {
  const auto g = fullField();
  const std::vector<Pixel> at = pixels();
  std::size_t i = 0;
  for (auto _ : state) {
    const Pixel& p = at[i++ % at.size()];
    benchmark::DoNotOptimize(ObjectNumber(*g, static_cast<Long>(p.x), static_cast<Long>(p.y)));
  }
}
BENCHMARK(BM_ObjectNumber_FullField1000)->Unit(benchmark::kMicrosecond);

void pointerMoves(benchmark::State& state, Byte mode) {
  const auto g = fullField();
  g->Screen.ActionMode = mode;
  const std::vector<Pixel> at = pixels();
  std::size_t i = 0;
  for (auto _ : state) {
    const Pixel& p = at[i++ % at.size()];
    FormMouseMove(*g, MouseButton::None, p.x, p.y);
    benchmark::DoNotOptimize(g->Screen.Marks);
  }
}

void BM_PointerMove_MoveMode_FullField1000(benchmark::State& state) {
  pointerMoves(state, 0);
}
BENCHMARK(BM_PointerMove_MoveMode_FullField1000)->Unit(benchmark::kMicrosecond);

void BM_PointerMove_ExamineMode_FullField1000(benchmark::State& state) {
  pointerMoves(state, 1);
}
BENCHMARK(BM_PointerMove_ExamineMode_FullField1000)->Unit(benchmark::kMicrosecond);

// Everything the battle screen asks to redraw the field aids once.
void refreshFieldAids(benchmark::State& state, Game& g) {
  const std::vector<Pixel> at = pixels();
  std::size_t i = 0;
  for (auto _ : state) {
    const Pixel& p = at[i++ % at.size()];
    FormMouseMove(g, MouseButton::None, p.x, p.y);
    benchmark::DoNotOptimize(DescribeGround(g));
    for (Long n = 1; n <= g.FighterCount; ++n) benchmark::DoNotOptimize(MarkerOf(g, n));
    benchmark::DoNotOptimize(DescribeStrikeNote(g));
    benchmark::DoNotOptimize(DescribePanel(g));
  }
}

// Two fighters on an open floor, the grid shown and a mover of the fastest class with 16 points:
// the most cells to price and shade.
void BM_FieldAids_OpenField(benchmark::State& state) {
  auto g = std::make_unique<Game>();
  InitialiseGame(*g, StartupOptions{});
  g->Busy = false;
  g->LiveOutput = true;
  g->Episode = Episode::ParkMeeting;
  g->FightActive = true;
  g->preferences.ShowGrid = true;
  g->CurrentFighter = test::PlaceDefaultFighter(*g, 0, 0, false, 0, true);
  test::PlaceDefaultFighter(*g, 6, 2, true, 3);
  RebuildOccupancy(*g);
  g->F(1).BaseMotionAccel = 4;
  g->F(1).ActionPoints = 16;
  refreshFieldAids(state, *g);
}
BENCHMARK(BM_FieldAids_OpenField)->Unit(benchmark::kMicrosecond);

void BM_FieldAids_StrikeMode_FullField1000(benchmark::State& state) {
  const auto g = fullField();
  g->Screen.ActionMode = ActionMode::Strike;
  g->preferences.ShowGrid = true;
  refreshFieldAids(state, *g);
}
BENCHMARK(BM_FieldAids_StrikeMode_FullField1000)->Unit(benchmark::kMicrosecond);

}  // namespace

#pragma once
// The positions the computer opponent's search is measured and checked on: a duel, a crowd of
// twelve rows, fighters scattered over the field up to a full field of 1,000, and 1,000 fighters
// stacked on one cell. Shared by the benchmark and the check that a speed-up changes no plan.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/EpisodeTables.h"
#include "core/Game.h"
#include "core/Geometry.h"
#include "core/StartUp.h"
#include "fight/CurrentCharacteristics.h"
#include "situations/GameStart.h"
#include "support/FighterSetup.h"

namespace tv::test {

inline std::unique_ptr<Game> searchGame(std::uint64_t seed) {
  auto g = std::make_unique<Game>();
  InitialiseGame(*g, StartupOptions{});
  g->setRandom(std::make_unique<SeededRandom>(seed));
  g->Busy = false;
  g->LiveOutput = true;
  g->Options.SoundOn = false;
  g->Episode = Episode::ParkMeeting;  // the whole field is walkable; its gate is at (20, -18)
  return g;
}

// Every cell of the field, row by row.
inline std::vector<Cell> allCells() {
  std::vector<Cell> cells;
  for (Long y = MinCellY; y <= MaxCellY; ++y) {
    for (Long x = MinCellX; x <= MaxCellX; ++x) {
      if ((x + y) % 2 == 0) cells.push_back({x, y});
    }
  }
  return cells;
}

// The planner at (0, 0) facing an enemy at (2, 0).
inline std::unique_ptr<Game> duelPosition() {
  auto g = searchGame(1);
  PlaceDefaultFighter(*g, 0, 0, true, 0);
  PlaceDefaultFighter(*g, 2, 0, false, 3);
  return g;
}

// Twelve rows, nine of them on the field in a crowd around the planner.
inline std::unique_ptr<Game> crowdPosition() {
  auto g = searchGame(2);
  const Cell cells[] = {{0, 0},   {2, 0}, {-1, 1}, {1, -1}, {-2, 0}, {3, 1},
                        {-3, -1}, {4, 2}, {-4, 2}, {6, 0},  {-6, 0}, {0, 4}};
  for (int i = 0; i < 12; ++i) {
    const Long n = PlaceDefaultFighter(*g, cells[i].X, cells[i].Y, i % 2 == 0, i % 6);
    if (i >= 9) g->F(n).OnField = False;
  }
  return g;
}

// A fighter lying where it stands, worn out.
inline void layDown(Game& g, Long n) {
  g.F(n).Status = Status::Lying;
  g.F(n).Hits = 1;
  RecomputeCurrent(g, n);
}

// Fighters scattered over the field at random, the planner among them; with more fighters
// than cells the rest lie on cells already taken.
inline std::unique_ptr<Game> scatteredPosition(Long count) {
  auto g = searchGame(3);
  std::vector<Cell> cells = allCells();
  std::mt19937_64 rng(17);
  std::shuffle(cells.begin(), cells.end(), rng);
  // The planner stands in the middle of the field.
  std::iter_swap(cells.begin(), std::find(cells.begin(), cells.end(), Cell{0, 0}));
  for (Long i = 0; i < count; ++i) {
    const Cell c = cells[static_cast<std::size_t>(i) % cells.size()];
    const Long n = PlaceDefaultFighter(*g, c.X, c.Y, i % 2 == 0, i % 6);
    if (i >= static_cast<Long>(cells.size())) layDown(*g, n);
  }
  return g;
}

// `count` fighters on one cell, the planner among them, the teams taking turns: what a situation
// file can hold and the game's own moves never make.
inline std::unique_ptr<Game> stackedPosition(Long count) {
  auto g = searchGame(5);
  for (Long i = 0; i < count; ++i) PlaceDefaultFighter(*g, 0, 0, i % 2 == 0, i % 6);
  return g;
}

// Readies the planner (row 1) for a search with the given action points, output off.
inline void readyToSearch(Game& g, Long actionPoints) {
  RebuildOccupancy(g);
  g.CurrentFighter = 1;
  g.F(1).ActionPoints = actionPoints;
  g.LiveOutput = false;
}

// The positions the search's plans are checked on, each with the action points searched.
struct SearchCase {
  std::string name;
  std::function<std::unique_ptr<Game>()> make;
  Long actionPoints;
};

inline std::vector<SearchCase> searchCases() {
  std::vector<SearchCase> cases;
  for (Long ap : {4, 8, 12}) cases.push_back({"duel", duelPosition, ap});
  for (Long ap : {4, 8, 12, 16}) cases.push_back({"crowd", crowdPosition, ap});
  for (Long count : {2, 12, 100, 400, 1000}) {
    cases.push_back(
        {"scattered " + std::to_string(count), [count] { return scatteredPosition(count); }, 8});
  }
  cases.push_back({"stacked 1000", [] { return stackedPosition(1000); }, 8});
  return cases;
}

}  // namespace tv::test

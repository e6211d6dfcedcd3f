#pragma once
// Scoring the positions one search reaches, for the planning fighter.
#include <array>
#include <vector>

#include "core/Game.h"

namespace tv {

// EvaluatePosition for the positions of one search. Only the planner moves and only the targets
// of the plan's blows change, so what the score needs of the other enemies is taken once.
//
// Up to LargeField enemies on the field the score is worked out as EvaluatePosition does, the
// same operations in the same order, so the same bits. On larger fields the enemies' sum is kept
// as a total over their rows at the start, corrected by the rows a plan's blows changed, and the
// nearest enemy the planner is fit enough for is looked up per cell among those the plan left
// alone; the nearest term is exact, the sum differs from the one added up row by row in its last
// bits only. Both are worked out from the position alone, so equal positions still score alike.
class SearchScore {
 public:
  static constexpr std::size_t LargeField = 64;

  // The planner's enemies on the field, in ascending row order.
  void build(const Game& g, Long planner, const std::vector<Long>& enemies);
  // The score of the simulated position, whose plan struck only the rows `struck` (any order,
  // repeats allowed); every other row is as it was at build.
  double operator()(const Game& g, const std::vector<Long>& struck);
  // EvaluatePosition to the bit, whatever the size of the field.
  double exact(const Game& g) const;

 private:
  struct Enemy {
    Long row = 0;
    double x = 0, y = 0;
    double downThreshold = 0;
    double thirdOfBaseHits = 0;
    bool human = false;
    // As at build: what the nearest term asks of an enemy the plan leaves alone.
    double startFitness = 0;
    bool startStoneUsed = false;
    bool startStanding = false;
  };
  // An enemy the planner is fit enough for at the start, and its distance squared from a cell.
  struct Near {
    double d2 = 0;
    Long row = 0;
  };
  // More than a plan can strike, so the nearest enemy it left alone is always among them.
  static constexpr std::size_t NearKept = 16;
  struct NearList {
    std::array<Near, NearKept> entries{};
    std::size_t count = 0;
    double plannerFitness = 0;
  };

  // Whether the planner closes in on enemy e, as fit as `fitness` and with its stone used or not:
  // one it is fit enough for, or one it wants a stone from.
  bool closesIn(const Fighter& p, const Enemy& e, double fitness, bool stoneUsed) const;
  double large(const Game& g, const std::vector<Long>& struck);
  const NearList& nearFrom(const Fighter& p);

  Long m_planner = 0;
  Long m_surface = 0;
  std::vector<Enemy> m_enemies;
  // Large fields only.
  std::vector<double> m_startContribution;
  double m_startSum = 0;
  std::vector<int> m_nearIndex;  // per cell and stone flag of the planner: into m_near, -1: not yet
  std::vector<NearList> m_near;
  std::vector<std::size_t> m_struck;  // indexes into m_enemies, ascending, each once
};

}  // namespace tv

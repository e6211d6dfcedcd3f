#pragma once
// The steps the search may try next from a simulated position, in the order it tries them.
//
// The full table spans every kind, every Arg1 up to max(FighterCount, 5) and every Arg2, but
// almost all of it is False: a blow needs an enemy on the field within reach, and only the
// planner moves during a search. So the enemies are put into a map of cells once per search and
// each node looks only at the cells within reach of the planner. Teams and OnField never change
// in a fight, and every other check is made by CandidateCost itself, so the steps listed are
// exactly the True entries of the full table, in its nesting order.
#include <vector>

#include "control/Plan.h"
#include "core/Game.h"

namespace tv {

class EnemyMap {
 public:
  // The enemies of `planner` on the field, by cell.
  void build(const Game& g, Long planner);
  // Rows (ascending, each once) of the mapped enemies that a blow from (x, y) can reach: the
  // neighbouring cells, or the whole throwing range when `throwRange`.
  void collect(Long x, Long y, bool throwRange, std::vector<Long>& out) const;
  // The same, into a buffer the map keeps for the whole search, so nodes allocate nothing.
  const std::vector<Long>& near(Long x, Long y, bool throwRange) const {
    collect(x, y, throwRange, m_near);
    return m_near;
  }
  // The mapped enemies in ascending row order.
  const std::vector<Long>& rows() const { return m_rows; }

 private:
  std::vector<Long> m_rows;
  // First entry of each cell in m_byCell (cells are X-fastest, one more entry closes the last).
  std::vector<int> m_cellStart;
  std::vector<Long> m_byCell;
  // Enemies standing off the field's cells (only a damaged file brings them); always looked at.
  std::vector<Long> m_offGrid;
  mutable std::vector<Long> m_near;
};

// Appends the candidate steps for CurrentFighter holding `ap` action points (ap > 0). Uses and
// overwrites the planner's BlowType and BlowSpeed, as CandidateCost does.
void AppendCandidates(Game& g, Long ap, const EnemyMap& enemies, std::vector<PlanStep>& out);

}  // namespace tv

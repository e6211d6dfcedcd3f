#pragma once
// The steps the search may try next from a simulated position, in the order it tries them.
//
// The full table spans every kind, every Arg1 up to max(FighterCount, 5) and every Arg2, but
// almost all of it is False: a blow needs an enemy on the field within reach, and only the
// planner moves during a search. So what a node asks of the field is worked out once per search
// and per cell the planner reaches: which enemies a blow from there can reach (teams, OnField
// and where the enemies stand never change in a search), and what the straight lines from there
// cost before turning (the occupancy and the planner's movement class do not change either).
// Each node then only checks which of those enemies are still standing and what its skill and
// points allow, so the steps listed are exactly the True entries of the full table, in its
// nesting order.
//
// One bound is added on top: of several enemies standing on one cell only the first (by row) is
// a target. The game's own moves never put two fighters on one cell, but a situation file or the
// editor can stack any number there, and trying every blow on every one of them made the search
// grow with the cube of the stack: minutes for a computer turn.
#include <array>
#include <cstdint>
#include <vector>

#include "control/Plan.h"
#include "core/Game.h"
#include "fight/Movement.h"

namespace tv {

// An enemy a blow from the planner's cell can reach, and which blows.
struct TargetInReach {
  Long row = 0;
  bool melee = false;   // on a neighbouring cell
  bool thrown = false;  // within a stone's throw
  int spot = 0;         // its cell, as the offset from the planner's, one number per offset
  double downThreshold = 0;
};

class SearchField {
 public:
  // The enemies of `planner` on the field, by cell; forgets what was worked out for another search.
  void build(const Game& g, Long planner);
  // The mapped enemies in ascending row order.
  const std::vector<Long>& rows() const { return m_rows; }
  // The mapped enemies a blow from (x, y) can reach, ascending, down or not: the neighbouring
  // cells, or the whole throwing range when `throwRange`.
  const std::vector<TargetInReach>& reachFrom(Long x, Long y, bool throwRange);
  // LinePrices of the planner's movement class from (x, y) for the six directions, at
  // [direction * LongestStraightMove + cells - 1].
  using Lines = std::array<Long, 6 * LongestStraightMove>;
  const Lines& linesFrom(const Game& g, Long x, Long y);
  // Of reachFrom(x, y, throwRange), the enemies still standing, the first of each cell only,
  // into a buffer the field keeps for the whole search.
  const std::vector<const TargetInReach*>& standingFrom(const Game& g, Long x, Long y,
                                                        bool throwRange);

 private:
  void collect(Long x, Long y, bool throwRange, std::vector<TargetInReach>& out) const;

  const Game* m_game = nullptr;
  Long m_class = 0;
  std::vector<Long> m_rows;
  // First entry of each cell in m_byCell (cells are X-fastest, one more entry closes the last).
  std::vector<int> m_cellStart;
  std::vector<Long> m_byCell;
  // Enemies standing off the field's cells (only a damaged file brings them); always looked at.
  std::vector<Long> m_offGrid;
  // Per cell of the field and range: where its reach list starts in m_reach (-1: not yet).
  std::vector<int> m_reachIndex;
  std::vector<std::vector<TargetInReach>> m_reach;
  std::vector<TargetInReach> m_reachOffGrid;  // from a cell off the field, worked out each time
  std::vector<int> m_linesIndex;
  std::vector<Lines> m_lines;
  Lines m_linesOffGrid{};
  std::vector<const TargetInReach*> m_standing;
  // The cells holding a target of the list being made, marked with the list's number.
  std::vector<std::uint32_t> m_spotTaken;
  std::uint32_t m_spotRound = 0;
};

// Appends the candidate steps for CurrentFighter holding `ap` action points (ap > 0). Uses and
// overwrites the planner's BlowType and BlowSpeed, as CandidateCost does.
void AppendCandidates(Game& g, Long ap, SearchField& field, std::vector<PlanStep>& out);

}  // namespace tv

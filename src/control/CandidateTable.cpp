/*
 * Lists the steps open to the current fighter from its cell within a given number of action
 * points. SearchField::build() must run first: it sorts the opponents on the field by cell and
 * empties the caches. Targets in reach and straight-line prices are then worked out at the first
 * request for a cell and kept until the next build(), so opponents must not change place in
 * between. Fitness is read afresh at each request, which lets targets that fall during a search
 * drop out. AppendCandidates() joins these with the fighter's own turning and blow prices.
 */
#include "control/CandidateTable.h"

#include <algorithm>
#include <array>

#include "control/PlanSearch.h"
#include "core/Geometry.h"
#include "fight/BlowCatalogue.h"
#include "fight/FightOutput.h"
#include "fight/Movement.h"

namespace tv {

namespace {

struct Offset {
  Long dx;
  Long dy;
};

// Offsets whose direction value is that of a neighbour (0 up to 6), and offsets within reach
// at all (not -1): the two ranges of the blows. Both follow DirectionTo's own tests, so even a
// fighter standing on a cell of the wrong parity is found where DirectionTo would accept it.
std::vector<Offset> offsetsWithin(bool throwRange) {
  std::vector<Offset> out;
  // The box is wider than any reach (8 across, 5 down), so DirectionTo alone draws the border.
  for (Long dy = -6; dy <= 6; ++dy) {
    for (Long dx = -9; dx <= 9; ++dx) {
      const double m = DirectionTo(dx, dy);
      if (throwRange ? m >= 0 : (m >= 0 && m < 6)) out.push_back({dx, dy});
    }
  }
  return out;
}

const std::vector<Offset>& meleeOffsets() {
  static const std::vector<Offset> offsets = offsetsWithin(false);
  return offsets;
}

const std::vector<Offset>& throwOffsets() {
  static const std::vector<Offset> offsets = offsetsWithin(true);
  return offsets;
}

// A blow whose price marks it impossible is no candidate, however many points a speed read from
// a damaged file grants; otherwise the own team and the fallen would be struck.
bool affordableBlow(Long cost, Long ap) {
  return cost < ImpossibleMove && cost <= ap;
}

// Numbers the cells row by row; valid only for a cell that OccupancyGrid::contains() accepts.
int cellIndex(Long x, Long y) {
  return (y - MinCellY) * CellColumns + (x - MinCellX);
}

constexpr int CellCount = CellColumns * CellRows;
// Offsets within any reach: (dx, dy) with |dx| <= 8 and |dy| <= 5 (DirectionTo).
constexpr Long SpotReachX = 8, SpotReachY = 5;
constexpr int SpotCount = (2 * SpotReachX + 1) * (2 * SpotReachY + 1);

// Gives each offset in reach its own number: (-8,-5) is 0, (0,0) is 5 * 17 + 8 = 93 and (8,5) is
// 186, the last of 187.
int spotOf(Long dx, Long dy) {
  return static_cast<int>((dy + SpotReachY) * (2 * SpotReachX + 1) + dx + SpotReachX);
}

}  // namespace

void SearchField::build(const Game& g, Long planner) {
  m_game = &g;
  m_class = movementClass(g.F(planner));
  m_rows.clear();
  m_offGrid.clear();
  const bool plannerTeamA = isTrue(g.F(planner).TeamA);
  const Long count = std::min(g.FighterCount, MaxFighters);
  for (Long t = 1; t <= count; ++t) {
    const Fighter& f = g.F(t);
    // The fallen are kept here too; standingFrom() leaves them out by their Fitness at that time.
    if (isTrue(f.OnField) && isTrue(f.TeamA) != plannerTeamA) m_rows.push_back(t);
  }
  m_cellStart.assign(CellCount + 1, 0);
  for (Long t : m_rows) {
    const Fighter& f = g.F(t);
    // Counts are stored one place further on, so that the running sum below turns them into start
    // positions.
    if (OccupancyGrid::contains(f.X, f.Y)) ++m_cellStart[cellIndex(f.X, f.Y) + 1];
  }
  // Two fighters in cell 0 and one in cell 2 give the starts 0, 2, 2, 3: cell c owns the entries
  // from its start up to the next one, and an empty cell owns none.
  for (int c = 0; c < CellCount; ++c) m_cellStart[c + 1] += m_cellStart[c];
  m_byCell.assign(static_cast<std::size_t>(m_cellStart[CellCount]), 0);
  // A copy of the starts moves forward as the cells fill, because collect() still needs the
  // originals.
  std::vector<int> fill(m_cellStart.begin(), m_cellStart.end() - 1);
  for (Long t : m_rows) {
    const Fighter& f = g.F(t);
    if (OccupancyGrid::contains(f.X, f.Y)) {
      m_byCell[static_cast<std::size_t>(fill[cellIndex(f.X, f.Y)]++)] = t;
    } else {
      m_offGrid.push_back(t);
    }
  }
  // Each cell has two entries, melee at 2c and throwing at 2c + 1; -1 means not worked out yet.
  m_reachIndex.assign(2 * CellCount, -1);
  m_reach.clear();
  m_linesIndex.assign(CellCount, -1);
  m_lines.clear();
  m_spotTaken.assign(SpotCount, 0);
  // standingFrom() raises the round before comparing, so the zeroed marks never look taken.
  m_spotRound = 0;
}

void SearchField::collect(Long x, Long y, bool throwRange, std::vector<TargetInReach>& out) const {
  out.clear();
  if (m_rows.empty()) return;
  std::vector<Long> rows;
  for (const Offset& o : throwRange ? throwOffsets() : meleeOffsets()) {
    const Cell cell = OffsetCell(x, y, o.dx, o.dy);
    if (!OccupancyGrid::contains(cell.X, cell.Y)) continue;
    const int c = cellIndex(cell.X, cell.Y);
    for (int i = m_cellStart[c]; i < m_cellStart[c + 1]; ++i) {
      rows.push_back(m_byCell[static_cast<std::size_t>(i)]);
    }
  }
  // Opponents outside the grid have no cell to be found by, so they join every time and the
  // distance test below sifts them.
  rows.insert(rows.end(), m_offGrid.begin(), m_offGrid.end());
  // Ascending row order is relied on by standingFrom(), which keeps the first row of a spot.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (Long t : rows) {
    const Fighter& target = m_game->F(t);
    const Long dx = cellOffset(target.X, x);
    const Long dy = cellOffset(target.Y, y);
    // The direction is measured again from the real positions: it sifts the off-grid rows and
    // tells melee from throwing distance.
    const double m = DirectionTo(dx, dy);
    if (m < 0) continue;
    const bool melee = m < 6;
    if (!throwRange && !melee) continue;
    out.push_back({t, melee, true, spotOf(dx, dy), DownThreshold(target)});
  }
}

const std::vector<TargetInReach>& SearchField::reachFrom(Long x, Long y, bool throwRange) {
  // Cells outside the grid cannot be cached; they share one buffer, which the next such call
  // overwrites.
  if (!OccupancyGrid::contains(x, y)) {
    collect(x, y, throwRange, m_reachOffGrid);
    return m_reachOffGrid;
  }
  int& index = m_reachIndex[static_cast<std::size_t>(2 * cellIndex(x, y) + (throwRange ? 1 : 0))];
  if (index < 0) {
    index = static_cast<int>(m_reach.size());
    m_reach.emplace_back();
    collect(x, y, throwRange, m_reach.back());
  }
  return m_reach[static_cast<std::size_t>(index)];
}

// Holds the price of s steps in direction d at d * LongestStraightMove + s - 1. Turning is left
// out, so the prices do not depend on where the fighter faces and can be kept per cell. The
// movement class is the one of the planner given to build().
const SearchField::Lines& SearchField::linesFrom(const Game& g, Long x, Long y) {
  const auto work = [&](Lines& lines) {
    std::array<Long, LongestStraightMove> prices{};
    for (Long d = 0; d <= 5; ++d) {
      LinePrices(g, x, y, m_class, d, prices);
      std::copy(prices.begin(), prices.end(),
                lines.begin() + static_cast<std::ptrdiff_t>(d * LongestStraightMove));
    }
  };
  if (!OccupancyGrid::contains(x, y)) {
    work(m_linesOffGrid);
    return m_linesOffGrid;
  }
  int& index = m_linesIndex[static_cast<std::size_t>(cellIndex(x, y))];
  if (index < 0) {
    index = static_cast<int>(m_lines.size());
    m_lines.emplace_back();
    work(m_lines.back());
  }
  return m_lines[static_cast<std::size_t>(index)];
}

const std::vector<const TargetInReach*>& SearchField::standingFrom(const Game& g, Long x, Long y,
                                                                   bool throwRange) {
  m_standing.clear();
  // A new round number makes all earlier marks stale at once, without clearing the table.
  ++m_spotRound;
  for (const TargetInReach& t : reachFrom(x, y, throwRange)) {
    // This test must come before the spot is marked. If rows 3 and 7 share a cell, 3 is listed and
    // 7 skipped; once 3 is down it no longer claims the spot and 7 takes its place.
    if (g.F(t.row).Fitness <= t.downThreshold) continue;
    std::uint32_t& taken = m_spotTaken[static_cast<std::size_t>(t.spot)];
    if (taken == m_spotRound) continue;
    taken = m_spotRound;
    m_standing.push_back(&t);
  }
  return m_standing;
}

// Adds to the end of the list without clearing it. Trying the blows overwrites the fighter's
// BlowType and BlowSpeed, and they are not restored.
void AppendCandidates(Game& g, Long ap, SearchField& field, std::vector<PlanStep>& out) {
  const Long n = g.CurrentFighter;
  Fighter& p = g.F(n);

  // Off-line steps are always tried: one that is blocked or unaffordable simply does nothing.
  for (const auto& o : OffLineOffsets) out.push_back({OffLineStep, o[0], o[1]});

  const SearchField::Lines& lines = field.linesFrom(g, p.X, p.Y);
  const Long klass = movementClass(p);
  for (Long d = 0; d < Direction::Count; ++d) {
    const Long turning = TurningPrice(p.Direction, d, klass);
    for (Long s = 1; s <= LongestStraightMove; ++s) {
      const Long line = lines[static_cast<std::size_t>(d * LongestStraightMove + s - 1)];
      // Turning is added to real prices only, so an impossible line keeps its mark unchanged.
      const Long price = line < ImpossibleMove ? line + turning : line;
      if (price <= ap) out.push_back({StraightMove, d, s});
    }
  }

  // Only an unused stone on slabs widens the search to throwing distance.
  const bool stones = g.Surface == Surface::Slabs && !p.StoneUsed();
  const std::vector<const TargetInReach*>& targets = field.standingFrom(g, p.X, p.Y, stones);
  if (targets.empty()) return;

  // What is left of CandidateCost depends on the blow alone: the planner's skill and the price,
  // with the blow selected as CandidateCost selects it.
  const auto affordable = [&](Long kind, Long speed) {
    // The blow must be selected before the two checks, as the skill check reads it from the
    // fighter.
    p.BlowType = kind - PunchStep;
    if (kind == PunchStep) p.BlowSpeed = speed;
    return !LacksSkillFor(p) && affordableBlow(BlowCost(g, n), ap);
  };
  const auto appendBlows = [&](Long kind, bool thrown) {
    if (!affordable(kind, 0)) return;
    for (const TargetInReach* t : targets) {
      // The list may hold targets at throwing distance, so every blow but a throw has to ask for
      // melee reach.
      if (thrown ? t->thrown : t->melee) out.push_back({kind, t->row, 0});
    }
  };

  std::array<bool, 5> punches{};
  // A punch's price does not depend on its target, so the five speeds are priced once and the
  // answers reused for each target.
  for (Long v = 0; v <= 4; ++v) punches[static_cast<std::size_t>(v)] = affordable(PunchStep, v);
  for (const TargetInReach* t : targets) {
    if (!t->melee) continue;
    for (Long v = 0; v <= 4; ++v) {
      if (punches[static_cast<std::size_t>(v)]) out.push_back({PunchStep, t->row, v});
    }
  }
  const bool slabs = g.Surface == Surface::Slabs;
  if (g.Rules[Rule::Palm]) appendBlows(PalmStep, false);
  if (g.Rules[Rule::Push]) appendBlows(PushStep, false);
  // On slabs this is the throw. It needs an unused stone, the same condition that made the target
  // list above reach to throwing distance; on the other surfaces below Gym it is a melee blow.
  if (g.Surface < Surface::Gym && !(slabs && p.StoneUsed())) appendBlows(SurfaceStep, slabs);
  if (g.Rules[Rule::Kick]) appendBlows(KickStep, false);
}

}  // namespace tv

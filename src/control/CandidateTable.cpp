#include "control/CandidateTable.h"

#include <algorithm>

#include "control/ComputerOpponent.h"
#include "core/Geometry.h"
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

int cellIndex(Long x, Long y) {
  return (y - MinCellY) * CellColumns + (x - MinCellX);
}

}  // namespace

void EnemyMap::build(const Game& g, Long planner) {
  m_rows.clear();
  m_offGrid.clear();
  const bool plannerTeamA = isTrue(g.F(planner).TeamA);
  const Long count = std::min(g.FighterCount, MaxFighters);
  for (Long t = 1; t <= count; ++t) {
    const Fighter& f = g.F(t);
    if (isTrue(f.OnField) && isTrue(f.TeamA) != plannerTeamA) m_rows.push_back(t);
  }
  constexpr int cells = CellColumns * CellRows;
  m_cellStart.assign(cells + 1, 0);
  for (Long t : m_rows) {
    const Fighter& f = g.F(t);
    if (OccupancyGrid::contains(f.X, f.Y)) ++m_cellStart[cellIndex(f.X, f.Y) + 1];
  }
  for (int c = 0; c < cells; ++c) m_cellStart[c + 1] += m_cellStart[c];
  m_byCell.assign(static_cast<std::size_t>(m_cellStart[cells]), 0);
  std::vector<int> fill(m_cellStart.begin(), m_cellStart.end() - 1);
  for (Long t : m_rows) {
    const Fighter& f = g.F(t);
    if (OccupancyGrid::contains(f.X, f.Y)) {
      m_byCell[static_cast<std::size_t>(fill[cellIndex(f.X, f.Y)]++)] = t;
    } else {
      m_offGrid.push_back(t);
    }
  }
}

void EnemyMap::collect(Long x, Long y, bool throwRange, std::vector<Long>& out) const {
  out.clear();
  if (m_rows.empty()) return;
  for (const Offset& o : throwRange ? throwOffsets() : meleeOffsets()) {
    const Cell cell = OffsetCell(x, y, o.dx, o.dy);
    if (!OccupancyGrid::contains(cell.X, cell.Y)) continue;
    const int c = cellIndex(cell.X, cell.Y);
    for (int i = m_cellStart[c]; i < m_cellStart[c + 1]; ++i) {
      out.push_back(m_byCell[static_cast<std::size_t>(i)]);
    }
  }
  out.insert(out.end(), m_offGrid.begin(), m_offGrid.end());
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

void AppendCandidates(Game& g, Long ap, const EnemyMap& enemies, std::vector<PlanStep>& out) {
  const Fighter& p = g.F(g.CurrentFighter);

  // Off-line steps are always tried: one that is blocked or unaffordable simply does nothing.
  for (const auto& o : OffLineOffsets) out.push_back({OffLineStep, o[0], o[1]});

  for (Long d = 0; d <= 5; ++d) {
    for (Long s = 1; s <= 7; ++s) {
      if (CandidateCost(g, StraightMove, d, s) <= ap) out.push_back({StraightMove, d, s});
    }
  }

  const bool stones = g.Surface == 2 && !p.StoneUsed();
  const std::vector<Long>& targets = enemies.near(p.X, p.Y, stones);
  if (targets.empty()) return;

  for (Long t : targets) {
    for (Long v = 0; v <= 4; ++v) {
      if (affordableBlow(CandidateCost(g, PunchStep, t, v), ap)) out.push_back({PunchStep, t, v});
    }
  }
  if (g.Rules[1]) {
    for (Long t : targets) {
      if (affordableBlow(CandidateCost(g, PalmStep, t, 0), ap)) out.push_back({PalmStep, t, 0});
    }
  }
  if (g.Rules[0]) {
    for (Long t : targets) {
      if (affordableBlow(CandidateCost(g, PushStep, t, 0), ap)) out.push_back({PushStep, t, 0});
    }
  }
  if (g.Surface < 3 && !(g.Surface == 2 && p.StoneUsed())) {
    for (Long t : targets) {
      if (affordableBlow(CandidateCost(g, SurfaceStep, t, 0), ap))
        out.push_back({SurfaceStep, t, 0});
    }
  }
  if (g.Rules[3]) {
    for (Long t : targets) {
      if (affordableBlow(CandidateCost(g, KickStep, t, 0), ap)) out.push_back({KickStep, t, 0});
    }
  }
}

}  // namespace tv

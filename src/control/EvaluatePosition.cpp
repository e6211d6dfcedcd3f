#include "control/EvaluatePosition.h"

#include <algorithm>
#include <limits>

#include "control/PlanSearch.h"
#include "core/Numbers.h"

namespace tv {

namespace {

// The planner on the slabs without a stone of its own wants to close in on an enemy that has
// one, or on a player.
bool wantsStone(Long surface, bool plannerStoneUsed, bool enemyStoneUsed, bool enemyHuman) {
  return surface == Surface::Slabs && plannerStoneUsed && (!enemyStoneUsed || enemyHuman);
}

double nearTerm(double d2) {
  return MaxOf(2.0, d2) / 10000.0;
}

// The score's term of the nearest enemy it counts, 1 when it counts none. The term grows with
// the distance, rounding and all, so the smallest distance gives the smallest term, and one
// division serves the whole field.
class NearestTerm {
 public:
  void consider(double d2) { m_d2 = MinOf(m_d2, d2); }
  double value() const { return MinOf(1.0, nearTerm(m_d2)); }

 private:
  double m_d2 = std::numeric_limits<double>::infinity();
};

// The planner's own part of the score: the nearest enemy's term, turned round while sand blinds
// it, less what its knife is worth.
double plannerTerm(const Fighter& p, const NearestTerm& nearest) {
  double s = nearest.value();
  if (p.SandInEyes()) s = -s;
  if (p.HasKnife() > 0) s = s - 8;
  return s;
}

// An enemy the score counts as on its feet: in sight and above its down threshold.
bool standing(const Game& g, Long row, const Fighter& f, double downThreshold) {
  return row != g.HiddenFighter && !(f.Fitness <= downThreshold);
}

double distanceSquared(double ex, double ey, const Fighter& p) {
  const double dx = ex - p.X;
  const double dy = ey - p.Y;
  return dx * dx + dy * dy;
}

double contribution(const Fighter& e, double thirdOfBaseHits) {
  double c = e.Hits;
  if (e.SandInEyes()) c = c - thirdOfBaseHits;
  c = c - (e.HasKnife() > 0 ? 3.0 : 2.0) * e.PointDebt;
  if (e.HasKnife() > 0) c = c + 8;
  return c;
}

int cellIndex(Long x, Long y) {
  return (y - MinCellY) * CellColumns + (x - MinCellX);
}

}  // namespace

void SearchScore::build(const Game& g, Long planner, const std::vector<Long>& enemies) {
  m_planner = planner;
  m_surface = g.Surface;
  m_enemies.clear();
  for (Long row : enemies) {
    const Fighter& f = g.F(row);
    Enemy e;
    e.row = row;
    e.x = static_cast<double>(f.X);
    e.y = static_cast<double>(f.Y);
    e.downThreshold = DownThreshold(f);
    e.thirdOfBaseHits = f.BaseHits / 3.0;
    e.human = isTrue(f.Human);
    e.startFitness = f.Fitness;
    e.startStoneUsed = f.StoneUsed();
    e.startStanding = standing(g, row, f, e.downThreshold);
    m_enemies.push_back(e);
  }
  m_startContribution.clear();
  m_startSum = 0;
  m_near.clear();
  m_nearIndex.clear();
  if (m_enemies.size() <= LargeField) return;
  for (const Enemy& e : m_enemies) {
    m_startContribution.push_back(contribution(g.F(e.row), e.thirdOfBaseHits));
    m_startSum += m_startContribution.back();
  }
  m_nearIndex.assign(2 * static_cast<std::size_t>(CellColumns * CellRows), -1);
}

double SearchScore::operator()(const Game& g, const std::vector<Long>& struck) {
  return m_enemies.size() <= LargeField ? exact(g) : large(g, struck);
}

bool SearchScore::closesIn(const Fighter& p, const Enemy& e, double fitness, bool stoneUsed) const {
  return p.Fitness >= fitness || wantsStone(m_surface, p.StoneUsed(), stoneUsed, e.human);
}

// EvaluatePosition itself, over the enemies taken at build.
double SearchScore::exact(const Game& g) const {
  const Fighter& p = g.F(m_planner);
  NearestTerm nearest;
  for (const Enemy& e : m_enemies) {
    const Fighter& f = g.F(e.row);
    if (standing(g, e.row, f, e.downThreshold) && closesIn(p, e, f.Fitness, f.StoneUsed())) {
      nearest.consider(distanceSquared(e.x, e.y, p));
    }
  }
  double s = plannerTerm(p, nearest);
  for (const Enemy& e : m_enemies) {
    const Fighter& f = g.F(e.row);
    s = s + f.Hits;
    if (f.SandInEyes()) s = s - e.thirdOfBaseHits;
    s = s - (f.HasKnife() > 0 ? 3.0 : 2.0) * f.PointDebt;
    if (f.HasKnife() > 0) s = s + 8;
  }
  return -s;
}

const SearchScore::NearList& SearchScore::nearFrom(const Fighter& p) {
  const bool stone = p.StoneUsed();
  int& index = m_nearIndex[static_cast<std::size_t>(2 * cellIndex(p.X, p.Y) + (stone ? 1 : 0))];
  if (index >= 0 && SameBits(m_near[static_cast<std::size_t>(index)].plannerFitness, p.Fitness)) {
    return m_near[static_cast<std::size_t>(index)];
  }
  if (index < 0) {
    index = static_cast<int>(m_near.size());
    m_near.emplace_back();
  }
  NearList& list = m_near[static_cast<std::size_t>(index)];
  list = NearList{};
  list.plannerFitness = p.Fitness;
  for (const Enemy& e : m_enemies) {
    if (!e.startStanding || !closesIn(p, e, e.startFitness, e.startStoneUsed)) continue;
    const Near near{distanceSquared(e.x, e.y, p), e.row};
    // The nearest few, nearest first; a full list drops its farthest.
    std::size_t at = list.count;
    while (at > 0 && near.d2 < list.entries[at - 1].d2) --at;
    if (at >= NearKept) continue;
    const std::size_t last = std::min(list.count, NearKept - 1);
    for (std::size_t k = last; k > at; --k) list.entries[k] = list.entries[k - 1];
    list.entries[at] = near;
    list.count = std::min(list.count + 1, NearKept);
  }
  return list;
}

double SearchScore::large(const Game& g, const std::vector<Long>& struck) {
  const Fighter& p = g.F(m_planner);
  if (!OccupancyGrid::contains(p.X, p.Y)) return exact(g);
  m_struck.clear();
  for (Long row : struck) {
    const auto it = std::lower_bound(m_enemies.begin(), m_enemies.end(), row,
                                     [](const Enemy& e, Long r) { return e.row < r; });
    if (it != m_enemies.end() && it->row == row) {
      m_struck.push_back(static_cast<std::size_t>(it - m_enemies.begin()));
    }
  }
  std::sort(m_struck.begin(), m_struck.end());
  m_struck.erase(std::unique(m_struck.begin(), m_struck.end()), m_struck.end());
  // The nearest few the plan left alone always hold the nearest of them.
  if (m_struck.size() >= NearKept) return exact(g);
  const NearList& near = nearFrom(p);
  const auto isStruck = [&](Long row) {
    return std::any_of(m_struck.begin(), m_struck.end(),
                       [&](std::size_t j) { return m_enemies[j].row == row; });
  };

  NearestTerm nearest;
  for (std::size_t k = 0; k < near.count; ++k) {
    if (isStruck(near.entries[k].row)) continue;
    nearest.consider(near.entries[k].d2);
    break;
  }
  for (std::size_t j : m_struck) {
    const Enemy& e = m_enemies[j];
    const Fighter& f = g.F(e.row);
    if (standing(g, e.row, f, e.downThreshold) && closesIn(p, e, f.Fitness, f.StoneUsed())) {
      nearest.consider(distanceSquared(e.x, e.y, p));
    }
  }
  double s = plannerTerm(p, nearest);

  double sum = m_startSum;
  for (std::size_t j : m_struck) {
    const double now = contribution(g.F(m_enemies[j].row), m_enemies[j].thirdOfBaseHits);
    if (!SameBits(now, m_startContribution[j])) sum += now - m_startContribution[j];
  }
  return -(s + sum);
}

double EvaluatePosition(const Game& g) {
  const bool plannerTeamA = isTrue(g.F(g.CurrentFighter).TeamA);
  std::vector<Long> enemies;
  const Long count = std::min(g.FighterCount, MaxFighters);
  for (Long i = 1; i <= count; ++i) {
    const Fighter& f = g.F(i);
    if (isTrue(f.OnField) && isTrue(f.TeamA) != plannerTeamA) enemies.push_back(i);
  }
  SearchScore score;
  score.build(g, g.CurrentFighter, enemies);
  return score.exact(g);
}

}  // namespace tv

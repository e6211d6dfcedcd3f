#include "battle/TurnBookkeeping.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/EpisodeStory.h"
#include "core/Geometry.h"
#include "core/Numbers.h"

namespace tv {

namespace {

bool takesTurns(const Fighter& f) {
  return isTrue(f.OnField) && f.Status != Status::Lying;
}

}  // namespace

Long ChooseNextFighter(const Game& g) {
  const Long count = std::min(g.FighterCount, MaxFighters);
  const Long start = g.CurrentFighter;
  Long row = start;
  for (Long examined = 0; examined < count; ++examined) {
    row = row + 1 > count ? 1 : row + 1;
    if (row == start || takesTurns(g.F(row))) return row;
  }
  return row;
}

void GrantActionPoints(Fighter& f) {
  const double points = IntFloor(f.Velocity - f.PointDebt + f.SavedPoints / 4.0 + 0.5);
  // A damaged file could bring a speed beyond any whole number of points (or none at all).
  if (!(points >= 1)) {
    f.ActionPoints = 1;
  } else {
    f.ActionPoints = points > 1e9 ? 1000000000 : static_cast<Long>(points);
  }
  f.SelfExam = -1;
  f.PointDebt = 0;
  f.SavedPoints = 0;
}

void RecoverAtTurnStart(Fighter& f) {
  const double half = f.BaseHits * 0.5;
  if (!f.Bleeding() && f.Fitness > DownThreshold(f) && f.Hits < half) {
    f.Hits = MinOf(f.Hits + half / 100, half);
  }
}

void RestAtEndOfTurn(Fighter& f) {
  const double limit = f.BaseHits * 0.8;
  // Without any speed the points cannot be turned into rest (the division has no value).
  if (f.Hits < limit && !f.Bleeding() && f.Velocity > 0) {
    f.Hits = MinOf(f.Hits + f.ActionPoints * limit * 0.01 / f.Velocity, limit);
  }
}

bool ChildHoldsBack(const Game& g, Long n) {
  const EpisodeStory& story = StoryOf(g.Episode);
  const Fighter& f = g.F(n);
  const Fighter& watched = g.F(story.watchedByShyChild.row);
  return story.watchedByShyChild && f.Age == 0 && g.SkippedTurns < story.shyChildTurns &&
         cellOffset(watched.Y, f.Y) <= 1 && std::abs(cellOffset(watched.X, f.X)) > 3;
}

}  // namespace tv

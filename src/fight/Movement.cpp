#include "fight/Movement.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "core/EpisodeStory.h"
#include "core/Geometry.h"
#include "core/Numbers.h"
#include "fight/FightOutput.h"
#include "fight/FightResult.h"

namespace tv {

namespace {

Long sign(Long v) {
  return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

Long linePrice(Long movementClass, Long n) {
  switch (movementClass) {
    case 0:
      return n <= 3 ? 2 * n : n + 4;
    case 1:
      return n <= 2 ? 2 * n : n + 3;
    case 2:
      return n <= 1 ? 2 * n : n + 2;
    case 3:
      return n + 1;
    default:
      return n;
  }
}

Long offLinePrice(Long movementClass) {
  if (movementClass == 0) return 4;
  return movementClass == 4 ? 2 : 3;
}

// A cell the grid does not hold counts as blocked.
Long occupancyAt(const Game& g, Long x, Long y) {
  return OccupancyGrid::contains(x, y) ? g.Occupancy.at(x, y) : Long{CellUse::Blocked};
}

// One sixth of a circle on the spot, as every turn inside a move or a blow is shown.
void turnStep(Game& g, Long n, Long step, Long waitMs, bool show) {
  Fighter& f = g.F(n);
  if (show) g.view().Wait(waitMs);
  f.Direction = wrapDirection(wide(f.Direction) + step);
  if (show) {
    g.view().UpdateCritter(n);
    g.view().DoEvents();
  }
}

}  // namespace

Long TurningPrice(Long from, Long to, Long movementClass) {
  const Long c = wrapDirection(wide(to) - from);
  if (c == 0 || movementClass >= 3) return 0;
  if (c == 1 || c == 5) return 1;
  if (c == 3 && movementClass == 0) return 3;
  return 2;
}

Long TurnStepCount(Long from, Long to) {
  const Long c = wrapDirection(wide(to) - from);
  return c > 2 ? 6 - c : c;
}

void TurnTowards(Game& g, Long n, Long direction, Long waitMs, bool show) {
  Fighter& f = g.F(n);
  // Unseen, the sixths on the way leave nothing behind: the fighter ends facing its way.
  if (!show) {
    f.Direction = direction;
    return;
  }
  const Long c = wrapDirection(wide(direction) - f.Direction);
  const Long steps = c > 2 ? 6 - c : c;
  const Long step = c > 2 ? -1 : 1;
  for (Long i = 0; i < steps; ++i) turnStep(g, n, step, waitMs, show);
  f.Direction = direction;
}

Long MoveCost(const Game& g, Long n, Long x, Long y, Long& arrivalDirection) {
  const Fighter& f = g.F(n);
  const Long d = f.Direction;
  arrivalDirection = d;
  if (!OccupancyGrid::contains(x, y)) return ImpossibleMove;
  // Cells exist only where X + Y is even; a point between cells is no destination.
  if ((x + y) % 2 != 0) return ImpossibleMove;
  // A fighter standing off the field (a damaged file) has no road to anywhere.
  if (!OccupancyGrid::contains(f.X, f.Y)) return ImpossibleMove;

  const Long dx = x - f.X, dy = y - f.Y;
  if (dx == 0 && dy == 0) return 0;

  const Long klass = movementClass(f);
  Long price = 0;
  if (dy == 0 || dx == dy || dx == -dy) {
    Long n_steps = 0, stepX = 0, stepY = 0;
    if (dy == 0) {
      arrivalDirection = dx > 0 ? 0 : 3;
      n_steps = std::abs(dx) / 2;
      stepX = 2 * sign(dx);
    } else {
      arrivalDirection = dx == dy ? (dx > 0 ? 1 : 4) : (dx > 0 ? 5 : 2);
      n_steps = std::abs(dx);
      stepX = sign(dx);
      stepY = sign(dy);
    }
    Long extra = 0;
    for (Long i = 1; i < n_steps; ++i) {
      const Long value = occupancyAt(g, f.X + i * stepX, f.Y + i * stepY);
      if (value == CellUse::Blocked) return ImpossibleMove;
      if (value == CellUse::LyingFighter) ++extra;
    }
    price = linePrice(klass, n_steps) + extra + TurningPrice(d, arrivalDirection, klass);
  } else if ((dx == 0 && std::abs(dy) == 2) || (std::abs(dx) == 3 && std::abs(dy) == 1)) {
    price = offLinePrice(klass);
  } else {
    return UnreachableMove;
  }
  return g.Occupancy.at(x, y) != CellUse::Free ? ImpossibleMove : price;
}

void LinePrices(const Game& g, Long x, Long y, Long movementClass, Long direction,
                std::array<Long, LongestStraightMove>& prices) {
  prices.fill(ImpossibleMove);
  // Off the field, or on a point between cells, a fighter has no road anywhere (MoveCost).
  if (!OccupancyGrid::contains(x, y) || (x + y) % 2 != 0) return;
  const CellOffset step = DirectionOffset(direction);
  if (step.dx == 0 && step.dy == 0) return;
  // The cells of the line up to the edge of the field; beyond it the line stays beyond it.
  const auto within = [](Long from, Long d, Long lo, Long hi) -> Long {
    if (d > 0) return (hi - from) / d;
    if (d < 0) return (from - lo) / -d;
    return LongestStraightMove;
  };
  const Long cells = std::min({LongestStraightMove, within(x, step.dx, MinCellX, MaxCellX),
                               within(y, step.dy, MinCellY, MaxCellY)});
  const Long* cell = g.Occupancy.cells.data() + (y - MinCellY) * CellColumns + (x - MinCellX);
  const std::ptrdiff_t stride = step.dy * CellColumns + step.dx;
  Long extra = 0;
  for (Long s = 1; s <= cells; ++s) {
    cell += stride;
    if (s > 1) {
      // The cell passed on the way to this one: a standing fighter closes the line for good.
      const Long passed = *(cell - stride);
      if (passed == CellUse::Blocked) return;
      if (passed == CellUse::LyingFighter) ++extra;
    }
    if (*cell == CellUse::Free)
      prices[static_cast<std::size_t>(s - 1)] = linePrice(movementClass, s) + extra;
  }
}

bool MoveFighter(Game& g, Long n, Long x, Long y, bool show) {
  Long arrival = 0;
  const Long price = MoveCost(g, n, x, y, arrival);
  Fighter& f = g.F(n);
  // The two marker prices say "no such move", whatever the fighter could pay.
  if (price >= UnreachableMove || f.ActionPoints < price) return false;

  if (n == g.HiddenFighter && liveAction(g, show)) {
    g.HiddenFighter = 0;
    say(g, show, [&] { return DisplayName(g, n) + Gendered(f, " выдал себя", " выдала себя"); });
  }
  f.Status = Status::Fighting;

  const bool quickTurner = movementClass(f) >= 3;
  TurnTowards(g, n, arrival, quickTurner ? 10 : paceWait(1000.0, f), show);

  if (show) {
    FightView& view = g.view();
    view.UpdateCritter(n);
    const PixelPoint from = SpriteOrigin(f.X, f.Y);
    const PixelPoint to = SpriteOrigin(x, y);
    const Long frames = 2 * price;
    for (Long i = 1; i <= frames; ++i) {
      view.Wait(paceWait(500.0, f));
      // Multiplied before dividing: a frame that lies exactly between two pixels must stay
      // exact to round to the even one.
      const auto along = [&](Long a, Long b) {
        return clampToLong(RoundHalfEven(a + static_cast<double>(b - a) * i / frames));
      };
      view.PlaceCritter(n, along(from.x, to.x), along(from.y, to.y));
      view.DoEvents();
    }
  }

  f.X = x;
  f.Y = y;
  f.ActionPoints = addClamped(f.ActionPoints, -price);
  if (show) {
    g.view().UpdateCritter(n);
    g.view().ZOrders();
  }

  if (isTrue(f.Human) && IsEscapeCell(g, x, y) && g.FightResult == FightResult::None &&
      liveAction(g, show)) {
    say(g, show, [&] {
      return DisplayName(g, n) + (f.Fitness == 1.0 ? " дал дёру" : " выбрался из передряги");
    });
    g.FightResult = FightResult::Neutral;
    g.Ending.kind = EndingKind::Escape;
    RecordResult(g, "N");
    return true;
  }
  return false;
}

bool IsEscapeCell(const Game& g, Long x, Long y) {
  const EpisodeStory& story = StoryOf(g.Episode);
  return story.hasEscapeCell && x == story.escapeX && y == story.escapeY;
}

void TurnFighter(Game& g, Long n, Long steps, bool show) {
  Fighter& f = g.F(n);
  f.Direction = wrapDirection(wide(steps) + f.Direction);
  const bool quickTurner = movementClass(f) >= 3;
  if (show) {
    g.view().Wait(quickTurner ? 10 : paceWait(1000.0, f));
    g.view().UpdateCritter(n);
    g.view().DoEvents();
  }
  if (!quickTurner) f.ActionPoints = addClamped(f.ActionPoints, -1);
}

}  // namespace tv

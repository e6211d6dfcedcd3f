// Rows read from a damaged or hand-edited file can hold any value: no endurance, no speed,
// infinite or NaN characteristics, facings and cells far outside their ranges. Moves, turns and
// blows on such rows must stay defined: no crash, no endless or negative wait, no wild frame count.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "core/Random.h"
#include "fight/Movement.h"
#include "fight/PerformBlow.h"
#include "support/FightFixture.h"

namespace tv {
namespace {

// Plays random moves, turns and blows with six fighters whose rows hold extreme values, then
// examines the view calls that were recorded. The game's generator and the test's own both start
// from the seed, so a failing round can be repeated exactly. A crash or a hang fails the test by
// itself, and the checks after the steps cover the waits and the amount of animation.
TEST(DamagedRows, ActionsStayDefined) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> oddDoubles = {0, -0.0, 1e-300, -5, 1e12, -1e12, inf, -inf, nan, 0.5, 3};
  const std::vector<Long> oddLongs = {
      0,      -1, 7, 100, -100, std::numeric_limits<Long>::max(), std::numeric_limits<Long>::min(),
      1000000};
  for (unsigned seed = 1; seed <= 20; ++seed) {
    // The first argument runs through 0 to 4 and the second through 0 to 3. As 5 and 4 share no
    // factor, the 20 seeds meet each of the 20 pairs once.
    test::FightStage stage(seed % 5, seed % 4);
    Game& g = stage.g();
    g.setRandom(std::make_unique<SeededRandom>(seed));
    std::mt19937 pick(seed);
    auto any = [&](const auto& values) { return values[pick() % values.size()]; };
    for (Long i = 0; i < 6; ++i) {
      const Long n = stage.add({.x = -4 + 2 * i, .y = -6, .teamA = i % 2 == 0});
      Fighter& f = stage.F(n);
      f.Direction = any(oddLongs);
      f.BaseHits = any(oddLongs);
      f.BaseMotionAccel = any(oddLongs);
      f.BaseNeatness = any(oddLongs);
      f.DangerDamage = any(oddLongs) % 200;
      f.SavedPoints = any(oddLongs);
      f.PointDebt = any(oddLongs) % 1000;
      f.Velocity = any(oddDoubles);
      f.Intuition = any(oddDoubles);
      f.Shield = any(oddDoubles);
      f.Critical = any(oddDoubles);
      f.Defence = any(oddDoubles);
      // About half the rows keep an ordinary Kick, and likewise Fitness below, so odd values also
      // get to act together with ordinary ones.
      f.Kick = pick() % 2 ? any(oddDoubles) : 0.6;
      f.Hits = any(oddDoubles);
      f.Fitness = pick() % 2 ? any(oddDoubles) : 1.0;
      f.Bleeding() = True;
      // At the largest Long even one more cell to the right would overflow.
      if (i == 5) f.X = std::numeric_limits<Long>::max();
    }
    for (int step = 0; step < 300; ++step) {
      const Long n = 1 + pick() % 6;
      Fighter& f = stage.F(n);
      // Refilled at each step, so that points spent earlier do not end the action.
      f.ActionPoints = 30;
      f.BlowType = pick() % 5;
      f.BlowSpeed = pick() % 5;
      const bool show = pick() % 2;
      switch (pick() % 3) {
        case 0:
          // The cast comes before the addition because pick() is unsigned and a negative sum would
          // wrap around.
          MoveFighter(g, n, -21 + static_cast<Long>(pick() % 43),
                      -18 + static_cast<Long>(pick() % 37), show);
          break;
        case 1:
          TurnFighter(g, n, pick() % 2 ? 1 : -1, show);
          break;
        default:
          // The target is drawn from all six, so it can be the attacker itself.
          PerformBlow(g, n, 1 + pick() % 6, show);
          break;
      }
    }
    for (const auto& call : stage.view.callsStartingWith("Wait ")) {
      const long ms = std::stol(call.substr(5));
      EXPECT_GE(ms, 0) << call;
      EXPECT_LE(ms, 3000) << call;
    }
    EXPECT_LT(stage.view.calls.size(), 100000u);
  }
}

}  // namespace
}  // namespace tv

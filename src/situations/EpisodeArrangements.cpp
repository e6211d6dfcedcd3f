#include "situations/EpisodeArrangements.h"

#include "core/Geometry.h"

namespace tv {

namespace {

constexpr Long TrialByCombat = 2;  // "3. Суд поединком"
constexpr Long CrowdBrawl = 4;     // "5. Массовая движуха"
constexpr Long RomeoMystery = 5;   // "6. Тайна Ромео"
constexpr Long UpAndLeft = 2;

bool isTeamBOnField(const Fighter& f) {
  return isTrue(f.OnField) && !isTrue(f.TeamA);
}

void arrangeTrialByCombat(Game& g) {
  g.F(3).StoneUsed() = True;
  // Direction 2, without looking at the cell: the episode is made so that it is free.
  for (Long n = 1; n <= g.FighterCount; ++n) {
    Fighter& f = g.F(n);
    if (!isTeamBOnField(f)) continue;
    const Cell up = StepCell(f.X, f.Y, UpAndLeft, 1);
    f.X = up.X;
    f.Y = up.Y;
    g.view().UpdateCritter(n);
  }
  g.SpareStones = 2;
}

void arrangeCrowdBrawl(Game& g) {
  g.HiddenFighter = 12;
  for (Long n = 1; n <= g.FighterCount; ++n) {
    Fighter& f = g.F(n);
    if (isTeamBOnField(f) && f.Age == 1) f.AgeYears = static_cast<Byte>(27 + (n + 1) % 4);
  }
}

}  // namespace

void ApplyEpisodeArrangements(Game& g) {
  switch (g.Episode) {
    case TrialByCombat:
      arrangeTrialByCombat(g);
      break;
    case CrowdBrawl:
      arrangeCrowdBrawl(g);
      break;
    case RomeoMystery:
      g.F(7).StoneUsed() = True;
      break;
    default:
      break;
  }
}

}  // namespace tv

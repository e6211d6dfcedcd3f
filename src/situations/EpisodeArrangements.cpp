/*
 * Looks up the story of the current episode and changes the loaded game in place, one independent
 * step per story field; a field left empty or zero changes nothing.
 */
#include "situations/EpisodeArrangements.h"

#include "core/EpisodeStory.h"
#include "core/Geometry.h"

namespace tv {

namespace {

bool isTeamBOnField(const Fighter& f) {
  return isTrue(f.OnField) && !isTrue(f.TeamA);
}

void stepTeamBBack(Game& g) {
  // Without looking at the cell: the episode is made so that it is free.
  for (Long n = 1; n <= g.FighterCount; ++n) {
    Fighter& f = g.F(n);
    if (!isTeamBOnField(f)) continue;
    const Cell up = StepCell(f.X, f.Y, Direction::UpLeft, 1);
    f.X = up.X;
    f.Y = up.Y;
    g.view().UpdateCritter(n);
  }
}

void giveCrowdAges(Game& g) {
  for (Long n = 1; n <= g.FighterCount; ++n) {
    Fighter& f = g.F(n);
    // The row number spreads the ages over 27 to 30: row 1 gives 27 + 2 % 4 = 29, row 2 gives 30,
    // row 3 wraps to 27.
    if (isTeamBOnField(f) && f.Age == 1) f.AgeYears = static_cast<Byte>(27 + (n + 1) % 4);
  }
}

}  // namespace

void ApplyEpisodeArrangements(Game& g) {
  const EpisodeStory& story = StoryOf(g.Episode);
  if (story.startsWithoutStone) g.F(story.startsWithoutStone.row).StoneUsed() = True;
  if (story.teamBStepsBack) stepTeamBBack(g);
  if (story.pocketStones > 0) g.SpareStones = story.pocketStones;
  if (story.hiddenInCrowd) g.HiddenFighter = story.hiddenInCrowd.row;
  if (story.crowdAges) giveCrowdAges(g);
}

}  // namespace tv

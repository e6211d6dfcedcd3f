/*
 * Builds the starting fighter table in a tv::Game from a parsed episode and the sample personages.
 * For each row buildEpisodeStart checks the place, merges sample and changes in fighterFrom,
 * stores the result under the row number and calls tv::RestoreFighter on it. Comparing the two
 * sides and checking the head count come last, as both need the whole table. A fault throws and
 * leaves g partly filled.
 */
#include "EpisodeStart.h"

#include <set>
#include <utility>

#include "fight/CurrentCharacteristics.h"

namespace episodes {

namespace {

tv::Fighter fighterFrom(const EpisodeSource& episode, const FighterSource& source,
                        const std::map<std::string, Personage>& personages) {
  auto found = personages.find(source.personage);
  if (found == personages.end()) {
    fail(episode.source, source.line, "no personage named " + source.personage);
  }
  tv::Fighter f;
  // The map yields the sample in key order, not file order, which is harmless because each key
  // sets its own field. EndPersonage is skipped since applyPersonageItem would refuse its value as
  // no number.
  for (const auto& [key, item] : found->second.items) {
    if (key != "EndPersonage") applyPersonageItem(found->second.source, item, f);
  }
  // Applied after the sample so that the episode wins: Dress=1 there and Dress=3 here gives 3.
  for (const KeyValue& change : source.changes) applyPersonageItem(episode.source, change, f);
  // Children have no clothes of their own: their sprites are chosen by age alone.
  if (f.Age == 0) f.Dress = 0;
  f.OnField = tv::toBoolean(source.OnField);
  f.Human = tv::toBoolean(source.Human);
  f.TeamA = tv::toBoolean(source.TeamA);
  f.X = source.X;
  f.Y = source.Y;
  f.Direction = source.Direction;
  return f;
}

void checkPlace(const EpisodeSource& episode, const FighterSource& f) {
  if (!tv::OccupancyGrid::contains(f.X, f.Y)) fail(episode.source, f.line, "cell off the field");
  // X=3, Y=5 passes with the sum 8; X=3, Y=4 does not.
  if ((f.X + f.Y) % 2 != 0) fail(episode.source, f.line, "X + Y must be even");
  if (f.Direction < 0 || f.Direction > 5) fail(episode.source, f.line, "Direction is 0..5");
}

// A figure on the field shows only its sex and dress; the player tells the sides apart by them.
void checkSidesLookApart(const tv::Game& g, const EpisodeSource& episode) {
  if (episode.SameClothes) return;
  for (const FighterSource& a : episode.fighters)
    for (const FighterSource& b : episode.fighters) {
      // Asking for a.row < b.row compares each pair once and no fighter with itself.
      if (a.row >= b.row || !a.OnField || !b.OnField || a.TeamA == b.TeamA) continue;
      // Compares the finished fighters in g, because Sex and Dress come from the sample, the
      // changes and the rule for children together.
      const tv::Fighter& fa = g.F(a.row);
      const tv::Fighter& fb = g.F(b.row);
      if (fa.Sex == fb.Sex && fa.Dress == fb.Dress) {
        fail(episode.source, b.line,
             "looks like fighter " + std::to_string(a.row) +
                 " of the other team (same sex and dress); dress them apart, or say "
                 "SameClothes=1 where the story wants it");
      }
    }
}

}  // namespace

void buildEpisodeStart(tv::Game& g, const EpisodeSource& episode,
                       const std::map<std::string, Personage>& personages, long expectedOnField) {
  g.Surface = episode.Surface;
  g.Rules = episode.Rules;
  g.FightActive = false;
  g.CurrentFighter = 0;
  g.FighterCount = static_cast<tv::Long>(episode.fighters.size());
  std::set<std::pair<long, long>> taken;
  long onField = 0;
  for (const FighterSource& source : episode.fighters) {
    checkPlace(episode, source);
    if (source.OnField) {
      ++onField;
      // Fighters off the field skip this test and may share a cell, though checkPlace still
      // applies to them.
      if (!taken.insert({source.X, source.Y}).second) {
        fail(episode.source, source.line, "another fighter already stands on this cell");
      }
    }
    g.F(source.row) = fighterFrom(episode, source, personages);
    tv::RestoreFighter(g, source.row);
    // Set after RestoreFighter so that the zero stands whatever that call does to the field.
    g.F(source.row).ActionPoints = 0;
  }
  checkSidesLookApart(g, episode);
  if (onField != expectedOnField) {
    fail(episode.source, 0,
         "has " + std::to_string(onField) + " fighters on the field, the episode needs " +
             std::to_string(expectedOnField));
  }
}

}  // namespace episodes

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
  for (const auto& [key, item] : found->second.items) {
    if (key != "EndPersonage") applyPersonageItem(found->second.source, item, f);
  }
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
  if ((f.X + f.Y) % 2 != 0) fail(episode.source, f.line, "X + Y must be even");
  if (f.Direction < 0 || f.Direction > 5) fail(episode.source, f.line, "Direction is 0..5");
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
      if (!taken.insert({source.X, source.Y}).second) {
        fail(episode.source, source.line, "another fighter already stands on this cell");
      }
    }
    g.F(source.row) = fighterFrom(episode, source, personages);
    tv::RestoreFighter(g, source.row);
    g.F(source.row).ActionPoints = 0;
  }
  if (onField != expectedOnField) {
    fail(episode.source, 0,
         "has " + std::to_string(onField) + " fighters on the field, the episode needs " +
             std::to_string(expectedOnField));
  }
}

}  // namespace episodes

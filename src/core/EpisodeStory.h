#pragma once
// What each episode changes in the rules of its fight and in its start: the one place that
// answers "what does episode N do?". The rows named here are the rows of the shipped episode
// files (content/episodes/<N>.txt); a test holds the two against each other.
#include <array>
#include <string_view>

#include "core/EpisodeTables.h"
#include "core/Types.h"

namespace tv {

// A fighter row the story speaks of and the personage the episode puts there; row 0 for none.
struct StoryRow {
  Long row = 0;
  std::string_view name;  // the personage's name, as the episode file gives it
  explicit operator bool() const { return row != 0; }
};

struct EpisodeStory {
  // --- the fight ---
  // Only the patch of floor the background shows can be walked on; the cells above it are
  // scenery.
  bool gymFloorOnly = false;
  // A fighter of the computer may fly into a rage at the start of its turn.
  bool rageRises = false;
  // Flies into a lasting rage the first time anybody is caught breaking a rule.
  StoryRow enragedByViolation{};
  // Once this fighter has broken a rule, putting out the light is a victory, not a draw.
  StoryRow lightBeatsRuleBreaker{};
  // A human fighter who reaches this cell gets away: the fight ends without a winner.
  bool hasEscapeCell = false;
  Long escapeX = 0, escapeY = 0;
  // Goes over to the player when another fighter of the player's goes down and this one stands.
  StoryRow takesOverForPlayer{};
  // The fighter of this name finds spare stones in a pocket on the slabs; how many he has.
  std::string_view pocketStonesOwner{};
  Long pocketStones = 0;
  // A child holds back, for this many of its turns, while this fighter stands far aside and not
  // above it.
  StoryRow watchedByShyChild{};
  Long shyChildTurns = 0;
  // --- the start ---
  // Starts without a stone in hand.
  StoryRow startsWithoutStone{};
  // Team Б steps up and to the left before the fight (the cells are made to be free).
  bool teamBStepsBack = false;
  // Hidden among the others until it first moves.
  StoryRow hiddenInCrowd{};
  // The grown-ups of team Б are given the ages of a festival crowd.
  bool crowdAges = false;
  // The intro's music starts with its second box.
  bool musicFromSecondBox = false;
  // The story's end: no fight, the news and the video, "Финал" in the chooser.
  bool storyEnd = false;
};

// Whatever the episode, the fight is lost once this fighter is knocked down while the output is
// live; only the crowd brawl has that many rows, and its Лада stands there.
inline constexpr StoryRow LosingRow{12, "Лада"};

// The story of each episode, by its index.
inline constexpr std::array<EpisodeStory, EpisodeCount> EpisodeStories = {{
    // "1. Первый контакт": a sparring in the gym; the hall's rule on breakers is about Ромео.
    {.gymFloorOnly = true,
     .rageRises = true,
     .enragedByViolation = {3, "Ромео"},
     .lightBeatsRuleBreaker = {3, "Ромео"}},
    // "2. Встреча в парке": the park's gate is the way out.
    {.hasEscapeCell = true, .escapeX = 20, .escapeY = -18, .musicFromSecondBox = true},
    // "3. Суд поединком": Друг keeps stones in a pocket and takes over when Кирилл falls.
    {.takesOverForPlayer = {1, "Друг"},
     .pocketStonesOwner = "Друг",
     .pocketStones = 2,
     .startsWithoutStone = {3, "Ромео"},
     .teamBStepsBack = true},
    // "4. Выживание в пустыне": the plain rules.
    {},
    // "5. Массовая движуха": Лада hides in the crowd, Малой waits for Ромео.
    {.watchedByShyChild = {10, "Ромео"},
     .shyChildTurns = 2,
     .hiddenInCrowd = {12, "Лада"},
     .crowdAges = true},
    // "6. Тайна Ромео"
    {.startsWithoutStone = {7, "Феодал"}},
    // "7. Продолжение следует": the epilogue.
    {.storyEnd = true},
}};

// The story of an episode index (0 also before any episode is chosen); an index outside the
// seven changes nothing.
inline const EpisodeStory& StoryOf(Long episode) {
  static constexpr EpisodeStory unknown{};
  return episode >= 0 && episode < EpisodeCount ? EpisodeStories[static_cast<std::size_t>(episode)]
                                                : unknown;
}

}  // namespace tv

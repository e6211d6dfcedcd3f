// The episode tables: identifiers, titles, fighter counts and the shape of the two epigraphs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EpisodeStory.h"
#include "core/EpisodeTables.h"

namespace tv {
namespace {

// Compares the per-episode tables with literal copies and looks up the story rules by index,
// including indexes outside the table. The epigraph checks go through the splitter below, which
// cuts text at each CRLF and keeps empty pieces: "a\r\n\r\nb" gives "a", "" and "b", and empty
// text gives one empty line.
std::vector<std::string> lines(std::string_view text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find("\r\n", start);
    // When no CRLF is left, end is npos and serves as the count, so substr takes the whole rest as
    // the last line.
    out.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return out;
    start = end + 2;
  }
}

TEST(EpisodeTables, IdsTitlesAndFighterCounts) {
  const char* titles[] = {"1. Первый контакт",      "2. Встреча в парке",  "3. Суд поединком",
                          "4. Выживание в пустыне", "5. Массовая движуха", "6. Тайна Ромео",
                          "7. Продолжение следует"};
  const Long numbers[] = {2, 3, 4, 3, 9, 5, 0};
  for (int i = 0; i < EpisodeCount; ++i) {
    // The tables are indexed from zero but the identifiers count from one: index 0 holds "1".
    EXPECT_EQ(EpisodeIds[i], std::to_string(i + 1));
    EXPECT_EQ(EpisodeTitles[i], titles[i]);
    EXPECT_EQ(EpisodeNumbers[i], numbers[i]);
  }
}

TEST(EpisodeTables, EachEpisodeNameIndexesItsTitle) {
  const struct {
    Long episode;
    std::string_view title;
  } cases[] = {
      {Episode::FirstContact, "1. Первый контакт"},
      {Episode::ParkMeeting, "2. Встреча в парке"},
      {Episode::TrialByCombat, "3. Суд поединком"},
      {Episode::DesertSurvival, "4. Выживание в пустыне"},
      {Episode::CrowdBrawl, "5. Массовая движуха"},
      {Episode::RomeoMystery, "6. Тайна Ромео"},
      {Episode::ToBeContinued, "7. Продолжение следует"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EpisodeTitles[static_cast<std::size_t>(c.episode)], c.title);
}

// A damaged index, or one a newer chooser may bring, plays by the plain rules.
TEST(EpisodeStory, AnIndexOutsideTheSevenChangesNothing) {
  // Valid indexes run from 0 to 6, so EpisodeCount is the first one past the end.
  for (const Long index : {Long{-1}, EpisodeCount, Long{1000}}) {
    const EpisodeStory& story = StoryOf(index);
    EXPECT_FALSE(story.gymFloorOnly || story.rageRises || story.hasEscapeCell || story.storyEnd ||
                 story.teamBStepsBack || story.crowdAges || story.musicFromSecondBox)
        << index;
    EXPECT_FALSE(story.enragedByViolation || story.lightBeatsRuleBreaker ||
                 story.takesOverForPlayer || story.watchedByShyChild || story.startsWithoutStone ||
                 story.hiddenInCrowd)
        << index;
    EXPECT_TRUE(story.pocketStonesOwner.empty());
  }
  // Both ends of the valid range still have rules of their own, so the fallback starts exactly
  // outside them.
  EXPECT_TRUE(StoryOf(Episode::FirstContact).gymFloorOnly);
  EXPECT_TRUE(StoryOf(Episode::ToBeContinued).storyEnd);
}

TEST(EpisodeTables, OnlyTheSecondAndFifthEpisodesHaveQuotedAttributedEpigraphs) {
  for (int i = 0; i < EpisodeCount; ++i) {
    // Zero-based: 1 and 4 are the second and the fifth episode.
    if (i != 1 && i != 4) {
      EXPECT_TRUE(EpisodeEpigraphs[i].empty()) << i;
      continue;
    }
    const auto l = lines(EpisodeEpigraphs[i]);
    // Stops the test here on a wrong count, because the checks below read l[0] to l[2].
    ASSERT_EQ(l.size(), 3u) << i;
    EXPECT_EQ(l[0].front(), '"');
    EXPECT_EQ(l[0].back(), '"');
    EXPECT_EQ(l[1], "");
    // A search backwards from position 0 can match only at the very start, so a result of 0 means
    // the line begins with this text.
    EXPECT_EQ(l[2].rfind("(c) ", 0), 0u);
  }
  // The second episode's epigraph is a dialogue of three lines.
  const auto dialogue = lines(EpisodeEpigraphs[1])[0];
  std::size_t dashes = 0;
  for (std::size_t p = dialogue.find(" - "); p != std::string::npos;
       p = dialogue.find(" - ", p + 1))
    ++dashes;
  // Two separators part three remarks.
  EXPECT_EQ(dashes, 2u);
}

}  // namespace
}  // namespace tv

// The shipped episodes: every situation is an untouched start that the loader accepts and that
// lets its episode's story rules happen; the intro texts, the episode archive, the sample
// personages and the help text are in the form the game reads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "StartPicture.h"
#include "core/Cp1251.h"
#include "core/EpisodeStory.h"
#include "core/EpisodeTables.h"
#include "core/Game.h"
#include "core/Geometry.h"
#include "core/Settings.h"
#include "files/ZipArchive.h"
#include "situations/HelpText.h"
#include "situations/SituationFile.h"

namespace fs = std::filesystem;

namespace {

const fs::path GameDir = TALIVERIA_GAME_DIR;
const fs::path Vesk = GameDir / "Vesk";

// A file that cannot be opened yields an empty string, just as an empty file does, so a test that
// needs the file to exist has to check that separately.
std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Strips trailing spaces only. For a name that is empty or all spaces find_last_not_of returns
// npos, npos + 1 wraps round to 0, and erase(0) leaves an empty string.
std::string trimmedName(const tv::Fighter& f) {
  std::string name = f.nameUtf8();
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

// The process id in the name keeps test processes that run at the same time out of each other's
// folders. What an earlier process with the same id left behind is deleted first. The caller
// removes the folder when done.
fs::path freshFolder(const std::string& purpose) {
  fs::path folder = fs::temp_directory_path() /
                    ("taliveria_episodes_" + purpose + "_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// The locked episodes as the game unpacks them after a victory.
class ShippedEpisodes : public ::testing::Test {
 protected:
  // Runs once before the first test of this fixture, so the tests share one unpacked copy and must
  // not change it. The result is only stored here; tests that depend on the files assert
  // unpackedOk themselves.
  static void SetUpTestSuite() {
    unpacked = freshFolder("unpacked");
    unpackedOk = tv::ExtractZipFlat(Vesk / "e", tv::Settings{}.ArchivePassword, unpacked,
                                    [](const std::string&) { return true; });
  }
  static void TearDownTestSuite() { fs::remove_all(unpacked); }

  // Episode 1 ships open; the others come out of the archive.
  static fs::path episodeFile(tv::Long index, const std::string& extension) {
    // The index counts from 0, so index 0 is episode 1. An empty extension is allowed: callers
    // pass it when they only want the folder, through parent_path().
    std::string name = std::string(tv::EpisodeIds[index]) + extension;
    return index == 0 ? Vesk / name : unpacked / name;
  }

  // Returns the game even when reading fails. EXPECT is used because ASSERT returns without a
  // value and does not compile in a function that returns one; the test therefore goes on with
  // whatever was read, after the failure is recorded.
  static std::unique_ptr<tv::Game> load(tv::Long index) {
    auto g = std::make_unique<tv::Game>();
    g->Files.CurrentFolder = episodeFile(index, "").parent_path();
    g->Episode = index;
    EXPECT_TRUE(tv::ReadSituation(*g, episodeFile(index, ".bxs"))) << "episode " << index + 1;
    return g;
  }

  // These are static because GoogleTest builds a new fixture object for each test, while the
  // unpacked folder has to outlive them all; inline lets them be defined inside the class.
  static inline fs::path unpacked;
  static inline bool unpackedOk = false;
};

// Collects row numbers, which count from 1 as F(n) does, in ascending order. Rows that are off the
// field are left out, and a game without fighters gives an empty list.
std::vector<tv::Long> onFieldRows(const tv::Game& g) {
  std::vector<tv::Long> rows;
  for (tv::Long n = 1; n <= g.FighterCount; ++n) {
    if (tv::isTrue(g.F(n).OnField)) rows.push_back(n);
  }
  return rows;
}

// Cells that are free ground in the given episode when nobody stands on the field.
bool walkable(tv::Long episode, tv::Long x, tv::Long y) {
  // A game with no fighters but with the episode set leaves only what the episode itself blocks in
  // the rebuilt grid. That separates a wall from a cell that is merely taken by somebody; 0 means
  // free.
  auto empty = std::make_unique<tv::Game>();
  empty->Episode = episode;
  empty->FighterCount = 0;
  tv::RebuildOccupancy(*empty);
  return empty->Occupancy.at(x, y) == 0;
}

TEST_F(ShippedEpisodes, ArchiveOpensWithTheDefaultPasswordAndHoldsTheLockedEpisodes) {
  ASSERT_TRUE(unpackedOk);
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(unpacked)) {
    names.insert(entry.path().filename().string());
  }
  EXPECT_TRUE(names.count("Episodes"));
  // Starts at 1 because episode 1 lies open in the Vesk folder. The check after this loop makes
  // sure that its situation and intro are not in the archive as well.
  for (tv::Long i = 1; i < tv::EpisodeCount; ++i) {
    for (const char* ext : {".bxs", ".txt", ".bmp", ".mid"}) {
      std::string name = std::string(tv::EpisodeIds[i]) + ext;
      EXPECT_TRUE(names.count(name)) << name << " is missing from the archive";
    }
  }
  for (const char* ext : {".bxs", ".txt"}) EXPECT_FALSE(names.count(std::string("1") + ext));
  // The list is stored in Windows-1251 while the titles in the code are compared as UTF-8, so it
  // is converted before the search. A title may stand anywhere in the text.
  std::string episodes = tv::Cp1251ToUtf8(readBytes(unpacked / "Episodes"));
  for (std::string_view title : tv::EpisodeTitles) {
    EXPECT_NE(episodes.find(std::string(title)), std::string::npos) << title;
  }
}

// The default password with one letter added must make the extraction report failure, and no
// partly written file may stay in the target folder.
TEST_F(ShippedEpisodes, ArchiveRefusesAWrongPasswordAndLeavesTheFolderEmpty) {
  fs::path folder = freshFolder("wrong_password");
  EXPECT_FALSE(tv::ExtractZipFlat(Vesk / "e", tv::Settings{}.ArchivePassword + "x", folder,
                                  [](const std::string&) { return true; }));
  EXPECT_TRUE(fs::is_empty(folder));
  fs::remove_all(folder);
}

TEST_F(ShippedEpisodes, OnlyTheFirstEpisodeShipsOpenUnlessAllAreOpened) {
  EXPECT_TRUE(fs::is_regular_file(Vesk / "1.bxs"));
  EXPECT_TRUE(fs::is_regular_file(Vesk / "1.txt"));
  for (tv::Long i = 1; i < tv::EpisodeCount; ++i) {
    fs::path open = Vesk / (std::string(tv::EpisodeIds[i]) + ".bxs");
    // With every episode opened for testing, the open copy must be the archived one.
    if (fs::exists(open)) {
      EXPECT_EQ(readBytes(open), readBytes(episodeFile(i, ".bxs")));
    }
  }
}

// What the loader checks before it starts an episode, and what every start must look like.
TEST_F(ShippedEpisodes, EveryEpisodeIsAnUntouchedStart) {
  ASSERT_TRUE(unpackedOk);
  for (tv::Long i = 0; i < tv::EpisodeCount; ++i) {
    SCOPED_TRACE("episode " + std::string(tv::EpisodeIds[i]));
    auto g = load(i);
    std::vector<tv::Long> rows = onFieldRows(*g);
    // EpisodeNumbers holds how many fighters stand on the field at the start, not the episode's
    // number. Rows that are off the field do not count towards it.
    EXPECT_EQ(static_cast<tv::Long>(rows.size()), tv::EpisodeNumbers[i]);
    // Compares two truth values, so it works both ways: the seventh episode must have no fighters
    // and every other episode must have at least one.
    EXPECT_EQ(g->FighterCount == 0, i == 6);
    EXPECT_FALSE(g->FightActive);
    EXPECT_EQ(g->CurrentFighter, 0);
    std::set<std::pair<tv::Long, tv::Long>> cells;
    bool humanOnField = false;
    for (tv::Long n = 1; n <= g->FighterCount; ++n) {
      const tv::Fighter& f = g->F(n);
      SCOPED_TRACE("fighter " + std::to_string(n) + " " + trimmedName(f));
      EXPECT_EQ(f.Hits, f.BaseHits);
      EXPECT_EQ(f.Fitness, 1.0);
      EXPECT_EQ(f.Status, tv::Status::Fighting);
      EXPECT_EQ(f.ActionPoints, 0);
      EXPECT_EQ(f.Enraged, 0);
      EXPECT_FALSE(tv::isTrue(f.RuleBreaker));
      EXPECT_GE(f.Direction, 0);
      EXPECT_LE(f.Direction, 5);
      EXPECT_TRUE(tv::OccupancyGrid::contains(f.X, f.Y));
      // Only cells whose coordinates add up to an even number are used. Comparing with 0 also
      // works for negative sums, where % gives 0 or -1: (20, -18) adds up to 2 and passes, (-2,
      // -1) adds up to -3, gives -1 and fails.
      EXPECT_EQ((f.X + f.Y) % 2, 0);
      if (f.Age == 0) {
        EXPECT_EQ(f.Dress, 0);
      }
      if (tv::isTrue(f.Human)) {
        EXPECT_FALSE(tv::isTrue(f.TeamA)) << "the player plays team Б";
      }
      // The checks above hold for every row, those below only for fighters on the field. A row
      // that is off the field may therefore have the same coordinates as another one.
      if (!tv::isTrue(f.OnField)) continue;
      humanOnField = humanOnField || tv::isTrue(f.Human);
      // insert() reports false in second when the pair is already in the set, which is how a
      // doubly occupied cell shows up.
      EXPECT_TRUE(cells.insert({f.X, f.Y}).second) << "two fighters on one cell";
    }
    // The player needs a fighter on the field wherever there are fighters at all; in the episode
    // without any, both sides are false and the check still holds.
    EXPECT_EQ(humanOnField, g->FighterCount > 0);
  }
}

TEST_F(ShippedEpisodes, FirstContactPutsRomeoAtRowThreeInsideTheGym) {
  auto g = load(0);
  EXPECT_EQ(g->Surface, tv::Surface::Gym);
  EXPECT_EQ(g->FighterCount, 3);
  // Critical organs are forbidden, so an enraged Romeo who aims to injure breaks the rules.
  EXPECT_FALSE(g->Rules[tv::Rule::CriticalOrgans]);
  const tv::Fighter& romeo = g->F(3);
  EXPECT_NE(romeo.nameUtf8().find("Ромео"), std::string::npos);
  EXPECT_TRUE(tv::isTrue(romeo.OnField));
  EXPECT_TRUE(tv::isTrue(romeo.TeamA));
  EXPECT_FALSE(tv::isTrue(romeo.Human));
  // walkable() looks at the ground without fighters, so a fighter's own cell does not count as
  // blocked by himself.
  for (tv::Long n : onFieldRows(*g)) {
    EXPECT_TRUE(walkable(0, g->F(n).X, g->F(n).Y)) << "fighter " << n << " stands in a wall";
  }
}

// The gate cell (20, -18) is checked twice: first on the bare ground, then with the grid rebuilt
// from the loaded fighters, so that neither the scenery nor somebody's starting place blocks it.
TEST_F(ShippedEpisodes, ParkMeetingLeavesTheGateFree) {
  auto g = load(1);
  EXPECT_EQ(g->Surface, tv::Surface::Glade);
  EXPECT_TRUE(walkable(1, 20, -18));
  tv::RebuildOccupancy(*g);
  EXPECT_EQ(g->Occupancy.at(20, -18), 0);
}

TEST_F(ShippedEpisodes, TrialByCombatGivesFriendToTheComputerFirst) {
  auto g = load(2);
  EXPECT_EQ(g->Surface, tv::Surface::Slabs);
  const tv::Fighter& friendRow = g->F(1);
  EXPECT_EQ(trimmedName(friendRow), "Друг");
  EXPECT_TRUE(tv::isTrue(friendRow.OnField));
  EXPECT_FALSE(tv::isTrue(friendRow.TeamA));
  EXPECT_FALSE(tv::isTrue(friendRow.Human));
  // Row 1 is left out, so the player must have at least one other fighter in team Б on the field
  // from the start.
  bool ownFighter = false;
  for (tv::Long n : onFieldRows(*g)) {
    ownFighter = ownFighter || (n != 1 && tv::isTrue(g->F(n).Human) && !tv::isTrue(g->F(n).TeamA));
  }
  EXPECT_TRUE(ownFighter);
  EXPECT_TRUE(tv::isTrue(g->F(3).OnField)) << "row 3 loses its stone at the start";
  EXPECT_TRUE(tv::isTrue(g->F(3).TeamA));
  // At the start team Б steps up and to the left without any check; the cells must be free.
  std::set<std::pair<tv::Long, tv::Long>> cells;
  for (tv::Long n : onFieldRows(*g)) {
    // Works on a copy, so the loaded game stays as it was. Everybody's cell after the step goes
    // into one set, which means team Б may enter cells its own members leave but not one where
    // team А stands. The step keeps the coordinate sum even: (20, -18) becomes (19, -17), and both
    // add up to 2.
    tv::Fighter f = g->F(n);
    if (!tv::isTrue(f.TeamA)) {
      f.X -= 1;
      f.Y += 1;
    }
    EXPECT_TRUE(tv::OccupancyGrid::contains(f.X, f.Y));
    EXPECT_TRUE(cells.insert({f.X, f.Y}).second) << "fighter " << n << " steps onto another";
  }
}

TEST_F(ShippedEpisodes, DesertSurvivalIsOnSand) {
  EXPECT_EQ(load(3)->Surface, tv::Surface::Desert);
}

TEST_F(ShippedEpisodes, CrowdFightHidesRowTwelveAndLetsTheChildWait) {
  auto g = load(4);
  // ASSERT, not EXPECT: rows 10 and 12 are read below, and the test has to stop if the file has
  // fewer rows.
  ASSERT_GE(g->FighterCount, 12);
  const tv::Fighter& hidden = g->F(12);
  EXPECT_TRUE(tv::isTrue(hidden.OnField));
  EXPECT_FALSE(tv::isTrue(hidden.TeamA)) << "losing row 12 loses the fight for team Б";
  const tv::Fighter& ten = g->F(10);
  ASSERT_TRUE(tv::isTrue(ten.OnField));
  bool waitingChild = false;
  for (tv::Long n : onFieldRows(*g)) {
    const tv::Fighter& c = g->F(n);
    if (c.Age == 0 && c.Dress == 0 && tv::isTrue(c.TeamA) && !tv::isTrue(c.Human)) {
      // One matching child is enough. Row 10 may be at most one row further in Y and must be more
      // than three cells away in X. With the child at (0, 0), row 10 at (4, 0) satisfies both
      // conditions, while (3, 1) fails because 3 is not greater than 3.
      waitingChild = waitingChild || (ten.Y <= c.Y + 1 && std::abs(ten.X - c.X) > 3);
    }
  }
  EXPECT_TRUE(waitingChild);
}

TEST_F(ShippedEpisodes, RomeosSecretHasRowSevenOnTheField) {
  auto g = load(5);
  EXPECT_EQ(g->Surface, tv::Surface::Slabs);
  ASSERT_GE(g->FighterCount, 7);
  EXPECT_TRUE(tv::isTrue(g->F(7).OnField)) << "row 7 starts without a stone";
}

// The story table and the shipped files are made for each other: every row the table names holds
// the personage its story means, on the field, and the cells and stones it speaks of are there.
TEST_F(ShippedEpisodes, TheRowsTheStoryNamesHoldItsPersonages) {
  ASSERT_TRUE(unpackedOk);
  for (tv::Long i = 0; i < tv::EpisodeCount; ++i) {
    SCOPED_TRACE("episode " + std::string(tv::EpisodeIds[i]));
    auto g = load(i);
    const tv::EpisodeStory& story = tv::StoryOf(i);
    std::vector<tv::StoryRow> named = {story.enragedByViolation, story.lightBeatsRuleBreaker,
                                       story.takesOverForPlayer, story.watchedByShyChild,
                                       story.startsWithoutStone, story.hiddenInCrowd};
    // LosingRow is not part of one episode's story, so it is checked only in situations that have
    // that many rows.
    if (g->FighterCount >= tv::LosingRow.row) named.push_back(tv::LosingRow);
    for (const tv::StoryRow& role : named) {
      // A role the episode does not use tests as false and is skipped, so an episode that uses
      // none of them passes this loop without a check.
      if (!role) continue;
      // Has to stop the test, because the next line reads the row by this number.
      ASSERT_LE(role.row, g->FighterCount);
      const tv::Fighter& f = g->F(role.row);
      EXPECT_EQ(trimmedName(f), role.name) << "row " << role.row;
      EXPECT_TRUE(tv::isTrue(f.OnField)) << "row " << role.row;
    }
    // This role is given by name and not by row, so any row on the field whose trimmed name
    // matches will do.
    if (!story.pocketStonesOwner.empty()) {
      EXPECT_EQ(g->Surface, tv::Surface::Slabs) << "stones are found on the slabs only";
      bool owner = false;
      for (tv::Long n : onFieldRows(*g))
        owner = owner || trimmedName(g->F(n)) == story.pocketStonesOwner;
      EXPECT_TRUE(owner) << story.pocketStonesOwner << " is not on the field";
    }
    if (story.hasEscapeCell) {
      EXPECT_TRUE(walkable(i, story.escapeX, story.escapeY));
    }
    if (story.watchedByShyChild) {
      EXPECT_GT(story.shyChildTurns, 0);
    }
    EXPECT_EQ(story.storyEnd, g->FighterCount == 0);
  }
}

// The episode's source says "SameClothes=1" where its story dresses both sides alike.
bool storyDressesSidesAlike(tv::Long index) {
  std::istringstream source(readBytes(fs::path(TALIVERIA_SOURCE_DIR) / "content/episodes" /
                                      (std::string(tv::EpisodeIds[index]) + ".txt")));
  for (std::string line; std::getline(source, line);) {
    // The whole line has to match. A space or a carriage return at its end would make the episode
    // count as one that does not dress its sides alike.
    if (line == "SameClothes=1") return true;
  }
  return false;
}

// Sex and dress are all a figure shows of its fighter, so they are what tells the sides apart.
TEST_F(ShippedEpisodes, OpposingTeamsLookApartUnlessTheStoryDressesThemAlike) {
  ASSERT_TRUE(unpackedOk);
  for (tv::Long i = 0; i < tv::EpisodeCount; ++i) {
    SCOPED_TRACE("episode " + std::string(tv::EpisodeIds[i]));
    auto g = load(i);
    if (storyDressesSidesAlike(i)) continue;
    for (tv::Long a : onFieldRows(*g))
      for (tv::Long b : onFieldRows(*g)) {
        const tv::Fighter& fa = g->F(a);
        const tv::Fighter& fb = g->F(b);
        // Both loops run over the same rows, and a >= b drops a fighter paired with himself and
        // the second copy of each pair: rows 1 and 3 are compared as (1, 3) but not as (3, 1).
        // Members of one team may look alike.
        if (a >= b || tv::isTrue(fa.TeamA) == tv::isTrue(fb.TeamA)) continue;
        EXPECT_FALSE(fa.Sex == fb.Sex && fa.Dress == fb.Dress)
            << trimmedName(fa) << " and " << trimmedName(fb) << " look alike";
      }
  }
}

// Every figure of an episode's start, stacked as the battle screen stacks them once the episode's
// own arrangements are made, shows at least three quarters of itself.
TEST_F(ShippedEpisodes, NearerFiguresHideAtMostAQuarterOfAnyFigureAtTheStart) {
  ASSERT_TRUE(unpackedOk);
  const compose::SpriteFrames frames(GameDir / "Critter.dat");
  ASSERT_EQ(frames.unreadable(), 0);
  for (tv::Long i = 0; i < tv::EpisodeCount; ++i) {
    SCOPED_TRACE("episode " + std::string(tv::EpisodeIds[i]));
    auto g = std::make_unique<tv::Game>();
    g->Files.CurrentFolder = episodeFile(i, "").parent_path();
    // Uses loadEpisodeStart instead of load(), because the figures have to be judged where they
    // stand after the episode's arrangements and not where the file puts them.
    ASSERT_TRUE(compose::loadEpisodeStart(*g, i, episodeFile(i, ".bxs")));
    const std::vector<compose::PlacedFigure> figures = compose::stackedFigures(*g);
    EXPECT_EQ(static_cast<tv::Long>(figures.size()), tv::EpisodeNumbers[i]);
    const std::vector<compose::Cover> covers = compose::coverage(figures, frames);
    for (std::size_t k = 0; k < figures.size(); ++k) {
      const tv::Fighter& f = g->F(figures[k].row);
      // Without this a figure that drew nothing would pass the next check, since 0 * 4 <= 0 is
      // true.
      EXPECT_GT(covers[k].pixels, 200) << trimmedName(f);
      // Multiplying instead of dividing keeps the limit exact in whole numbers. Of 240 pixels 60
      // may be hidden, as 60 * 4 = 240, but 61 give 244 and fail.
      EXPECT_LE(covers[k].covered * 4, covers[k].pixels)
          << trimmedName(f) << " at (" << f.X << ", " << f.Y << ") is " << 100 * covers[k].share()
          << " % hidden";
    }
  }
}

TEST_F(ShippedEpisodes, IntroTextsAreWindows1251InThreeToSixParts) {
  ASSERT_TRUE(unpackedOk);
  for (tv::Long i = 0; i < tv::EpisodeCount; ++i) {
    SCOPED_TRACE("intro " + std::string(tv::EpisodeIds[i]));
    std::string bytes = readBytes(episodeFile(i, ".txt"));
    ASSERT_FALSE(bytes.empty());
    std::string text = tv::Cp1251ToUtf8(bytes);
    // Converting to UTF-8 and back has to give the same bytes; a byte the conversion cannot carry
    // both ways shows up as a difference.
    EXPECT_EQ(tv::Utf8ToCp1251(text), bytes) << "not plain Windows-1251";
    std::string source = readBytes(fs::path(TALIVERIA_SOURCE_DIR) / "content/intro" /
                                   (std::string(tv::EpisodeIds[i]) + ".txt"));
    std::string withoutCr = text;
    // The source is compared without carriage returns, because only the shipped text has them. The
    // loop below then checks on the untouched text that each LF follows a CR; p > 0 keeps it from
    // reading before the first character.
    std::erase(withoutCr, '\r');
    EXPECT_EQ(withoutCr, source) << "the shipped intro differs from its source";
    for (std::size_t p = text.find('\n'); p != std::string::npos; p = text.find('\n', p + 1)) {
      ASSERT_TRUE(p > 0 && text[p - 1] == '\r') << "a line not ended by CR LF";
    }
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Splits the text at '&', each part becoming one message box. The text after the last '&' is
    // added before the loop ends, so two to five separators give three to six parts. An '&' at the
    // very end yields an empty last part, which the blank check below rejects.
    for (std::size_t amp = text.find('&');; amp = text.find('&', start)) {
      parts.push_back(
          text.substr(start, amp == std::string::npos ? std::string::npos : amp - start));
      if (amp == std::string::npos) break;
      start = amp + 1;
    }
    EXPECT_GE(parts.size(), 3u);
    EXPECT_LE(parts.size(), 6u);
    for (const std::string& part : parts) {
      EXPECT_NE(part.find_first_not_of(" \r\n"), std::string::npos) << "an empty message box";
    }
  }
}

// The build must not depend on anything but its sources: a second run of the generator gives the
// same files, the same archive, and one that unpacks to the same bytes.
TEST_F(ShippedEpisodes, GeneratorRerunGivesTheSameTree) {
  ASSERT_TRUE(unpackedOk);
  fs::path again = freshFolder("rerun");
  std::string command = std::string("\"") + TALIVERIA_EPISODES_GENERATOR + "\" --locked" +
                        " --content \"" + TALIVERIA_SOURCE_DIR + "/content\"" + " --game \"" +
                        (again / "game").string() + "\"" + " --staging \"" +
                        TALIVERIA_EPISODES_STAGING + "\"" + " --stamp \"" +
                        (again / "stamp").string() + "\"";
  // The comparisons below need the new tree, so a generator that fails stops the test here and
  // prints its command. The quotes in the command keep paths with spaces in one piece.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_EQ(readBytes(again / "game/Vesk/1.bxs"), readBytes(Vesk / "1.bxs"));
  EXPECT_EQ(readBytes(again / "game/Vesk/1.txt"), readBytes(Vesk / "1.txt"));
  for (const auto& entry : fs::directory_iterator(again / "game/Personages")) {
    EXPECT_EQ(readBytes(entry.path()), readBytes(GameDir / "Personages" / entry.path().filename()));
  }
  EXPECT_EQ(readBytes(again / "game/Vesk/e"), readBytes(Vesk / "e"));
  fs::path unpackedAgain = again / "unpacked";
  fs::create_directories(unpackedAgain);
  ASSERT_TRUE(tv::ExtractZipFlat(again / "game/Vesk/e", tv::Settings{}.ArchivePassword,
                                 unpackedAgain, [](const std::string&) { return true; }));
  int entries = 0;
  for (const auto& entry : fs::directory_iterator(unpackedAgain)) {
    ++entries;
    EXPECT_EQ(readBytes(entry.path()), readBytes(unpacked / entry.path().filename()))
        << entry.path().filename();
  }
  // The loop compares only the names found in the second archive. Equal counts add the other
  // direction: no file of the first archive is absent from the second.
  EXPECT_EQ(entries, std::distance(fs::directory_iterator(unpacked), fs::directory_iterator{}));
  fs::remove_all(again);
}

// Runs the generator on a copy of content/ changed by `change`; true when it built the tree. A
// refused build leaves no stamp behind.
bool buildsFromChangedContent(const std::string& purpose,
                              const std::function<void(const fs::path& content)>& change) {
  // The change is made to a copy, so the real content folder stays untouched. The generator's
  // error output is discarded because some callers expect it to refuse.
  fs::path scratch = freshFolder(purpose);
  fs::copy(fs::path(TALIVERIA_SOURCE_DIR) / "content", scratch / "content",
           fs::copy_options::recursive);
  change(scratch / "content");
  std::string command = std::string("\"") + TALIVERIA_EPISODES_GENERATOR + "\" --locked" +
                        " --content \"" + (scratch / "content").string() + "\"" + " --game \"" +
                        (scratch / "game").string() + "\"" + " --staging \"" +
                        (scratch / "none").string() + "\"" + " --stamp \"" +
                        (scratch / "stamp").string() + "\" 2>/dev/null";
  const bool built = std::system(command.c_str()) == 0;
  // Ties the exit code to the stamp in both directions: success must leave a stamp, and refusal
  // must leave none. It has to run before the scratch folder is removed.
  EXPECT_EQ(built, fs::exists(scratch / "stamp"));
  fs::remove_all(scratch);
  return built;
}

// An episode the loader would refuse to start must already stop the build.
TEST(EpisodeGenerator, RefusesAnEpisodeWithTheWrongNumberOfFightersOnTheField) {
  // The last row of the first episode leaves the field: one fighter short.
  EXPECT_FALSE(buildsFromChangedContent("refused", [](const fs::path& content) {
    // Append mode puts the key at the end of the file and so into its last row. The temporary
    // stream closes at the end of this statement, so the text is on disk before the generator
    // starts.
    std::ofstream(content / "episodes/1.txt", std::ios::app) << "OnField=0\n";
  }));
}

// A figure shows nothing of its fighter but sex and dress: a foe dressed like one of the player's
// fighters stops the build, unless the episode says that its story dresses both sides alike.
TEST(EpisodeGenerator, RefusesFoesDressedLikeFriendsUnlessTheStoryWantsIt) {
  // Ромео, the last row of the first episode, in Кирилл's shorts.
  auto dressRomeoLikeKirill = [](const fs::path& content) {
    std::ofstream(content / "episodes/1.txt", std::ios::app) << "Dress=1\n";
  };
  // The two calls make the same change of dress and differ only in the SameClothes line, so that
  // line alone accounts for the different outcome.
  EXPECT_FALSE(buildsFromChangedContent("dressed_alike", dressRomeoLikeKirill));
  EXPECT_TRUE(buildsFromChangedContent("dressed_alike_on_purpose", [&](const fs::path& content) {
    dressRomeoLikeKirill(content);
    // The text is read before the file is opened again, because trunc empties it at once. Writing
    // it back behind the new line puts SameClothes at the top, ahead of the fighter rows.
    const std::string text = readBytes(content / "episodes/1.txt");
    std::ofstream(content / "episodes/1.txt", std::ios::trunc) << "SameClothes=1\n" << text;
  }));
}

TEST(ShippedPersonages, HaveTheTwentyKeysInOrder) {
  const std::vector<std::string> keys = {"Name",
                                         "Sex",
                                         "Age",
                                         "AgeYears",
                                         "Dress",
                                         "BaseHits",
                                         "BaseVelocity",
                                         "BaseIntuition",
                                         "BaseAttack",
                                         "BaseAttackLeg",
                                         "BaseShield",
                                         "BaseKick",
                                         "BaseDefence",
                                         "BaseCritical",
                                         "BaseNeatness",
                                         "DangerDamage",
                                         "BaseMotionAccel",
                                         "Height",
                                         "Weight",
                                         "EndPersonage"};
  int files = 0;
  for (const auto& entry : fs::directory_iterator(GameDir / "Personages")) {
    if (entry.path().extension() != ".bxp") continue;
    ++files;
    SCOPED_TRACE(entry.path().filename().string());
    std::string text = tv::Cp1251ToUtf8(readBytes(entry.path()));
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Cuts the text at each CR LF, which is two bytes long. Afterwards start lies just behind the
    // last one, so it equals the text's size only if nothing follows the final line end.
    for (std::size_t end = text.find("\r\n"); end != std::string::npos;
         end = text.find("\r\n", start)) {
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    EXPECT_EQ(start, text.size()) << "the last line must end with CR LF";
    // Stops the test on a different number of lines, because the loop below uses one index for
    // both lists.
    ASSERT_EQ(lines.size(), keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k) {
      // On a line without '=' find returns npos and substr takes the whole line, so a bare key
      // would pass here; the next check is what demands the '='.
      EXPECT_EQ(lines[k].substr(0, lines[k].find('=')), keys[k]);
      EXPECT_NE(lines[k].find('='), std::string::npos);
    }
    EXPECT_EQ(lines.back(), "EndPersonage=OK");
    // The first line must be longer than the five characters of "Name=", so the personage has a
    // name.
    EXPECT_GT(lines[0].size(), std::string("Name=").size());
  }
  // Keeps the test from passing without having looked at anything when the folder holds no
  // personage files.
  EXPECT_GE(files, 5);
}

TEST(HelpText, HasOurSentenceAndTheThreeFixedParagraphs) {
  std::string text = tv::HelpText();
  std::vector<std::string> paragraphs;
  std::size_t start = 0;
  // Splits at blank lines, which are two CR LF pairs and so four bytes. The loop has no condition
  // of its own: the last paragraph has no separator behind it and must be stored before the break.
  for (std::size_t end = text.find("\r\n\r\n");; end = text.find("\r\n\r\n", start)) {
    paragraphs.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 4;
  }
  ASSERT_EQ(paragraphs.size(), 4u);
  EXPECT_FALSE(paragraphs[0].empty());
  // These paragraphs are compared character for character, so a change of wording or punctuation
  // in the help text has to be made here too. The first one only has to be present.
  EXPECT_EQ(paragraphs[1],
            "Для открытия очередного эпизода требуется одержать победу как минимум в 7-ми из "
            "12-ти последних проведённых боёв (две ничьих засчитываются как одна победа).");
  EXPECT_EQ(paragraphs[2], "Горячие клавиши: 1-5, Q, W, Z, C.");
  EXPECT_EQ(paragraphs[3],
            "Подсказка: забудьте привычные игровые условности, отнеситесь к этой игре как к "
            "жизни, где каждая мелочь может оказаться значимой.");
}

}  // namespace

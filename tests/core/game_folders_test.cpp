// Where the game's files are: the game folder beside the program or installed apart from it, the
// choice of the folder the game writes into (its own while it may, else the player's), where the
// player's folder is, and the reads that look in the player's folder first.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "core/Game.h"
#include "core/GameFolders.h"
#include "support/TestFolder.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

// Follows the game's folders from finding the data, through choosing where to write, to resolving
// single paths. The environment and the test for a writable folder are passed in as functions, so
// the cases need neither real variables nor, with one exception, real permissions. The path tests
// skip the choice and set both folders on a Game directly; there the player's folder is tried
// before the game folder for reads and takes the writes. The trees are built under a TestFolder.
EnvironmentLookup environmentOf(std::map<std::string, std::string> variables) {
  // The map is captured by value because the returned function outlives the parameter. A missing
  // name gives nullopt, which stays distinct from a variable set to an empty string.
  return [variables](const std::string& name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

// ---------------------------------------------------------------------------------------------
// The game folder.

TEST(GameFolder, IsBesideTheProgramOrInTheInstalledDataFolder) {
  test::TestFolder root;
  fs::create_directories(root / "build/Master.dat");
  // The Master.dat folder is what marks a place as holding the data. The second argument is taken
  // relative to the program's folder.
  EXPECT_EQ(FindGameFolder(root / "build", "../share/taliveria"), root / "build");

  fs::create_directories(root / "usr/bin");
  fs::create_directories(root / "usr/share/taliveria/Master.dat");
  // Paths compare element by element, so the answer must come back without the "bin/.." part:
  // usr/bin with ../share/taliveria has to read usr/share/taliveria.
  EXPECT_EQ(FindGameFolder(root / "usr/bin", "../share/taliveria"), root / "usr/share/taliveria");

  // Without data in either place the program's folder stands, for the check to refuse.
  fs::create_directories(root / "elsewhere");
  EXPECT_EQ(FindGameFolder(root / "elsewhere", "../share/taliveria"), root / "elsewhere");
  // An empty relative path means there is no installed place to try, even though this tree has one
  // with data in it.
  EXPECT_EQ(FindGameFolder(root / "usr/bin", ""), root / "usr/bin");
}

TEST(GameFolder, DataBesideTheProgramWinsOverAnInstalledTree) {
  test::TestFolder root;
  fs::create_directories(root / "bin/Master.dat");
  fs::create_directories(root / "share/taliveria/Master.dat");
  // Both places hold Master.dat here, so only the order of the search decides.
  EXPECT_EQ(FindGameFolder(root / "bin", "../share/taliveria"), root / "bin");
}

// ---------------------------------------------------------------------------------------------
// Where the player's folder is.

struct LocationCase {
  // Becomes part of the test's name in GoogleTest, so it must be unique and made of letters and
  // digits.
  const char* name;
  std::map<std::string, std::string> variables;
  // Holds nullopt when the environment names no usable place.
  std::optional<std::string> expected;
};

class PlayerFolderPlace : public ::testing::TestWithParam<LocationCase> {};

TEST_P(PlayerFolderPlace, FollowsTheUsersDataFolder) {
  const std::optional<fs::path> found = PlayerFolderLocation(environmentOf(GetParam().variables));
  if (!GetParam().expected) {
    EXPECT_FALSE(found.has_value());
  } else {
    // Must stop the test when empty, since the next line dereferences the result.
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, fs::path(*GetParam().expected));
  }
}

// An absolute XDG_DATA_HOME wins. An empty or relative one is passed over for .local/share under
// HOME, and a relative HOME is refused too, so that the folder never depends on the current one.
INSTANTIATE_TEST_SUITE_P(
    Environments, PlayerFolderPlace,
    ::testing::Values(
        LocationCase{"DataHome", {{"XDG_DATA_HOME", "/d"}, {"HOME", "/h"}}, "/d/taliveria"},
        LocationCase{"HomeOnly", {{"HOME", "/h"}}, "/h/.local/share/taliveria"},
        LocationCase{
            "EmptyDataHome", {{"XDG_DATA_HOME", ""}, {"HOME", "/h"}}, "/h/.local/share/taliveria"},
        LocationCase{"RelativeDataHomeIsIgnored",
                     {{"XDG_DATA_HOME", "d"}, {"HOME", "/h"}},
                     "/h/.local/share/taliveria"},
        LocationCase{"RelativeHome", {{"HOME", "h"}}, std::nullopt},
        LocationCase{"Nothing", {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The path rule.

class WriteFolderRule : public ::testing::Test {
 protected:
  // Makes only the game folder. The home folder stays missing, so a test can tell whether the
  // choice created anything there.
  void SetUp() override { fs::create_directories(game / "Master.dat"); }
  // Gives only HOME, so the player's folder must come out as the member player below.
  PlayerFolderChoice choose(const fs::path& programFolder, const WritableTest& writable) {
    return ChoosePlayerFolder(programFolder, game, environmentOf({{"HOME", home.string()}}),
                              writable);
  }
  // Every folder can be written except the game folder.
  WritableTest readOnlyGame() {
    // Refuses the game folder by comparing paths and really probes the others, so a read-only game
    // can be played through without changing permissions, even as the superuser.
    return [this](const fs::path& folder) { return folder != game && FolderIsWritable(folder); };
  }

  // Declared first because members are initialised in order and the paths below are built from it.
  test::TestFolder root;
  fs::path game = root / "game";
  fs::path home = root / "home";
  fs::path player = home / ".local/share/taliveria";
};

TEST_F(WriteFolderRule, AWritableProgramFolderIsWhereTheGameWrites) {
  const PlayerFolderChoice choice = choose(game, FolderIsWritable);
  // An empty PlayerFolder with no Problem means the game writes into its own folder.
  EXPECT_TRUE(choice.PlayerFolder.empty());
  EXPECT_TRUE(choice.Problem.empty());
  EXPECT_FALSE(fs::exists(home));  // nothing is made for the player
}

TEST_F(WriteFolderRule, AReadOnlyProgramFolderSendsTheWritesToThePlayersFolder) {
  const PlayerFolderChoice choice = choose(game, readOnlyGame());
  EXPECT_EQ(choice.PlayerFolder, player);
  EXPECT_TRUE(choice.Problem.empty());
  EXPECT_TRUE(fs::is_directory(player));  // a missing one is made, with its parents
}

TEST_F(WriteFolderRule, AnInstalledGameWritesIntoThePlayersFolderEvenWhenItCouldWriteItsOwn) {
  // The program in bin/, its data apart: the installed files are never the game's to change,
  // whoever runs it.
  fs::create_directories(root / "bin");
  // The game folder passes the writable test here. What sends the writes away is that the
  // program's folder and the game folder differ.
  const PlayerFolderChoice choice = choose(root / "bin", FolderIsWritable);
  EXPECT_EQ(choice.PlayerFolder, player);
  EXPECT_TRUE(choice.Problem.empty());
}

TEST_F(WriteFolderRule, AnExistingPlayersFolderIsKeptAsItIs) {
  fs::create_directories(player / "Vesk");
  writeFile(player / "Vesk/1.stat", "S1\r\n");
  const PlayerFolderChoice choice = choose(game, readOnlyGame());
  EXPECT_EQ(choice.PlayerFolder, player);
  EXPECT_TRUE(choice.Problem.empty());
  EXPECT_EQ(readFile(player / "Vesk/1.stat"), "S1\r\n");
}

TEST_F(WriteFolderRule, AFileInPlaceOfThePlayersFolderIsReportedAndLeftAlone) {
  // Makes only the parents, so that a plain file can take the name of the player's folder.
  fs::create_directories(player.parent_path());
  writeFile(player, "not a folder");
  const PlayerFolderChoice choice = choose(game, readOnlyGame());
  // Still the player's folder, never the game folder: the writes fail instead of landing there.
  EXPECT_EQ(choice.PlayerFolder, player);
  EXPECT_NE(choice.Problem.find(player.string()), std::string::npos) << choice.Problem;
  EXPECT_EQ(readFile(player), "not a folder");
}

TEST_F(WriteFolderRule, NoPlayersFolderWithoutHomeIsReported) {
  const PlayerFolderChoice choice =
      ChoosePlayerFolder(game, game, environmentOf({}), readOnlyGame());
  // PlayerFolder is empty here as well as when the game may write its own folder, so only Problem
  // tells the two apart.
  EXPECT_TRUE(choice.PlayerFolder.empty());
  EXPECT_FALSE(choice.Problem.empty());
}

TEST_F(WriteFolderRule, OnlyAnExistingFolderCanBeWritten) {
  EXPECT_TRUE(FolderIsWritable(game));
  EXPECT_FALSE(FolderIsWritable(root / "missing"));
  writeFile(root / "file", "");
  // A plain file is refused even though it could be written itself.
  EXPECT_FALSE(FolderIsWritable(root / "file"));
}

TEST_F(WriteFolderRule, TheWritableTestSeesTheFoldersPermissions) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  // Takes away the write permission for everyone. It is given back at the end, because entries
  // such as Master.dat cannot be removed from a folder without it.
  ASSERT_EQ(::chmod(game.c_str(), 0555), 0);
  EXPECT_FALSE(FolderIsWritable(game));
  EXPECT_EQ(choose(game, FolderIsWritable).PlayerFolder, player);
  ::chmod(game.c_str(), 0755);
}

// ---------------------------------------------------------------------------------------------
// Reading and writing through the two folders.

class TwoFolders : public ::testing::Test {
 protected:
  // Sets the two folders by hand, so these tests depend on neither the environment nor the
  // writable rule.
  void SetUp() override {
    fs::create_directories(game / "Vesk");
    fs::create_directories(player / "Vesk");
    g.Files.ProgramFolder = game;
    g.Files.PlayerFolder = player;
  }
  test::TestFolder root;
  fs::path game = root / "game";
  fs::path player = root / "player";
  Game g;
};

TEST_F(TwoFolders, ReadsTakeThePlayersCopyFirstThenTheInstalledOne) {
  writeFile(game / "Vesk/1.txt", "installed");
  writeFile(game / "Vesk/2.txt", "installed");
  writeFile(player / "Vesk/2.txt", "the player's");
  EXPECT_EQ(g.Files.readPath("Vesk/1.txt"), game / "Vesk/1.txt");
  // Both places have this file, so the answer shows the order and not mere presence.
  EXPECT_EQ(g.Files.readPath("Vesk/2.txt"), player / "Vesk/2.txt");
  // A file in neither place is looked for where the game keeps it.
  EXPECT_EQ(g.Files.readPath("Vesk/3.txt"), game / "Vesk/3.txt");
}

TEST_F(TwoFolders, WritesGoToThePlayersFolder) {
  EXPECT_EQ(g.Files.writableFolder(), player);
  EXPECT_EQ(g.Files.writePath("FightLogs/a.txt"), player / "FightLogs/a.txt");
  EXPECT_EQ(g.Files.writeFolder("Personages"), player / "Personages");
  // writeFolder creates a missing folder, and only on the player's side.
  EXPECT_TRUE(fs::is_directory(player / "Personages"));
  EXPECT_FALSE(fs::exists(game / "Personages"));
}

TEST_F(TwoFolders, TheCurrentFolderIsThePlayersAndReadsThereStillFindTheInstalledFiles) {
  writeFile(game / "Vesk/1.bxs", "installed");
  g.Files.enterFolder("Vesk");
  EXPECT_EQ(g.Files.CurrentFolder, player / "Vesk");
  // The file exists in neither place: resolve simply joins the name to the current folder, as a
  // write needs.
  EXPECT_EQ(g.Files.resolve("1.stat"), player / "Vesk/1.stat");
  // Nothing of that name is in the current folder, so the read falls back to the same relative
  // place, Vesk, under the game folder.
  EXPECT_EQ(g.Files.resolveForReading("1.bxs"), game / "Vesk/1.bxs");
  // The same file named by its place in the game folder.
  writeFile(player / "Vesk/1.bxs", "the player's");
  EXPECT_EQ(g.Files.readable(game / "Vesk/1.bxs"), player / "Vesk/1.bxs");
}

TEST_F(TwoFolders, AFolderHasBothPlacesAndPathsElsewhereOnlyTheirOwn) {
  // The order is the order of reading, the player's place first. Neither folder exists here, so
  // places are listed without looking at the disk.
  EXPECT_EQ(g.Files.readPlaces(game / "Personages"),
            (std::vector<fs::path>{player / "Personages", game / "Personages"}));
  // The mapping works from either side: a path in the player's folder also yields its twin in the
  // game folder.
  EXPECT_EQ(g.Files.readPlaces(player), (std::vector<fs::path>{player, game}));
  EXPECT_EQ(g.Files.readPlaces(root / "other/x.bxs"), std::vector<fs::path>{root / "other/x.bxs"});
  // Begins with the player's folder as text but leads out to root/game2, so it belongs to neither
  // tree. The name game2 also checks that sharing the first letters of "game" is not enough. The
  // path comes back as it was given.
  EXPECT_EQ(g.Files.readPlaces(player / "../game2/x"),
            std::vector<fs::path>{player / "../game2/x"});
  EXPECT_EQ(g.Files.readPlaces("x.bxs"), std::vector<fs::path>{"x.bxs"});
}

TEST_F(TwoFolders, WithoutAPlayersFolderEverythingIsTheGameFolder) {
  // From here on there is one folder for reads and writes, and the file written under the old
  // player's folder must not be found.
  g.Files.PlayerFolder.clear();
  writeFile(player / "Vesk/1.txt", "not looked at");
  EXPECT_EQ(g.Files.writableFolder(), game);
  EXPECT_EQ(g.Files.readPath("Vesk/1.txt"), game / "Vesk/1.txt");
  EXPECT_EQ(g.Files.readPlaces(game / "Vesk"), std::vector<fs::path>{game / "Vesk"});
  // The game folder's own folders are not made on the way.
  EXPECT_EQ(g.Files.writeFolder("FightLogs"), game / "FightLogs");
  EXPECT_FALSE(fs::exists(game / "FightLogs"));
}

TEST_F(TwoFolders, TheSettingsFileFollowsTheSameRule) {
  // With no settings file in either place, readPath names a missing file and loading it gives the
  // default address.
  EXPECT_EQ(LoadSettings(g.Files.readPath(SettingsFileName)).ContactAddress,
            Settings{}.ContactAddress);
  writeFile(game / SettingsFileName, "[Taliveria]\r\nContactAddress=installed@example.org\r\n");
  EXPECT_EQ(LoadSettings(g.Files.readPath(SettingsFileName)).ContactAddress,
            "installed@example.org");
  writeFile(player / SettingsFileName, "[Taliveria]\r\nContactAddress=mine@example.org\r\n");
  // The installed file is still there, so the new address shows that the player's file is read
  // instead of it.
  EXPECT_EQ(LoadSettings(g.Files.readPath(SettingsFileName)).ContactAddress, "mine@example.org");
}

}  // namespace
}  // namespace tv

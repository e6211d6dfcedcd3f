// The chooser's model, without a window:
// - which episodes are listed (a gapless prefix; missing, hidden, folder or dangling intro texts
//   end it), the preselection, the statistics summary and the caption "Финал";
// - confirming, leaving, and an empty list that never returns a choice;
// - the first showing (fight-log folder and help) and the MIDI warning button;
// - personage files: the listing, loading, and the check of a name typed for saving.
#include "situations/Chooser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EpisodeTables.h"
#include "support/Recording.h"
#include "support/StatRecords.h"
#include "support/TestFolder.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
using test::writeFile;

// Drives the model behind the selection window through free functions: a model is built from a
// request, a row is clicked, then the choice is confirmed or cancelled and read with result(). The
// list is taken from the folder when the model is built, so the tests lay out their files first.
// The model keeps the row, the texts and the two closing flags, while the game object keeps the
// episode and the current folder, and the recording view notes the help and messages asked for.
// The same functions serve episodes and personage files, and the later fixtures and parameter
// tables extend this one.
class ChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(vesk);
    fs::create_directories(personages);
    g->Files.ProgramFolder = folder.path();
    g->Files.CurrentFolder = folder.path();
    g->setView(&view);
  }
  // Writes a gapless run from the first identifier on: a count of 2 gives 1.txt and 2.txt. The
  // count must not exceed the size of EpisodeIds, since the index is not checked.
  void openEpisodes(Long count) {
    for (Long i = 0; i < count; ++i) {
      writeFile(vesk / (std::string(EpisodeIds[static_cast<std::size_t>(i)]) + ".txt"), "intro");
    }
  }
  ChooserModel episodes(const std::string& fileName = "") {
    return ChooserConstructor(*g, {SituationMask, vesk.string(), fileName, false});
  }
  // The last field of the request tells saving from loading. It decides whether the text box can
  // be edited and what happens to a proposed name that is not in the list.
  ChooserModel files(bool save, const std::string& fileName = "") {
    return ChooserConstructor(*g, {"*.bxp", personages.string(), fileName, save});
  }

  // Must stay ahead of the two paths: members are initialised in the order of their declaration,
  // and both paths are built from this one.
  test::TestFolder folder;
  fs::path vesk = folder / "Vesk";
  fs::path personages = folder / "Personages";
  std::unique_ptr<Game> g = std::make_unique<Game>();
  test::RecordingView view;
};

// ---------------------------------------------------------------------------------------------
// Which episodes are open.

struct ListingCase {
  // Becomes part of the test's name through the lambda at the instantiation, so it may hold only
  // ASCII letters, digits and underscores, and must be unique within its suite.
  const char* name;
  std::vector<std::string> files;  // created in the situations folder; "/" at the end: a folder
  Long listed;
};

class EpisodeListing : public ChooserTest, public ::testing::WithParamInterface<ListingCase> {};

TEST_P(EpisodeListing, ListsTheOpenEpisodesUpToTheFirstGap) {
  for (const std::string& file : GetParam().files) {
    // back() needs a character to look at, so no entry of the files table may be an empty string.
    if (file.back() == '/') {
      fs::create_directories(vesk / file);
    } else if (file.rfind("->", 0) == 0) {  // "->name": a link to nowhere
      // "->2.txt" makes a link called 2.txt whose target is never created. The name is in the
      // folder, yet following it finds no file.
      fs::create_symlink(vesk / "nowhere", vesk / file.substr(2));
    } else {
      writeFile(vesk / file, "intro");
    }
  }
  const ChooserModel m = episodes();
  // An ASSERT, because the loop below indexes entries and names up to the expected count and would
  // run past the end of a shorter list.
  ASSERT_EQ(static_cast<Long>(m.entries.size()), GetParam().listed);
  // The separate count has to agree with the length of the list, whichever of the two a caller
  // asks.
  EXPECT_EQ(OpenEpisodeCount(*g, vesk), GetParam().listed);
  for (Long i = 0; i < GetParam().listed; ++i) {
    EXPECT_EQ(m.entries[static_cast<std::size_t>(i)], EpisodeTitles[static_cast<std::size_t>(i)]);
    EXPECT_EQ(m.names[static_cast<std::size_t>(i)], EpisodeIds[static_cast<std::size_t>(i)]);
  }
}

// In the first case 4.txt exists but 3.txt does not, so the count stops at 2 and the fourth
// episode stays closed. The last case writes no .bxs file at all and still lists two episodes: the
// intro text alone decides.
INSTANTIATE_TEST_SUITE_P(
    Chooser, EpisodeListing,
    ::testing::Values(
        ListingCase{"AGapEndsTheList", {"1.txt", "2.txt", "4.txt"}, 2},
        ListingCase{"NoIntroTextNoEpisode", {"1.bxs", "Episodes"}, 0},
        ListingCase{"AllSeven", {"1.txt", "2.txt", "3.txt", "4.txt", "5.txt", "6.txt", "7.txt"}, 7},
        ListingCase{"AHiddenIntroTextIsMissing", {"1.txt", ".2.txt", "3.txt"}, 1},
        ListingCase{"AFolderIsNoIntroText", {"1.txt", "2.txt/", "3.txt"}, 1},
        ListingCase{"ADanglingLinkIsNoIntroText", {"1.txt", "->2.txt", "3.txt"}, 1},
        ListingCase{"TheSituationFileIsNotAsked", {"1.txt", "2.txt"}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChooserTest, ALinkToAnIntroTextCounts) {
  openEpisodes(1);
  writeFile(folder / "elsewhere.txt", "intro");
  // Links are followed: this one leads to a regular file outside the folder and counts like a file
  // of its own, which takes the list from one entry to two.
  fs::create_symlink(folder / "elsewhere.txt", vesk / "2.txt");
  EXPECT_EQ(episodes().entries.size(), 2u);
}

// ---------------------------------------------------------------------------------------------
// Preselection, the list click and its summary.

struct PreselectionCase {
  const char* name;
  Long open;
  std::string fileName;
  // Zero-based, and used both as the row of the list and as the episode index, since the list
  // starts at the first episode and has no gaps.
  int selected;
  const char* confirmCaption;
};

class Preselection : public ChooserTest, public ::testing::WithParamInterface<PreselectionCase> {};

TEST_P(Preselection, TheNewestEpisodeUnlessFileNameNamesAListedOne) {
  openEpisodes(GetParam().open);
  const ChooserModel m = episodes(GetParam().fileName);
  EXPECT_EQ(m.ListIndex, GetParam().selected);
  EXPECT_EQ(g->Episode, GetParam().selected);  // the selection ran the list click
  EXPECT_EQ(m.Command1Caption, GetParam().confirmCaption);
  EXPECT_EQ(m.Command2Caption, "Выход");
  // SetUp left the game's own folder here, so this shows that building the model already moves the
  // current folder.
  EXPECT_EQ(g->Files.CurrentFolder, vesk);
  // ReadySelect says that the window is done and OKCancel that a choice was made. Both start
  // false; confirming sets both, leaving sets only the first.
  EXPECT_FALSE(m.ReadySelect);
  EXPECT_FALSE(m.OKCancel);
}

// A name must equal a listed identifier as a whole. With two episodes open, "4" is not in the list
// and "1_Fight_x" is not cut down to "1", so both fall back to the newest, row 1.
INSTANTIATE_TEST_SUITE_P(Chooser, Preselection,
                         ::testing::Values(PreselectionCase{"NewestOfTwo", 2, "", 1, "Бой"},
                                           PreselectionCase{"NamedFirstOfTwo", 2, "1", 0, "Бой"},
                                           PreselectionCase{"NamedButLocked", 2, "4", 1, "Бой"},
                                           PreselectionCase{"NamedBySnapshotName", 2, "1_Fight_x",
                                                            1, "Бой"},
                                           PreselectionCase{"TheFinalIsNewest", 7, "", 6, "Финал"},
                                           PreselectionCase{"NamedThird", 7, "3", 2, "Бой"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChooserTest, TheListClickShowsTheEpisodesStatisticsAndItsConfirmCaption) {
  openEpisodes(7);
  // Seven wins that are valid for episode index 0. They are fewer than twelve fights, so the
  // summary gives their number in brackets instead of a rating.
  writeFile(vesk / "1.stat", test::WonFights(7, 0));
  writeFile(vesk / "7.stat", "");
  ChooserModel m = episodes("1");
  EXPECT_EQ(m.Text1, "Проведено менее двенадцати боёв (7)");

  ChooserListClick(*g, m, 1);  // never fought: no statistics file
  EXPECT_EQ(g->Episode, Episode::ParkMeeting);
  EXPECT_EQ(m.Text1, "");
  EXPECT_EQ(m.Command1Caption, "Бой");

  // An empty statistics file differs from a missing one: the sentence appears, but without a
  // number, where the missing file of row 1 left the text empty.
  ChooserListClick(*g, m, 6);
  EXPECT_EQ(m.Text1, "Проведено менее двенадцати боёв");
  EXPECT_EQ(m.Command1Caption, "Финал");

  // 1.stat's records are valid for episode index 0 only.
  fs::copy_file(vesk / "1.stat", vesk / "3.stat");
  // The copy was made after the model was built, so the click looks at the file anew. Its seven
  // records do not hold for index 2, and the text is the same as for an empty file.
  ChooserListClick(*g, m, 2);
  EXPECT_EQ(m.Text1, "Проведено менее двенадцати боёв");
  EXPECT_EQ(m.Command1Caption, "Бой");

  // Rows run from 0 to 6 here, so 7 is the first one past the end. The click is ignored as a
  // whole: row and episode both stay at 2.
  ChooserListClick(*g, m, 7);  // outside the list: nothing changes
  EXPECT_EQ(m.ListIndex, 2);
  EXPECT_EQ(g->Episode, Episode::TrialByCombat);
}

TEST_F(ChooserTest, ConfirmingReturnsTheSelectedEpisodesIdentifier) {
  openEpisodes(3);
  // A starting value other than -1, so that the reset made by confirming can be seen.
  g->Screen.AnnouncedFighter = 4;
  ChooserModel m = episodes();
  ChooserListClick(*g, m, 1);
  // Confirming sets the episode again from the selected row: row 1 gives ParkMeeting, although
  // FirstContact was put in between.
  g->Episode = Episode::FirstContact;  // whatever happened meanwhile, the selection counts
  ASSERT_TRUE(ChooserCanConfirm(m));
  EXPECT_TRUE(ChooserConfirm(*g, m));
  EXPECT_TRUE(m.ReadySelect);
  EXPECT_TRUE(m.OKCancel);
  EXPECT_EQ(m.FileName, "2");
  EXPECT_EQ(m.result().FileName, "2");
  EXPECT_TRUE(m.result().OKCancel);
  EXPECT_EQ(g->Episode, Episode::ParkMeeting);
  // The title replaces the statistics text that the click had put in the box, while FileName holds
  // the bare identifier.
  EXPECT_EQ(m.Text1, "2. Встреча в парке");
  EXPECT_EQ(g->Screen.AnnouncedFighter, -1);
}

TEST_F(ChooserTest, LeavingOrClosingTheWindowChoosesNothing) {
  openEpisodes(2);
  ChooserModel m = episodes("1");
  // "1" was preselected, yet result() hands out an empty name: a row counts as a choice only once
  // it is confirmed.
  ChooserCancel(m);
  EXPECT_TRUE(m.ReadySelect);
  EXPECT_FALSE(m.result().OKCancel);
  EXPECT_EQ(m.result().FileName, "");
}

TEST_F(ChooserTest, AnEmptyListNeverReturnsAChoice) {
  ChooserModel m = episodes("1");
  EXPECT_TRUE(m.entries.empty());
  EXPECT_EQ(m.ListIndex, -1);
  EXPECT_EQ(m.Text1, "1");  // the text box shows FileName
  EXPECT_FALSE(ChooserCanConfirm(m));
  // Confirming checks for itself and does not rely on the caller having asked ChooserCanConfirm.
  // It returns false and leaves ReadySelect false, so the window is not done.
  EXPECT_FALSE(ChooserConfirm(*g, m));
  EXPECT_FALSE(m.ReadySelect);
  EXPECT_FALSE(m.result().OKCancel);
  EXPECT_EQ(m.result().FileName, "");
  // The refusal is silent here, unlike that of a bad name typed for saving, which brings up a
  // message.
  EXPECT_TRUE(view.calls.empty());
}

// ---------------------------------------------------------------------------------------------
// Activation and the two small buttons.

TEST_F(ChooserTest, TheFirstShowingCreatesTheFightLogFolderAndShowsTheHelp) {
  view.musicAvailable = true;
  // The return value tells whether the MIDI warning button is to show: false while music is
  // available, true in the second call below, where it is not.
  EXPECT_FALSE(ChooserActivate(*g));
  EXPECT_TRUE(fs::is_directory(folder / "FightLogs"));
  EXPECT_EQ(view.calls, std::vector<std::string>{"ShowHelp"});

  // The fight-log folder made by the first activation is still there for the second one, and the
  // help stays away.
  view.calls.clear();
  view.musicAvailable = false;
  EXPECT_TRUE(ChooserActivate(*g));  // "!" shows
  EXPECT_TRUE(view.calls.empty());   // no second greeting
}

// An empty list of episodes says why when the window shows: the game folder deleted while the
// game ran, no situations folder, no first episode. After a deletion nothing is made again at
// the old place: no fight-log folder, no greeting of a first run.
TEST_F(ChooserTest, AnEmptyListOfEpisodesSaysWhy) {
  struct Case {
    const char* name;
    std::function<void()> damage;
    std::string problem;
  };
  // The order matters, because the cases share one fixture and the damage adds up. The first needs
  // the situations folder present but empty, the second removes it, and the third removes the game
  // folder around it.
  const std::vector<Case> cases = {
      {"NoFirstIntro", [] {},
       "В папке Vesk нет первого эпизода (файла 1.txt), играть нечего. Установите игру заново."},
      {"NoSituationsFolder", [this] { fs::remove_all(vesk); },
       "В папке игры нет папки Vesk с эпизодами, играть нечего. Установите игру заново."},
      {"GameFolderDeleted", [this] { fs::remove_all(folder.path()); },
       "Папки игры " + folder.path().string() +
           " больше нет: её удалили или переместили, пока шла игра. Эпизоды взять неоткуда; "
           "выйдите из игры и установите её снова."},
  };
  for (const Case& c : cases) {
    c.damage();
    // The view is shared by the cases too, so the message of the previous one has to go before an
    // exact comparison.
    view.calls.clear();
    view.musicAvailable = true;
    const ChooserModel m = episodes();
    EXPECT_TRUE(m.entries.empty()) << c.name;
    EXPECT_EQ(m.Problem, c.problem) << c.name;
    ChooserActivate(*g);
    ChooserTellProblem(*g, m);
    // Activation may greet with the help in the cases where the game folder still stands. So the
    // message is picked out by its prefix, and the help is judged only after the deletion.
    const std::vector<std::string> help = view.callsStartingWith("ShowHelp");
    EXPECT_EQ(view.callsStartingWith("ShowMessage"),
              std::vector<std::string>{"ShowMessage [Выбор файла] error " + c.problem})
        << c.name;
    if (std::string(c.name) == "GameFolderDeleted") {
      EXPECT_TRUE(help.empty());
      // Creating the fight-log folder together with its parents would bring the deleted game
      // folder back, so its absence shows that activation made nothing.
      EXPECT_FALSE(fs::exists(folder.path()));
    }
  }
  // A list that holds an episode says nothing.
  fs::create_directories(vesk);
  openEpisodes(1);
  EXPECT_EQ(episodes().Problem, "");
}

TEST_F(ChooserTest, TheButtonsShowTheHelpAndTheMidiWarning) {
  ChooserHelpClick(*g);
  ChooserMidiClick(*g);
  // The recorder turns a message into one string: the title in square brackets, the kind, then the
  // text. The comparison covers the order of the two calls as well.
  EXPECT_EQ(view.calls,
            (std::vector<std::string>{"ShowHelp",
                                      "ShowMessage [Таливерия] error Устройство для "
                                      "воспроизведения MIDI не обнаружено. Проигрывание музыки "
                                      "отключено."}));
}

// ---------------------------------------------------------------------------------------------
// Personage files.

class PersonageFiles : public ChooserTest {
 protected:
  void SetUp() override {
    // Has to come first: it creates the folder that the files below are written into.
    ChooserTest::SetUp();
    for (const char* file : {"lada.bxp", "bugor.bxp", "Жорик.bxp", ".hidden.bxp", "notes.txt",
                             "kirill.bxp.bak", "two.parts.bxp", "Юра.BXP"}) {
      writeFile(personages / file, "Name=x\r\n");
    }
    // This folder and the dangling link below match the mask by name, so only a check of what the
    // entry is can keep them out.
    fs::create_directories(personages / "folder.bxp");
    fs::create_symlink(personages / "nowhere", personages / "gone.bxp");
  }
};

TEST_F(PersonageFiles, ListsTheRegularFilesMatchingTheMaskSortedWithoutExtension) {
  // The extension in any letter case, as the game's data files are found.
  const std::vector<std::string> expected = {"bugor", "lada", "two.parts", "Жорик", "Юра"};
  // Of eight files five remain: the hidden one, notes.txt and kirill.bxp.bak drop out, the last
  // because the mask must match up to the end of the name. two.parts loses only its final
  // extension, and Latin names sort before Cyrillic ones.
  EXPECT_EQ(MatchingFileNames(personages, "*.bxp"), expected);
  const ChooserModel m = files(false);
  EXPECT_FALSE(m.listsEpisodes);
  EXPECT_EQ(m.entries, expected);
  EXPECT_EQ(m.Command2Caption, "Отмена");
  EXPECT_FALSE(m.Text1Editable);
  EXPECT_EQ(g->Files.CurrentFolder, personages);
  EXPECT_EQ(MatchingFileNames(personages, "l?da.*"), std::vector<std::string>{"lada"});
  // A missing folder gives an empty list and not an exception.
  EXPECT_TRUE(MatchingFileNames(folder / "missing", "*.bxp").empty());
}

TEST_F(PersonageFiles, LoadingReturnsTheSelectedFileAndLeavesTheEpisodeAlone) {
  g->Episode = Episode::DesertSurvival;
  ChooserModel m = files(false, "lada");
  EXPECT_EQ(m.ListIndex, 1);
  EXPECT_EQ(m.Text1, "lada");
  // Row 3 of the sorted list, counted from 0: bugor, lada, two.parts, Жорик. In a file list the
  // click puts the name in the text box, where an episode list shows statistics.
  ChooserListClick(*g, m, 3);
  EXPECT_EQ(m.Text1, "Жорик");
  EXPECT_TRUE(ChooserConfirm(*g, m));
  EXPECT_EQ(m.result().FileName, "Жорик");
  EXPECT_TRUE(m.result().OKCancel);
  EXPECT_EQ(g->Episode, Episode::DesertSurvival);

  // A name that is no file of the list: the first file is offered.
  EXPECT_EQ(files(false, "Кирилл").ListIndex, 0);
}

TEST_F(ChooserTest, LoadingFromAFolderWithoutFilesReturnsNothing) {
  ChooserModel m = files(false, "Кирилл");
  EXPECT_EQ(m.ListIndex, -1);
  EXPECT_FALSE(ChooserCanConfirm(m));
  EXPECT_FALSE(ChooserConfirm(*g, m));
  EXPECT_FALSE(m.result().OKCancel);
}

TEST_F(PersonageFiles, SavingTakesATypedNameTrimmedOrAListedOne) {
  ChooserModel m = files(true, "Кирилл");
  EXPECT_TRUE(m.Text1Editable);
  EXPECT_EQ(m.ListIndex, -1);  // the proposed name stays in the box
  EXPECT_EQ(m.Text1, "Кирилл");
  // Only the outer spaces are cut off, the one between the words stays. No row is selected, so the
  // text in the box is what counts.
  m.Text1 = "  Новый боец ";
  EXPECT_TRUE(ChooserConfirm(*g, m));
  EXPECT_EQ(m.result().FileName, "Новый боец");

  ChooserModel over = files(true, "Кирилл");
  ChooserListClick(*g, over, 0);
  EXPECT_TRUE(ChooserConfirm(*g, over));
  EXPECT_EQ(over.result().FileName, "bugor");
  // Choosing the name of an existing file brings up no question about overwriting at this point.
  EXPECT_TRUE(view.calls.empty());
}

struct NameCase {
  const char* name;
  std::string typed;
  const char* problem;  // nullptr: accepted
};

class TypedName : public PersonageFiles, public ::testing::WithParamInterface<NameCase> {};

TEST_P(TypedName, OnlyAPlainNameOfTheFolderIsAccepted) {
  const NameCase& c = GetParam();
  // Folds both ways of saying "no problem", an empty optional and a null pointer, into an empty
  // string, so that one comparison serves accepted and refused names.
  EXPECT_EQ(NewFileNameProblem(c.typed, ".bxp").value_or(""), c.problem ? c.problem : "");

  ChooserModel m = files(true);
  m.Text1 = c.typed;
  const bool closed = ChooserConfirm(*g, m);
  EXPECT_EQ(closed, c.problem == nullptr);
  // A refused name must leave the window open with no choice made, so that it can be corrected;
  // the three values therefore go together.
  EXPECT_EQ(m.ReadySelect, closed);
  EXPECT_EQ(m.result().OKCancel, closed);
  if (c.problem) {
    EXPECT_EQ(view.calls, std::vector<std::string>{"ShowMessage [Выбор файла] exclamation " +
                                                   std::string(c.problem)});
  } else {
    EXPECT_TRUE(view.calls.empty());
  }
}

// The order of checks shows in the messages: " .. " is trimmed before its dot is found, and
// "../Vesk/1" is refused for its slash, not its dot. Control characters have to be judged after
// decoding UTF-8: "\xc2\x85" is the single character U+0085, while the letter "Б" also has a
// second byte, 0x91, in that range. For the length, 251 letters and the 4 of ".bxp" make 255, and
// one more is too long.
INSTANTIATE_TEST_SUITE_P(
    Chooser, TypedName,
    ::testing::Values(
        NameCase{"Plain", "Боец", nullptr},
        NameCase{"WithInnerSpaceAndDots", "Боец 2. версия..", nullptr},
        NameCase{"ThreeDots", "...", "Имя файла не может начинаться с точки."},
        NameCase{"Empty", "", "Введите имя файла."},
        NameCase{"OnlySpaces", "   ", "Введите имя файла."},
        NameCase{"Dot", ".", "Имя файла не может начинаться с точки."},
        NameCase{"DotDot", " .. ", "Имя файла не может начинаться с точки."},
        NameCase{"Hidden", ".боец", "Имя файла не может начинаться с точки."},
        NameCase{"UpAFolder", "../Vesk/1", "Имя файла не может содержать знаки \"/\" и \"\\\"."},
        NameCase{"Absolute", "/tmp/x", "Имя файла не может содержать знаки \"/\" и \"\\\"."},
        NameCase{"Backslash", "a\\b", "Имя файла не может содержать знаки \"/\" и \"\\\"."},
        NameCase{"LineBreak", "a\nb", "Имя файла не может содержать управляющие символы."},
        NameCase{"Tab", "a\tb", "Имя файла не может содержать управляющие символы."},
        NameCase{"Delete", "a\x7f", "Имя файла не может содержать управляющие символы."},
        NameCase{"C1Control", "a\xc2\x85", "Имя файла не может содержать управляющие символы."},
        // With the extension the file gets, the longest name the file system takes.
        NameCase{"LongestThatFits", std::string(251, 'x'), nullptr},
        NameCase{"TooLong", std::string(252, 'x'), "Имя файла слишком длинное."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tv

// Personage files: the twenty lines and their bytes, the print-out, save and load round trips
// (leading and trailing spaces of the name, an empty age box, no dress), the reader's fields,
// conversions and stops (a comma, quotes, "BaseAttack" alone, "Dress=0", values the controls
// cannot take, "EndPersonage"), the file functions and the check of a typed file name.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/Cp1251.h"
#include "editor/PersonageFile.h"
#include "editor/PersonageFileName.h"
#include "editor/PrintPersonageForm.h"
#include "situations/Chooser.h"
#include "support/FrozenTree.h"
#include "support/TestFolder.h"

namespace tv {
namespace {

using test::readFile;
using test::TestFolder;
using test::writeFile;

// A woman of 30 whose every slider differs from the designed form.
PersonageForm woman() {
  PersonageForm values;
  // Spaces on both sides test two rules at once: the leading pair survives a save and load, the
  // trailing pair is dropped.
  values.NameText = "  Ирина Петровна  ";
  values.SexIndex = 1;
  values.AgeIndex = 1;
  values.AgeText = "30";
  // The file numbers dresses from one, so index 2 is written as "Dress=3", which leaves 0 for "no
  // dress".
  values.DressIndex = 2;
  // The position in the list is the slider index, so 31 belongs to slider 1 and 17 to slider 15.
  // Positions 0, 5, 6 and 7 have no slider and stay 0; the file has no line for them.
  values.Customizer = {0, 31, 9, 8, 6, 0, 0, 0, 55, 73, 42, 61, 3, 2, 84, 17};
  values.SpecHeight = 164;
  values.SpecWeight = 56;
  return values;
}

// Moves each slider to one end of its own range. The form is taken by value, so the caller's copy
// stays as it was, and indexes without a slider keep their values.
PersonageForm withSliders(PersonageForm values, bool atMax) {
  for (const SliderRow& row : SliderRows) values.Customizer[row.Index] = atMax ? row.Max : row.Min;
  return values;
}

// Builds the expected bytes without calling EncodePersonage, so the encoder is not compared with
// itself. The last line gets its CR LF too.
std::string fileOf(const std::vector<std::string>& utf8Lines) {
  std::string bytes;
  for (const std::string& line : utf8Lines) bytes += Utf8ToCp1251(line) + "\r\n";
  return bytes;
}

TEST(PersonageFile, TwentyLinesInOrder) {
  // The order matters to the reader: "BaseAttack" also sets the leg to twice its value, so
  // "BaseAttackLeg" must follow it. Here 8 would make the leg 16, and the later line puts back 17.
  // The trailing spaces of the name are already gone at this point.
  const std::vector<std::string> expected = {
      "Name=  Ирина Петровна",
      "Sex=1",
      "Age=1",
      "AgeYears=30",
      "Dress=3",
      "BaseHits=31",
      "BaseVelocity=9",
      "BaseIntuition=2",
      "BaseAttack=8",
      "BaseAttackLeg=17",
      "BaseShield=6",
      "BaseKick=61",
      "BaseDefence=42",
      "BaseCritical=73",
      "BaseNeatness=84",
      "DangerDamage=55",
      "BaseMotionAccel=3",
      "Height=164",
      "Weight=56",
      "EndPersonage=OK",
  };
  EXPECT_EQ(PersonageLines(woman()), expected);
  EXPECT_EQ(static_cast<int>(expected.size()), PersonageLineCount);
  // The file holds the printed lines in Windows-1251, each ended by CR LF.
  EXPECT_EQ(EncodePersonage(woman()), fileOf(expected));
  // Five bytes of "Name=", two spaces and one byte for the first letter make eight. In UTF-8 that
  // letter would take two bytes, so this pins the code page independently of Utf8ToCp1251.
  EXPECT_EQ(EncodePersonage(woman()).substr(0, 8), "Name=  \xC8");
}

// A line break inside the name would end its item, and the rest would be read as an "EndPersonage"
// line that stops the reader before the sex. The writer turns CR and LF into one space each, hence
// the two spaces in the expected line.
TEST(PersonageFile, TextValuesAreWrittenAsTypedOnOneLine) {
  PersonageForm values;
  values.NameText = "Ёж\r\nEndPersonage=OK";
  values.AgeText = "";
  values.DressIndex = NoSelection;
  const std::vector<std::string> lines = PersonageLines(values);
  EXPECT_EQ(lines[0], "Name=Ёж  EndPersonage=OK");
  EXPECT_EQ(lines[3], "AgeYears=");
  EXPECT_EQ(lines[4], "Dress=0");
  // Starts from the woman, whose sex is 1 and whose dress is selected, so the checks below pass
  // only if the reader really replaced both values.
  PersonageForm read = woman();
  ASSERT_TRUE(ReadPersonage(EncodePersonage(values), read));
  EXPECT_EQ(read.SexIndex, 0);  // read on past the name
  EXPECT_EQ(read.DressIndex, NoSelection);
}

// One personage to write and read back. A null asRead means that the form must come back exactly
// as it was written.
struct RoundTripCase {
  const char* name;
  PersonageForm values;
  // What reading back changes; nothing for most personages.
  std::function<void(PersonageForm&)> asRead;
};

// GoogleTest finds this overload through the type's namespace and prints the case name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const RoundTripCase& c, std::ostream* os) {
  *os << c.name;
}

// Changes a copy and returns it, so that a case can be described inside the initializer list,
// where no statements are possible.
PersonageForm edited(PersonageForm values, const std::function<void(PersonageForm&)>& edit) {
  edit(values);
  return values;
}

class PersonageRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(PersonageRoundTrip, ReproducesEveryControl) {
  const RoundTripCase& c = GetParam();
  PersonageForm expected = c.values;
  // Calling an empty std::function throws, so cases that read back unchanged have to be skipped
  // here.
  if (c.asRead) c.asRead(expected);
  // Read over two different forms, so that every value must come from the file.
  for (PersonageForm read : {withSliders(woman(), true), withSliders(PersonageForm{}, false)}) {
    // The sliders start once at their largest and once at their smallest values. One that the
    // reader passed over could match the expected value in one pass, but not in both.
    ASSERT_TRUE(ReadPersonage(EncodePersonage(c.values), read));
    EXPECT_EQ(read, expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PersonageRoundTrip,
    ::testing::Values(
        // Leading spaces of the name are kept, trailing ones dropped.
        RoundTripCase{"Woman", woman(), [](PersonageForm& v) { v.NameText = "  Ирина Петровна"; }},
        // An empty age box reads back as "0" and the adult stays adult.
        RoundTripCase{"DesignedFormWithEmptyAgeBox", PersonageForm{},
                      [](PersonageForm& v) { v.AgeText = "0"; }},
        RoundTripCase{"GirlWithoutDress",
                      edited(withSliders(PersonageForm{}, false),
                             [](PersonageForm& v) {
                               // A single leading space has to survive as well. With the sliders
                               // at their minimum, the dress is written as 0 and must come back as
                               // no selection rather than as the first dress.
                               v.NameText = " Маша";
                               v.SexIndex = 1;
                               v.AgeIndex = 0;
                               v.AgeText = "7";
                               v.DressIndex = NoSelection;
                             }),
                      nullptr},
        RoundTripCase{"LongestNameLargestSizes",
                      edited(withSliders(PersonageForm{}, true),
                             [](PersonageForm& v) {
                               // Exactly 32 characters, the most a name keeps, so nothing may be
                               // cut. The quotes stand inside the item and therefore do not make
                               // it a quoted one; only a quote at the start of an item does.
                               v.NameText = "Ёлкин-Палкин «Бык» \"Вася\" №1 ёё!";
                               v.AgeText = "255";
                               // The first dress is written as 1. It is the neighbour of "no
                               // dress", so a reader that forgot the shift by one would confuse
                               // the two.
                               v.DressIndex = 0;
                               v.SpecHeight = 255;
                               v.SpecWeight = 255;
                             }),
                      nullptr},
        // The reader cuts a name at its first comma; the rest must not become items of its own.
        RoundTripCase{
            "NameWithACommaAndItemsAfterIt",
            edited(woman(), [](PersonageForm& v) { v.NameText = "Вася ,Sex=5,BaseHits=2"; }),
            [](PersonageForm& v) { v.NameText = "Вася"; }},
        RoundTripCase{"BoyOfSevenAndAHalf",
                      edited(PersonageForm{},
                             [](PersonageForm& v) {
                               v.AgeIndex = 0;
                               // Three characters, as many as the age box holds. The text comes
                               // back with its fraction, not rounded to whole years.
                               v.AgeText = "7.5";
                             }),
                      nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The personages the game ships are files the editor reads without complaint and would write the
// same way.
TEST(PersonageFile, ShippedPersonagesReadAndWriteBackUnchanged) {
  // Counts the files so that an empty folder cannot let the test pass without having checked
  // anything.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(TALIVERIA_SOURCE_DIR) / "content" / "personages")) {
    SCOPED_TRACE(entry.path().filename().string());
    ++files;
    // These files are kept as UTF-8 with plain line feeds, while the reader expects Windows-1251,
    // hence the conversion before reading. Writing back is compared in UTF-8 with "\n" for the
    // same reason.
    std::string text = readFile(entry.path());
    PersonageForm values;
    ASSERT_TRUE(ReadPersonage(Utf8ToCp1251(text), values));
    std::string written;
    // Every line has to match in text and order, so a file with a missing item, an extra one or a
    // differently written number fails here.
    for (const std::string& line : PersonageLines(values)) written += line + "\n";
    EXPECT_EQ(written, text);
  }
  EXPECT_GT(files, 0);
}

TEST(PersonageFile, TheAgeBoxReDerivesTheAgeClassOnReading) {
  // A man saved as an adult of 15 is read back as the boy his years make him.
  PersonageForm man;
  // The form starts as an adult man, and setting the field directly leaves that class alone. The
  // file then says "Age=1" followed by "AgeYears=15"; the later item decides, and for a man
  // adulthood begins at 16.
  man.AgeText = "15";
  PersonageForm read;
  ASSERT_TRUE(ReadPersonage(EncodePersonage(man), read));
  EXPECT_EQ(read.AgeIndex, ChildAge);
}

// One file content with the changes it makes to the woman's form. Whatever the content does not
// mention must keep the woman's value.
struct ReadCase {
  const char* name;
  std::string content;  // UTF-8; stored as Windows-1251
  std::function<void(PersonageForm&)> change;
  std::string message;  // empty: read to its end
};

void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.name;
}

class PersonageReading : public ::testing::TestWithParam<ReadCase> {};

// Items are applied one after another and are not taken back. When one is refused, those before it
// stay in the form and those after it are never reached: in "Sex=0, BaseHits=99, Age=0" only the
// sex changes.
TEST_P(PersonageReading, AppliesTheItemsUpToTheFirstBadOne) {
  const ReadCase& c = GetParam();
  PersonageForm values = woman();
  PersonageForm expected = woman();
  if (c.change) c.change(expected);
  const EditorOutcome outcome = ReadPersonage(Utf8ToCp1251(c.content), values);
  // Done and Message have to agree: a reading that reached its end has no message, and one that
  // stopped names the item and the allowed range.
  EXPECT_EQ(outcome.Done, c.message.empty());
  EXPECT_EQ(outcome.Message, c.message);
  EXPECT_EQ(values, expected);
}

// Keys must match exactly. Spaces before a key are skipped, but "sex" in small letters and "Age"
// with a space before the equals sign are unknown and are passed over without a message.
INSTANTIATE_TEST_SUITE_P(
    Cases, PersonageReading,
    ::testing::Values(
        ReadCase{"Empty", "", nullptr, ""},
        ReadCase{"OnlyBaseAttackDoublesTheLeg", "BaseAttack=6",
                 [](PersonageForm& v) {
                   v.Customizer[AttackSlider] = 6;
                   // Without a leg item of its own the leg follows the hand: 2 x 6 = 12, replacing
                   // the woman's 17.
                   v.Customizer[AttackLegSlider] = 12;
                 },
                 ""},
        ReadCase{"ALaterLegItemWins", "BaseAttackLeg=3\r\nBaseAttack=5\r\nBaseAttackLeg=4\r\n",
                 [](PersonageForm& v) {
                   v.Customizer[AttackSlider] = 5;
                   // The items take effect in file order: the leg is first 3, then 10 as twice the
                   // new attack of 5, and finally 4.
                   v.Customizer[AttackLegSlider] = 4;
                 },
                 ""},
        // Twice the strongest hand is more than the leg slider holds.
        ReadCase{"StrongestHandsGiveTheStrongestLeg", "BaseAttack=11.6",
                 [](PersonageForm& v) {
                   v.Customizer[AttackSlider] = 12;
                   // 11.6 rounds to 12, and twice that is 24, so the leg is held at its maximum of
                   // 20. The doubled value is limited, not refused as an out-of-range item would
                   // be.
                   v.Customizer[AttackLegSlider] = 20;
                 },
                 ""},
        ReadCase{"DressZeroClearsTheSelection", "Dress=0",
                 [](PersonageForm& v) { v.DressIndex = NoSelection; }, ""},
        ReadCase{"CommaCutsTheName", "Name=Иван, Петров\r\n",
                 [](PersonageForm& v) { v.NameText = "Иван"; }, ""},
        ReadCase{"CommaStartsAnItem", "Name=Иван,Sex=0,  Age=0\r\n",
                 [](PersonageForm& v) {
                   v.NameText = "Иван";
                   v.SexIndex = 0;
                   // The comma ends an item just as a line end does, and the spaces before "Age"
                   // are skipped. The age class changes alone; the age box still says 30.
                   v.AgeIndex = 0;
                 },
                 ""},
        ReadCase{"QuotedItemKeepsItsCommas", "\"Name=Иван, Петров\" лишнее,Sex=0\r\n",
                 [](PersonageForm& v) {
                   // Inside quotes a comma is ordinary text. What stands between the closing quote
                   // and the next comma is dropped, and reading goes on with "Sex=0".
                   v.NameText = "Иван, Петров";
                   v.SexIndex = 0;
                 },
                 ""},
        ReadCase{"UnclosedQuoteRunsToTheEnd", "\"Sex=0\r\nAge=0",
                 [](PersonageForm& v) { v.SexIndex = 0; }, ""},
        ReadCase{"NameSpaces", "   Name=  Иван  \r\n",
                 [](PersonageForm& v) { v.NameText = "  Иван"; }, ""},
        ReadCase{"NameCutTo32", "Name=Александр Сергеевич Пушкинский-Задунайск",
                 [](PersonageForm& v) { v.NameText = "Александр Сергеевич Пушкинский-З"; }, ""},
        ReadCase{"WholeRoundsHalvesToEven",
                 "Sex=0.5\r\nBaseHits=22.5\r\nBaseKick=6.25e1\r\nBaseDefence=41.5 баллов\r\n"
                 "Height=170.5",
                 [](PersonageForm& v) {
                   v.SexIndex = 0;
                   // Halves go to the even neighbour: 0.5 gives 0, 22.5 gives 22, 62.5 gives 62,
                   // 41.5 gives 42 and 170.5 gives 170. An exponent is understood, and words after
                   // the number are ignored.
                   v.Customizer[HitsSlider] = 22;
                   v.Customizer[KickSlider] = 62;
                   v.Customizer[DefenceSlider] = 42;
                   v.SpecHeight = 170;
                 },
                 ""},
        ReadCase{"AgeYearsKeepsItsLeadingNumber", "AgeYears=13 лет\r\n",
                 [](PersonageForm& v) {
                   v.AgeText = "13";
                   // A woman counts as an adult from 14, so the 13 taken from the text also turns
                   // her into a child.
                   v.AgeIndex = ChildAge;
                 },
                 ""},
        ReadCase{"AgeYearsWithoutANumberIsZero", "AgeYears=много",
                 [](PersonageForm& v) { v.AgeText = "0"; }, ""},
        ReadCase{"LoneLineFeedsAndCarriageReturns", "Sex=0\nAge=0\rDress=1\n\n",
                 [](PersonageForm& v) {
                   v.SexIndex = 0;
                   v.AgeIndex = 0;
                   // CR alone, LF alone and the pair all end a line, and the empty lines at the
                   // end add no items. "Dress=1" selects the first dress, index 0.
                   v.DressIndex = 0;
                 },
                 ""},
        ReadCase{"ShortUnknownAndBareItemsAreSkipped",
                 "x=\r\nSex\r\n=1\r\nsex=0\r\nFoo=1\r\n Age = 0\r\n=\r\n", nullptr, ""},
        ReadCase{"EndPersonageStops", "Sex=0\r\nEndPersonage=\r\nAge=0\r\nBaseHits=99\r\n",
                 [](PersonageForm& v) { v.SexIndex = 0; }, ""},
        ReadCase{"OutOfRangeSliderStopsThere", "Sex=0\r\nBaseHits=99\r\nAge=0\r\n",
                 [](PersonageForm& v) { v.SexIndex = 0; },
                 "Файл персонажа испорчен: значение BaseHits=99 вне допустимого диапазона 2..50."},
        ReadCase{"NoSuchSex", "Sex=1.5", nullptr,
                 "Файл персонажа испорчен: значение Sex=1.5 вне допустимого диапазона 0..1."},
        ReadCase{"NoSuchAgeClass", "Age=-1", nullptr,
                 "Файл персонажа испорчен: значение Age=-1 вне допустимого диапазона 0..1."},
        ReadCase{"NoSuchDress", "Dress=4", nullptr,
                 "Файл персонажа испорчен: значение Dress=4 вне допустимого диапазона 0..3."},
        ReadCase{"WeightPastTheByte", "Height=180\r\nWeight=256",
                 [](PersonageForm& v) { v.SpecHeight = 180; },
                 "Файл персонажа испорчен: значение Weight=256 вне допустимого диапазона 0..255."},
        ReadCase{"AgePastTheByte", "AgeYears=999", nullptr,
                 "Файл персонажа испорчен: значение AgeYears=999 не подходит для возраста (от 0 "
                 "до 255 лет, не больше трёх знаков)."},
        ReadCase{"NegativeAge", "AgeYears=-1", nullptr,
                 "Файл персонажа испорчен: значение AgeYears=-1 не подходит для возраста (от 0 "
                 "до 255 лет, не больше трёх знаков)."},
        ReadCase{"AgeLongerThanTheBox", "AgeYears=12.5", nullptr,
                 "Файл персонажа испорчен: значение AgeYears=12.5 не подходит для возраста (от 0 "
                 "до 255 лет, не больше трёх знаков)."},
        ReadCase{"LongBadValueIsCutInTheMessage", "BaseShield=" + std::string(40, '9'), nullptr,
                 "Файл персонажа испорчен: значение BaseShield=" + std::string(32, '9') +
                     "… вне допустимого диапазона 1..10."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PersonageFile, SavedFilesLoadBackAndReplaceOlderOnes) {
  TestFolder folder;
  const auto path = PersonageFilePath(PersonagesFolder(folder.path()), "Ирина");
  EXPECT_EQ(path, folder.path() / "Personages" / "Ирина.bxp");
  std::filesystem::create_directory(path.parent_path());
  // An existing file is put there first, so that the save has to replace its content completely
  // instead of only creating a file.
  writeFile(path, "old content that is longer than nothing");

  ASSERT_TRUE(SavePersonageFile(path, woman()));
  EXPECT_EQ(readFile(path), EncodePersonage(woman()));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()),
                          std::filesystem::directory_iterator()),
            1);  // no temporary file left behind

  PersonageForm read;
  ASSERT_TRUE(LoadPersonageFile(path, read));
  PersonageForm expected = woman();
  // The trailing spaces are the one thing this personage loses on the way through the file.
  expected.NameText = "  Ирина Петровна";
  EXPECT_EQ(read, expected);
}

// With a separate player's folder the installed files are read only, while everything saved goes
// to the player's side. "romeo" exists on both sides to show which copy wins.
TEST(PersonageFile, AnInstalledGameListsBothFoldersReadsThePlayersCopyFirstAndSavesToIt) {
  namespace fs = std::filesystem;
  TestFolder game, player;
  fs::create_directories(game / "Personages");
  writeFile(game / "Personages/lada.bxp", "Name=installed lada\r\n");
  writeFile(game / "Personages/romeo.bxp", "Name=installed romeo\r\n");
  fs::create_directories(player / "Personages");
  writeFile(player / "Personages/romeo.bxp", "Name=my romeo\r\n");
  writeFile(player / "Personages/Ирина.bxp", "Name=Ирина\r\n");
  // Copied from another system with its extension in capitals.
  writeFile(game / "Personages/Bugor.BXP", "Name=Bugor\r\n");
  Game g;
  g.Files.ProgramFolder = game.path();
  g.Files.PlayerFolder = player.path();
  // Made after the last file has been put into the game folder; any change found at the end
  // therefore comes from the calls under test.
  const test::FrozenTree installed(game.path());

  EXPECT_EQ(PersonagesFolder(g.Files), player / "Personages");
  // Only the player's folder is passed, yet the list has to include the installed personages too.
  const ChooserModel listed =
      ChooserConstructor(g, {"*.bxp", PersonagesFolder(g.Files).string(), "", false});
  // "romeo" is listed once although both folders hold it, and "Bugor" is found in spite of its
  // capital extension.
  EXPECT_EQ(listed.names, (std::vector<std::string>{"Bugor", "lada", "romeo", "Ирина"}));

  // The path keeps the spelling on disk. On a file system that tells capitals from small letters,
  // a path built with ".bxp" would not find this file.
  EXPECT_EQ(PersonageToRead(g.Files, "Bugor"), game / "Personages/Bugor.BXP");
  EXPECT_EQ(PersonageToRead(g.Files, "romeo"), player / "Personages/romeo.bxp");
  EXPECT_EQ(PersonageToRead(g.Files, "lada"), game / "Personages/lada.bxp");
  PersonageForm values;
  ASSERT_TRUE(LoadPersonageFile(PersonageToRead(g.Files, "lada"), values));
  EXPECT_EQ(values.NameText, "installed lada");

  // Saving over an installed personage keeps the player's own copy.
  fs::remove_all(player / "Personages");
  const fs::path saved = PersonageToWrite(g.Files, "lada");
  EXPECT_EQ(saved, player / "Personages/lada.bxp");
  ASSERT_TRUE(SavePersonageFile(saved, woman()));
  EXPECT_EQ(readFile(saved), EncodePersonage(woman()));
  // The same name now leads to the new copy, which hides the installed one from this moment on.
  EXPECT_EQ(PersonageToRead(g.Files, "lada"), saved);
  EXPECT_TRUE(installed.unchanged());
}

TEST(PersonageFile, AGameWritingItsOwnFolderKeepsItsPersonagesThere) {
  TestFolder game;
  std::filesystem::create_directories(game / "Personages");
  // No player's folder is set here, so reading and writing both use the program's folder.
  Game g;
  g.Files.ProgramFolder = game.path();
  EXPECT_EQ(PersonagesFolder(g.Files), game / "Personages");
  EXPECT_EQ(PersonageToWrite(g.Files, "Ирина"), game / "Personages/Ирина.bxp");
  // No such file exists yet. The path is still returned, so a load can report the missing file by
  // its name.
  EXPECT_EQ(PersonageToRead(g.Files, "Ирина"), game / "Personages/Ирина.bxp");
}

TEST(PersonageFile, FilesThatCannotBeUsedAreReported) {
  TestFolder folder;
  PersonageForm values = woman();
  const EditorOutcome missing = LoadPersonageFile(folder / "Нет.bxp", values);
  EXPECT_FALSE(missing);
  // The message carries the file name alone, not the whole path of the folder.
  EXPECT_EQ(missing.Message, "Не удалось прочитать файл персонажа «Нет.bxp»: файла нет.");
  EXPECT_EQ(values, woman());

  // A file where the folder should be: nothing can be written there.
  writeFile(folder / "Personages", "");
  const EditorOutcome noFolder = SavePersonageFile(folder / "Personages" / "Ира.bxp", values);
  EXPECT_FALSE(noFolder);
  EXPECT_EQ(noFolder.Message, "Не удалось записать файл персонажа «Ира.bxp».");
}

// The game folder can be written but has no Personages folder yet: it is made, as the player's
// folder makes its own.
TEST(PersonageFile, AMissingFolderIsMadeForTheFile) {
  TestFolder folder;
  const std::filesystem::path file = folder / "Personages" / "Ира.bxp";
  EXPECT_TRUE(SavePersonageFile(file, woman()));
  EXPECT_EQ(readFile(file), EncodePersonage(woman()));
}

// A file the player protected from writing is refused by name and stays as it was; the write
// through a temporary file would otherwise replace it.
TEST(PersonageFile, AReadOnlyFileIsNotReplaced) {
  TestFolder folder;
  const std::filesystem::path file = folder / "hero.bxp";
  // The content has to be written before the permissions are narrowed, since afterwards the file
  // refuses writing.
  writeFile(file, "Name=Старый\r\n");
  std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  const EditorOutcome outcome = SavePersonageFile(file, woman());
  EXPECT_FALSE(outcome);
  EXPECT_EQ(outcome.Message,
            "Файл персонажа «hero.bxp» защищён от записи: персонаж в него не сохранён.");
  EXPECT_EQ(readFile(file), "Name=Старый\r\n");
  // A file swapped in from a temporary one could hold the right text and still have other
  // permissions, so the bits are compared as well.
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                std::filesystem::perms::others_read);
}

// Characters the file's code page cannot hold are named before saving; a name the code page holds
// asks nothing.
TEST(PersonageFile, CharactersTheFileCannotHoldAreNamedBeforeSaving) {
  PersonageForm values = woman();
  EXPECT_FALSE(UnsavableCharactersQuestion(values).has_value());
  // The "ë" is the Latin letter, which Windows-1251 lacks, unlike the Cyrillic "Ё" at the end of
  // the name.
  values.NameText = "Zoë ☺ Ὀδυσσεύς ☺ Ёлка";
  const std::optional<std::string> question = UnsavableCharactersQuestion(values);
  ASSERT_TRUE(question.has_value());
  // Each character is named once, in the order of its first appearance: the second smiley and the
  // repeated sigma are left out, while the final sigma is a character of its own.
  EXPECT_EQ(*question,
            "Этих знаков нет в кодировке файла персонажа: «ë☺Ὀδυσεύς»."
            " В файле они станут знаками «?». Сохранить персонажа так?");
}

// A file that holds no item the editor knows is no personage: loading it is refused by name,
// and nothing changes. One known item is enough.
TEST(PersonageFile, AFileWithoutAPersonageItemIsNoPersonage) {
  // The refusal belongs to LoadPersonageFile. ReadPersonage accepts even empty content as read to
  // its end, as the reading cases above show.
  TestFolder folder;
  struct Case {
    const char* name;
    std::string bytes;
    bool personage;
  };
  for (const Case& c :
       {Case{"Empty", "", false}, Case{"RandomBytes", "\x89PNG\r\n\x1a\n\x01\x02", false},
        Case{"UnknownKeys", "Colour=red\r\nSize=5\r\n", false},
        Case{"NoEquals", "Name Вася\r\n", false},
        Case{"OneKnownItem", "Junk\r\nBaseHits=20\r\n", true},
        Case{"OnlyTheEnd", "EndPersonage=OK\r\n", true}}) {
    writeFile(folder / "file.bxp", c.bytes);
    PersonageForm values = woman();
    const EditorOutcome outcome = LoadPersonageFile(folder / "file.bxp", values);
    EXPECT_EQ(static_cast<bool>(outcome), c.personage) << c.name;
    if (!c.personage) {
      EXPECT_EQ(outcome.Message,
                "Файл «file.bxp» — не файл персонажа: в нём нет ни одного поля персонажа (Name, "
                "Sex, BaseHits и других).")
          << c.name;
      EXPECT_EQ(values, woman()) << c.name;
    }
  }
}

// Outer spaces are removed before the checks, and the trimmed name is returned even when it is
// refused. That is why " .. " is reported as a name starting with a dot.
TEST(PersonageFileName, TypedNamesMustStayInTheFolder) {
  struct Case {
    std::string typed;
    std::string name;
    std::string problem;
  };
  const std::string slashes = "Имя файла не может содержать знаки \"/\" и \"\\\".";
  const std::string control = "Имя файла не может содержать управляющие символы.";
  const std::string dot = "Имя файла не может начинаться с точки.";
  // "../Ирина" breaks two rules and reports the slash, so that check comes before the one for the
  // dot. The name with a zero byte needs its length given, or the literal would end at "a". With
  // ".bxp" added, 251 characters make 255, the usual limit for a file name.
  const Case cases[] = {
      {"Ирина", "Ирина", ""},
      {"  Ирина Петровна  ", "Ирина Петровна", ""},
      {"..Ира", "..Ира", dot},
      {"", "", "Введите имя файла."},
      {"   ", "", "Введите имя файла."},
      {"../Ирина", "../Ирина", slashes},
      {"a\\b", "a\\b", slashes},
      {"/etc/passwd", "/etc/passwd", slashes},
      {".", ".", dot},
      {" .. ", "..", dot},
      {std::string("a\0b", 3), std::string("a\0b", 3), control},
      {"a\tb", "a\tb", control},
      {"a\nb", "a\nb", control},
      {std::string(251, 'x'), std::string(251, 'x'), ""},
      {std::string(252, 'x'), std::string(252, 'x'), "Имя файла слишком длинное."},
  };
  for (const Case& c : cases) {
    const PersonageFileName checked = CheckPersonageFileName(c.typed);
    EXPECT_EQ(checked.Name, c.name) << c.typed;
    EXPECT_EQ(checked.Problem, c.problem) << c.typed;
    EXPECT_EQ(checked.accepted(), c.problem.empty()) << c.typed;
  }
}

}  // namespace
}  // namespace tv

// The game's own zip handling: encrypted archives, flat extraction that cannot leave its folder,
// and adding files to an archive.
#include <gtest/gtest.h>
#include <unistd.h>

#include "files/ZipArchive.h"
#include "support/TestFolder.h"

namespace tv {
namespace {

using test::readFile;
using test::writeFile;

// The wrong passwords tried below are an empty one and one that differs in the last digit alone.
const std::string Password = "zu = m * m - r <= 91";

// Directory iteration has no fixed order, so the names are sorted bytewise: digits, then capitals,
// then small letters. Subfolders are listed by name but not entered, which is why "out" appears
// when the test folder itself is listed.
std::vector<std::string> filesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

const auto everything = [](const std::string&) { return true; };

// The folder must stay declared before the two paths, since their initialisers use it and members
// are initialised in order of declaration.
class ZipArchiveTest : public ::testing::Test {
 protected:
  // Created up front because filesIn would throw on a missing folder. The archive path is left for
  // each test to fill.
  void SetUp() override { std::filesystem::create_directories(out); }
  test::TestFolder folder;
  std::filesystem::path zip = folder / "e";
  std::filesystem::path out = folder / "out";
};

TEST_F(ZipArchiveTest, AnEncryptedArchiveOpensOnlyWithItsPassword) {
  ASSERT_TRUE(
      WriteEncryptedZip(zip, {{"b.txt", "second"}, {"a.bxs", std::string(5000, '\0')}}, Password));
  EXPECT_EQ(ListZipEntries(zip), (std::vector<std::string>{"a.bxs", "b.txt"}));

  for (const std::string& wrong : {std::string(""), std::string("zu = m * m - r <= 92")}) {
    EXPECT_FALSE(ExtractZipFlat(zip, wrong, out, everything)) << wrong;
    // A failed extraction must leave no partial or empty file behind either.
    EXPECT_TRUE(filesIn(out).empty()) << wrong;
  }
  ASSERT_TRUE(ExtractZipFlat(zip, Password, out, everything));
  EXPECT_EQ(filesIn(out), (std::vector<std::string>{"a.bxs", "b.txt"}));
  EXPECT_EQ(readFile(out / "b.txt"), "second");
  EXPECT_EQ(readFile(out / "a.bxs"), std::string(5000, '\0'));
  // The content is not stored readable, and the method of the first entry is WinZip AES (99).
  const std::string bytes = readFile(zip);
  EXPECT_EQ(bytes.find("second"), std::string::npos);
  ASSERT_GT(bytes.size(), 10u);
  EXPECT_EQ(bytes.substr(0, 4), "PK\x03\x04");
  // The method is a two-byte little-endian field at offset 8 of the local header, so 99 is stored
  // as 99, 0.
  EXPECT_EQ(static_cast<unsigned char>(bytes[8]), 99);
  EXPECT_EQ(static_cast<unsigned char>(bytes[9]), 0);
}

TEST_F(ZipArchiveTest, GeneratedArchivesListTheSameWhateverTheInputOrder) {
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"3.txt", "c"}, {"Episodes", "list"}, {"1.bxs", "a"}};
  ASSERT_TRUE(WriteEncryptedZip(zip, entries, Password));
  const auto first = ListZipEntries(zip);
  ASSERT_TRUE(WriteEncryptedZip(folder / "again", {entries.rbegin(), entries.rend()}, Password));
  EXPECT_EQ(ListZipEntries(folder / "again"), first);
  EXPECT_EQ(first, (std::vector<std::string>{"1.bxs", "3.txt", "Episodes"}));
  // An empty password is refused instead of producing an archive that anyone could open.
  EXPECT_FALSE(WriteEncryptedZip(folder / "nopass", entries, ""));
}

TEST_F(ZipArchiveTest, EntryNamesCannotReachOutsideTheFolder) {
  // The process id keeps test runs going on at the same time from looking at each other's files in
  // the shared temporary folder.
  const std::string unique = "taliveria-escape-" + std::to_string(::getpid());
  const std::filesystem::path outside = std::filesystem::temp_directory_path() / unique;
  std::filesystem::remove(outside);
  // Ways for a name to point elsewhere: a parent step, an absolute path, parent steps hidden
  // behind a folder, and a backslash as separator. The last two entries have no usable file name
  // at all.
  ASSERT_TRUE(WriteEncryptedZip(zip,
                                {{"../" + unique, "up"},
                                 {outside.string() + ".abs", "absolute"},
                                 {"deep/../../../" + unique + ".deep", "deeper"},
                                 {"sub\\win.txt", "backslash"},
                                 {"..", "dots"},
                                 {"dir/", ""}},
                                Password));
  const auto stored = ListZipEntries(zip);
  // Makes sure the writer kept the names as given; had it cleaned them, the extraction below would
  // have nothing to withstand.
  ASSERT_NE(std::find(stored.begin(), stored.end(), "../" + unique), stored.end());
  ASSERT_NE(std::find(stored.begin(), stored.end(), outside.string() + ".abs"), stored.end());
  ASSERT_TRUE(ExtractZipFlat(zip, Password, out, everything));
  EXPECT_FALSE(std::filesystem::exists(outside));
  EXPECT_FALSE(std::filesystem::exists(outside.string() + ".abs"));
  // This is where "../" followed by the name would land if it were resolved from the output
  // folder.
  EXPECT_FALSE(std::filesystem::exists(folder / unique));
  // Each file comes out under the last part of its name, so "sub\win.txt" becomes "win.txt". The
  // ".." and "dir/" entries produce nothing, yet extraction still succeeds.
  EXPECT_EQ(filesIn(out),
            (std::vector<std::string>{unique, unique + ".abs", unique + ".deep", "win.txt"}));
  EXPECT_EQ(readFile(out / unique), "up");
  EXPECT_EQ(filesIn(folder.path()), (std::vector<std::string>{"e", "out"}));
}

TEST_F(ZipArchiveTest, OnlyChosenEntriesComeOut) {
  ASSERT_TRUE(WriteEncryptedZip(
      zip, {{"Episodes", "1"}, {"2.txt", "t"}, {"2.bxs", "b"}, {"3.txt", "x"}, {"22.txt", "y"}},
      Password));
  ASSERT_TRUE(ExtractZipFlat(zip, Password, out, [](const std::string& base) {
    // rfind with position 0 tests for a prefix. The dot belongs to it, otherwise "22.txt" would be
    // chosen along with episode 2.
    return base == "Episodes" || base.rfind("2.", 0) == 0;
  }));
  EXPECT_EQ(filesIn(out), (std::vector<std::string>{"2.bxs", "2.txt", "Episodes"}));
}

TEST_F(ZipArchiveTest, AMissingOrDamagedArchiveChangesNothing) {
  // The cut archive below holds an entry of the same name, so an extraction that wrote files
  // before noticing the damage could overwrite this one.
  writeFile(out / "2.txt", "old");
  EXPECT_FALSE(ExtractZipFlat(folder / "missing", Password, out, everything));
  writeFile(zip, "PK\x03\x04 this is no archive");
  EXPECT_FALSE(ExtractZipFlat(zip, Password, out, everything));
  // An archive cut in the middle of its data.
  ASSERT_TRUE(
      WriteEncryptedZip(zip, {{"1.txt", std::string(100000, 'a')}, {"2.txt", "new"}}, Password));
  std::string bytes = readFile(zip);
  // A zip keeps its central directory at the end, so half the bytes means that the directory is
  // lost as well as data.
  writeFile(zip, bytes.substr(0, bytes.size() / 2));
  EXPECT_FALSE(ExtractZipFlat(zip, Password, out, everything));
  EXPECT_EQ(filesIn(out), std::vector<std::string>{"2.txt"});
  EXPECT_EQ(readFile(out / "2.txt"), "old");
}

TEST_F(ZipArchiveTest, AddingFilesCollectsThemAndReplacesSameNames) {
  const std::filesystem::path logs = folder / "logs.zip";
  writeFile(folder / "a.bxs", "first");
  writeFile(folder / "b.bxs", "second");
  ASSERT_TRUE(AddFileToZip(logs, folder / "a.bxs"));
  ASSERT_TRUE(AddFileToZip(logs, folder / "b.bxs"));
  writeFile(folder / "a.bxs", "first, again");
  ASSERT_TRUE(AddFileToZip(logs, folder / "a.bxs"));
  // The replaced file moves to the end and the old entry is gone. Unlike WriteEncryptedZip, adding
  // keeps the order of arrival and does not sort.
  EXPECT_EQ(ListZipEntries(logs), (std::vector<std::string>{"b.bxs", "a.bxs"}));
  // These archives are not encrypted, so an empty password opens them.
  ASSERT_TRUE(ExtractZipFlat(logs, "", out, everything));
  EXPECT_EQ(readFile(out / "a.bxs"), "first, again");
  EXPECT_EQ(readFile(out / "b.bxs"), "second");
}

TEST_F(ZipArchiveTest, AddingToADamagedArchiveLeavesItAlone) {
  const std::filesystem::path logs = folder / "logs.zip";
  writeFile(logs, "not a zip at all");
  writeFile(folder / "a.bxs", "first");
  EXPECT_FALSE(AddFileToZip(logs, folder / "a.bxs"));
  EXPECT_EQ(readFile(logs), "not a zip at all");
  EXPECT_FALSE(AddFileToZip(logs, folder / "missing.bxs"));
  // The listing also proves that the failed attempts left no temporary file beside the archive.
  EXPECT_EQ(filesIn(folder.path()), (std::vector<std::string>{"a.bxs", "logs.zip", "out"}));
}

TEST_F(ZipArchiveTest, AFolderIsNoFileToAdd) {
  const std::filesystem::path logs = folder / "logs.zip";
  writeFile(folder / "a.bxs", "first");
  ASSERT_TRUE(AddFileToZip(logs, folder / "a.bxs"));
  const std::string before = readFile(logs);
  // The output folder exists, so this refusal concerns its being a folder, unlike the missing file
  // in the test above.
  EXPECT_FALSE(AddFileToZip(logs, out));
  EXPECT_EQ(readFile(logs), before);
  EXPECT_EQ(filesIn(folder.path()), (std::vector<std::string>{"a.bxs", "logs.zip", "out"}));
}

}  // namespace
}  // namespace tv

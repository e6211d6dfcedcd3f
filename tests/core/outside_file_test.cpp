// Reading a file from outside the program: only regular files, never waiting, within a size;
// and the check that a soundfont is whole.
#include <gtest/gtest.h>

#include "core/DataFiles.h"
#include "core/OutsideFile.h"
#include "support/HostileFiles.h"
#include "support/TestFolder.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

// Builds files, links, pipes and devices in a test folder and checks which of them the readers
// accept and which refusal they report. A parameterised test runs one table of file kinds through
// the full read, whose size bound is this constant. Separate tests cover reading only the start of
// a file, the refusal texts, the version string and the soundfont check, which reports through the
// same refusal values.
constexpr std::size_t Limit = 64 * KiB;

struct KindCase {
  const char* name;
  // Puts the entry under test at the given path, or nothing at all for a missing file.
  std::function<void(const fs::path&)> make;
  FileRefusal refusal;
};

class OutsideFileKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(OutsideFileKinds, OnlyARegularFileWithinTheLimitIsRead) {
  test::TestFolder folder;
  const fs::path path = folder / "file";
  GetParam().make(path);
  FileBytes read;
  // Opening a pipe for reading normally blocks until a writer appears, and an endless device never
  // reaches its end, so the read runs inside withinDeadline instead of being called directly.
  test::withinDeadline([&] { read = ReadOutsideFile(path, Limit); }, path);
  EXPECT_EQ(read.refusal, GetParam().refusal);
  // Refused reads must hand over no partial data. Accepted ones are not checked for bytes here,
  // since the empty file is accepted too.
  if (read.refusal != FileRefusal::None) {
    EXPECT_TRUE(read.bytes.empty());
  }
}

// The limit is inclusive: 65536 bytes are read and 65537 are refused. Links are followed, so one
// to /dev/null is judged as the device and a dangling one counts as missing. The case names become
// part of the test names, where GoogleTest allows no blanks or punctuation such as dashes.
INSTANTIATE_TEST_SUITE_P(
    Files, OutsideFileKinds,
    ::testing::Values(
        KindCase{"Regular", [](const fs::path& p) { test::writeFile(p, "bytes"); },
                 FileRefusal::None},
        KindCase{"Empty", [](const fs::path& p) { test::writeFile(p, ""); }, FileRefusal::None},
        KindCase{"AtTheLimit",
                 [](const fs::path& p) { test::writeFile(p, std::string(Limit, 'x')); },
                 FileRefusal::None},
        KindCase{"OneByteBeyond",
                 [](const fs::path& p) { test::writeFile(p, std::string(Limit + 1, 'x')); },
                 FileRefusal::TooLarge},
        KindCase{"Missing", [](const fs::path&) {}, FileRefusal::Missing},
        KindCase{"Pipe", [](const fs::path& p) { test::makeHostile(p, test::Hostile::Pipe); },
                 FileRefusal::NotAFile},
        KindCase{"DevZero",
                 [](const fs::path& p) { test::makeHostile(p, test::Hostile::EndlessDevice); },
                 FileRefusal::NotAFile},
        KindCase{"DevNull", [](const fs::path& p) { fs::create_symlink("/dev/null", p); },
                 FileRefusal::NotAFile},
        KindCase{"Huge", [](const fs::path& p) { test::makeHostile(p, test::Hostile::Huge); },
                 FileRefusal::TooLarge},
        KindCase{"Folder", [](const fs::path& p) { test::makeHostile(p, test::Hostile::Folder); },
                 FileRefusal::Folder},
        KindCase{"LinkLoop",
                 [](const fs::path& p) {
                   // Two links point at each other, file to file.b and back, so the path never
                   // resolves. The targets are bare names, which are looked up in the folder
                   // holding the link.
                   fs::create_symlink(p.filename().string() + ".b", p);
                   fs::create_symlink(p.filename(), p.string() + ".b");
                 },
                 FileRefusal::LinkLoop},
        KindCase{"DanglingLink", [](const fs::path& p) { fs::create_symlink("nowhere", p); },
                 FileRefusal::Missing}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OutsideFile, TheStartOfAFileOfAnySizeIsRead) {
  test::TestFolder folder;
  test::makeHostile(folder / "huge", test::Hostile::Huge);
  // The count here cuts the read short instead of refusing the file: the huge file that the full
  // read turns down yields exactly its first 300 KiB, which are zeros. A file shorter than the
  // count gives what it has.
  const FileBytes start = ReadOutsideFileStart(folder / "huge", 300 * KiB);
  ASSERT_TRUE(start);
  EXPECT_EQ(start.bytes, std::string(300 * KiB, '\0'));
  test::writeFile(folder / "short", "abc");
  EXPECT_EQ(ReadOutsideFileStart(folder / "short", 300 * KiB).bytes, "abc");
  EXPECT_EQ(ReadOutsideFileStart(folder / "none", 10).refusal, FileRefusal::Missing);
}

TEST(OutsideFile, ARefusalIsToldInThePlayersWords) {
  // The limit passed in is what the text names, in the unit that suits it: 64 * KiB is told in
  // kilobytes and 16 * MiB in megabytes.
  EXPECT_EQ(RefusalText(FileRefusal::TooLarge, 64 * KiB), "файл слишком большой (больше 64 КБ)");
  EXPECT_EQ(RefusalText(FileRefusal::TooLarge, 16 * MiB), "файл слишком большой (больше 16 МБ)");
  EXPECT_EQ(RefusalText(FileRefusal::NotAFile), "это не обычный файл, а канал или устройство");
  EXPECT_EQ(RefusalText(FileRefusal::Folder), "на месте файла стоит папка");
  EXPECT_EQ(RefusalTextEnglish(FileRefusal::TooLarge, 64 * KiB), "too large (more than 64 KiB)");
  EXPECT_EQ(RefusalText(FileRefusal::None), "");
}

TEST(OutsideFile, AVersionChangesWithTheFile) {
  test::TestFolder folder;
  // A missing file has an empty version, so an empty string cannot stand for an existing one.
  EXPECT_EQ(FileVersion(folder / "x"), "");
  test::writeFile(folder / "x", "a");
  const std::string first = FileVersion(folder / "x");
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(FileVersion(folder / "x"), first);
  // The new text is also one byte longer, so the two versions can differ even if both writes share
  // a modification time.
  test::writeFile(folder / "x", "ab");
  EXPECT_NE(FileVersion(folder / "x"), first);
}

// The soundfont of the system against garbage and the same file cut short or grown.
TEST(SoundFont, OnlyAWholeSoundFontPlays) {
  const fs::path shipped = "/usr/share/sounds/sf2/TimGM6mb.sf2";
  // The damaged samples below are cut from an installed soundfont, so without one the test is
  // skipped rather than failed.
  if (!fs::is_regular_file(shipped)) GTEST_SKIP() << "no soundfont installed";
  test::TestFolder folder;
  const std::string whole = test::readFile(shipped);
  EXPECT_EQ(SoundFontProblem(shipped), FileRefusal::None);
  struct Case {
    const char* name;
    std::string bytes;
  };
  // HeaderOnly keeps the 12 bytes of the RIFF tag, size and form type with nothing behind them.
  // AnotherRiff is a RIFF header of a different type; its length of 12 is given because the string
  // would otherwise end at the first zero byte.
  for (const Case& c : {Case{"Garbage", std::string(4096, '\x5a')}, Case{"Empty", ""},
                        Case{"CutShort", whole.substr(0, whole.size() / 2)},
                        Case{"HeaderOnly", whole.substr(0, 12)},
                        Case{"AnotherRiff", std::string("RIFF\x04\0\0\0WAVE", 12)}}) {
    test::writeFile(folder / "font.sf2", c.bytes);
    EXPECT_EQ(SoundFontProblem(folder / "font.sf2"), FileRefusal::Damaged) << c.name;
  }
  EXPECT_EQ(SoundFontProblem(folder / "none.sf2"), FileRefusal::Missing);
  // The soundfont check must turn a pipe away by its kind, not call it damaged.
  test::makeHostile(folder / "pipe.sf2", test::Hostile::Pipe);
  EXPECT_EQ(SoundFontProblem(folder / "pipe.sf2"), FileRefusal::NotAFile);
}

}  // namespace
}  // namespace tv

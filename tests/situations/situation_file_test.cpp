// Situation files: the exact layout, round trips of whole tables, the legacy movement class,
// damaged files refused without touching the game or the screen, and writes that cannot
// destroy the previous file.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>

#include "core/EpisodeTables.h"
#include "core/Geometry.h"
#include "fight/BlowCatalogue.h"
#include "situations/SituationFile.h"
#include "support/FileSizeLimit.h"
#include "support/Recording.h"
#include "support/TestFolder.h"

namespace tv {
namespace {

using test::readFile;
using test::writeFile;

// A fighter in which every field holds a value of its own, so a field written to the wrong
// place or not at all shows up.
Fighter sampleFighter(Long n) {
  Fighter f;
  // Odd fighters get 32 letters, exactly filling the name field at one byte each. Even ones get 12
  // characters, so the remaining 20 must be padding.
  f.setNameUtf8(n % 2 ? "Абвгдеёжзийклмнопрстуфхцчшщъыьэю" : "Друг с ножом");
  f.Sex = n % 2;
  f.Age = 1;
  f.Dress = 3;
  f.BaseHits = 22 + n;
  f.BaseVelocity = 7;
  f.BaseIntuition = 2;
  f.BaseAttack = 6;
  f.BaseShield = 5;
  f.BaseKick = 50;
  f.BaseDefence = 30;
  f.BaseCritical = 60;
  f.BaseNeatness = 65;
  f.DangerDamage = 70;
  f.BaseMotionAccel = 3;
  f.OnField = True;
  f.Human = n == 1 ? True : False;
  f.TeamA = 7;  // any non-zero value is kept as it is held
  f.BaseAttackLeg = 11;
  // These fields take one byte each in the file. Values above 127 would come back negative if a
  // byte were read as signed.
  f.AgeYears = 200;
  f.Height = 181;
  f.Weight = 255;
  f.Enraged = 255;
  for (std::size_t i = 0; i < f.Reserve.size(); ++i) f.Reserve[i] = static_cast<Byte>(i + 1);
  for (std::size_t i = 0; i < f.Items.size(); ++i) f.Items[i] = static_cast<Byte>(0x40 + i);
  // HasKnife is one of the Items, so it is set after the loop that fills them; set before, it
  // would be overwritten.
  f.HasKnife() = 1;
  // The flags run -1, -2, -3 and on to -17 at index 16, so two flags that changed places would be
  // noticed, which plain True and False would not show.
  for (std::size_t i = 0; i < f.Flags.size(); ++i) f.Flags[i] = static_cast<Boolean>(-1 - i);
  f.X = -21 + n;
  f.Y = 18 - n;
  f.Direction = 5;
  f.Status = Status::Lying;
  // The doubles are chosen to be awkward: negative, fractions with no exact binary form, a tiny
  // magnitude and a negative zero. They survive only if all eight bytes are kept.
  f.Hits = -3.25;
  f.Velocity = 7.125;
  f.Intuition = 1.0 / 3.0;
  f.Attack = 6e-300;
  f.Shield = -0.0;
  f.Kick = 0.5;
  f.Defence = 0.3;
  f.Critical = 0.6;
  f.Fitness = -1.5;
  f.ArmFactor = 1.0;
  f.BlowType = KickBlow;
  f.BlowSpeed = 2;
  f.AimInjure = True;
  f.ActionPoints = -2;
  f.SelfExam = -1;
  // 123456789 is 075BCD15 in hexadecimal: four different bytes, so a wrong byte order or a field
  // cut to two bytes shows up.
  f.SavedPoints = 123456789;
  f.PointDebt = -123456789;
  f.PunchSeen = True;
  // A plain 1, unlike the -1 that True is stored as, must be kept as it is and not turned into
  // True.
  f.PushKickSeen = 1;
  f.PalmSeen = 0;
  f.PainCount = 9;
  f.RuleBreaker = True;
  return f;
}

// Reads four bytes with the lowest first, whatever the byte order of the machine, so the layout is
// checked without the code under test. The cast to unsigned char matters: a byte such as FF would
// otherwise be extended with ones and spoil the higher bytes.
Long longAt(const std::string& bytes, std::size_t offset) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[offset + i]);
  return static_cast<Long>(v);
}
// The two-byte counterpart, used for booleans and flags: FF FF is put together as 65535 and
// narrows to -1.
std::int16_t integerAt(const std::string& bytes, std::size_t offset) {
  return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[offset]) |
                                   static_cast<unsigned char>(bytes[offset + 1]) << 8);
}
// The eight bytes are gathered as an integer and then reinterpreted, so the bits of the double are
// taken over without any conversion of its value.
double doubleAt(const std::string& bytes, std::size_t offset) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[offset + i]);
  return std::bit_cast<double>(v);
}
// The inverse of longAt, for damaging a header field in place. The value is shifted as unsigned,
// so -1 becomes four FF bytes. The string must already reach four bytes past the offset.
void putLong(std::string& bytes, std::size_t offset, Long value) {
  for (int i = 0; i < 4; ++i)
    bytes[offset + i] = static_cast<char>(static_cast<std::uint32_t>(value) >> (8 * i));
}

// Two separate games share one folder: writer produces files and reader loads them. Only reader is
// given the recording view, so view.calls holds what loading did to the screen and nothing from
// the writing side.
class SituationFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (Game* game : {writer.get(), reader.get()}) {
      game->Files.ProgramFolder = folder.path();
      game->Files.CurrentFolder = folder.path();
    }
    reader->setView(&view);
  }
  // A writer game with n sample fighters and distinctive globals.
  void fillWriter(Long n) {
    // Rows are numbered from 1, and the turn is given to the last one, the highest number a file
    // with n fighters may name.
    writer->FighterCount = n;
    for (Long i = 1; i <= n; ++i) writer->F(i) = sampleFighter(i);
    writer->Surface = Surface::Slabs;
    writer->Rules.fill(true);
    // Just two rules are switched off, so their places among the others can be told from the file.
    writer->Rules[Rule::Palm] = false;
    writer->Rules[15] = false;
    writer->FightActive = true;
    writer->CurrentFighter = n;
  }
  // A reader game already holding another situation of two fighters.
  void fillReader() {
    // Samples 5 and 6 differ from rows 1 and 2 of the writer, so a load that silently did nothing,
    // or stopped halfway, cannot look like a success.
    reader->FighterCount = 2;
    reader->F(1) = sampleFighter(5);
    reader->F(2) = sampleFighter(6);
    reader->Surface = Surface::Glade;
    reader->CurrentFighter = 1;
    reader->FightActive = false;
    reader->Rules.fill(true);
  }
  test::TestFolder folder;
  std::unique_ptr<Game> writer = std::make_unique<Game>();
  std::unique_ptr<Game> reader = std::make_unique<Game>();
  test::RecordingView view;
};

TEST_F(SituationFileTest, HeaderAndRecordsSitAtTheirOffsets) {
  fillWriter(3);
  ASSERT_TRUE(WriteSituation(*writer, "s.bxs"));
  const std::string bytes = readFile(folder / "s.bxs");
  // A header of 50 bytes and 295 for each fighter: 935 for three.
  ASSERT_EQ(bytes.size(), 50u + 295u * 3u);
  // The header in order: version, surface, sixteen rules of two bytes from offset 8, the fight
  // flag at 40, the current fighter at 42 and the count at 46. Rule 15 therefore sits at 8 + 2 *
  // 15 = 38.
  EXPECT_EQ(longAt(bytes, 0), 3);
  EXPECT_EQ(longAt(bytes, 4), 2);
  EXPECT_EQ(integerAt(bytes, 8), -1);
  EXPECT_EQ(integerAt(bytes, 10), 0);
  EXPECT_EQ(integerAt(bytes, 38), 0);
  EXPECT_EQ(integerAt(bytes, 40), -1);
  EXPECT_EQ(longAt(bytes, 42), 3);
  EXPECT_EQ(longAt(bytes, 46), 3);

  // The second record starts at 345. Checking it rather than the first also proves the record
  // length, and its short name shows the padding.
  const std::size_t r = 50 + 295;  // the second fighter's record
  const Fighter f = sampleFighter(2);
  EXPECT_EQ(bytes.substr(r, 32), std::string(f.Name.data(), 32));
  EXPECT_EQ(bytes.substr(r + 12, 20), std::string(20, ' '));    // "Друг с ножом" padded
  EXPECT_EQ(longAt(bytes, r + 44), 24);                         // BaseHits
  EXPECT_EQ(longAt(bytes, r + 84), 3);                          // BaseMotionAccel
  EXPECT_EQ(integerAt(bytes, r + 92), 7);                       // TeamA as held
  EXPECT_EQ(static_cast<unsigned char>(bytes[r + 94]), 11);     // BaseAttackLeg
  EXPECT_EQ(static_cast<unsigned char>(bytes[r + 98]), 255);    // Enraged
  EXPECT_EQ(static_cast<unsigned char>(bytes[r + 99]), 1);      // Reserve(0)
  EXPECT_EQ(static_cast<unsigned char>(bytes[r + 111]), 0x40);  // Items(17)
  EXPECT_EQ(static_cast<unsigned char>(bytes[r + 126]), 1);     // HasKnife = Items(32)
  EXPECT_EQ(integerAt(bytes, r + 127), -1);                     // Flags(0)
  EXPECT_EQ(integerAt(bytes, r + 159), -17);                    // Flags(16)
  EXPECT_EQ(longAt(bytes, r + 161), -19);                       // X
  EXPECT_EQ(longAt(bytes, r + 165), 16);                        // Y
  EXPECT_EQ(longAt(bytes, r + 173), 1);                         // Status
  EXPECT_EQ(doubleAt(bytes, r + 177), -3.25);                   // Hits
  EXPECT_EQ(doubleAt(bytes, r + 249), 1.0);                     // ArmFactor
  EXPECT_EQ(longAt(bytes, r + 257), 4);                         // BlowType
  EXPECT_EQ(integerAt(bytes, r + 265), -1);                     // AimInjure
  EXPECT_EQ(longAt(bytes, r + 275), 123456789);                 // SavedPoints
  EXPECT_EQ(integerAt(bytes, r + 285), 1);                      // PushKickSeen
  EXPECT_EQ(longAt(bytes, r + 289), 9);                         // PainCount
  EXPECT_EQ(integerAt(bytes, r + 293), -1);                     // RuleBreaker
}

TEST_F(SituationFileTest, EncodeAndDecodeAreInverse) {
  for (Long n = 1; n <= 2; ++n) {
    const Fighter f = sampleFighter(n);
    const auto record = EncodeFighter(f);
    const Fighter back = DecodeFighter(record.data());
    // Comparing doubles treats -0.0 and 0.0 as equal, so only the raw bytes can show that the sign
    // was kept.
    EXPECT_EQ(std::memcmp(&back.Shield, &f.Shield, sizeof(double)), 0);  // -0.0 stays negative
    EXPECT_EQ(back, f);
    EXPECT_EQ(back.nameUtf8(), f.nameUtf8());
  }
}

TEST_F(SituationFileTest, AWholeTableRoundTrips) {
  fillWriter(4);
  fillReader();
  ASSERT_TRUE(WriteSituation(*writer, "s.bxs"));
  ASSERT_TRUE(ReadSituation(*reader, "s.bxs"));
  EXPECT_EQ(reader->FighterCount, 4);
  for (Long i = 1; i <= 4; ++i) EXPECT_EQ(reader->F(i), writer->F(i)) << i;
  EXPECT_EQ(reader->F(1).nameUtf8(), "Абвгдеёжзийклмнопрстуфхцчшщъыьэю");
  // The padding is part of the name as held: reading does not trim it.
  EXPECT_EQ(reader->F(2).nameUtf8(), "Друг с ножом" + std::string(20, ' '));
  EXPECT_EQ(reader->Surface, Surface::Slabs);
  EXPECT_EQ(reader->Rules, writer->Rules);
  EXPECT_TRUE(reader->FightActive);
  EXPECT_EQ(reader->CurrentFighter, 4);
  // The loaded fighters lie down, so the grid marks them from the new table.
  EXPECT_EQ(reader->Occupancy.at(reader->F(1).X, reader->F(1).Y), 2);
}

TEST_F(SituationFileTest, ReadingRebuildsTheScreensFighters) {
  fillWriter(2);
  // A fighter off the field still gets its figure on the screen, only hidden; the expected calls
  // show it created with visibility 0.
  writer->F(2).OnField = False;
  fillReader();
  // The old table is larger than the new one. Three figures must be destroyed by the old count
  // although only two are created, or the third would stay on the screen.
  reader->FighterCount = 3;
  ASSERT_TRUE(WriteSituation(*writer, "s.bxs"));
  ASSERT_TRUE(ReadSituation(*reader, "s.bxs"));
  const std::string background = (folder / "Master.dat/Back2.bmp").string();
  // The order is part of the check: old figures go first, then the background changes, then each
  // new figure is created, shown or hidden and updated, and the stacking order is settled once at
  // the end.
  EXPECT_EQ(view.calls, (std::vector<std::string>{
                            "DestroyCritter 1", "DestroyCritter 2", "DestroyCritter 3",
                            "SetBackground " + background, "SurfaceShown 2", "CreateCritter 1",
                            "SetCritterVisible 1 1", "UpdateCritter 1", "CreateCritter 2",
                            "SetCritterVisible 2 0", "UpdateCritter 2", "ZOrders"}));
}

TEST_F(SituationFileTest, AnEmptySituationIsOnlyItsHeader) {
  fillReader();
  reader->Episode = Episode::DesertSurvival;
  // The grid is filled from the old fighters first, so that the zero found at the end proves it
  // was cleared and not merely never filled.
  RebuildOccupancy(*reader);
  ASSERT_EQ(reader->Occupancy.at(reader->F(1).X, reader->F(1).Y), 2);
  ASSERT_TRUE(WriteSituation(*writer, "empty.bxs"));
  EXPECT_EQ(std::filesystem::file_size(folder / "empty.bxs"), 50u);
  ASSERT_TRUE(ReadSituation(*reader, "empty.bxs"));
  EXPECT_EQ(reader->FighterCount, 0);
  EXPECT_EQ(view.calls,
            (std::vector<std::string>{"DestroyCritter 1", "DestroyCritter 2",
                                      "SetBackground " + (folder / "Master.dat/Back3.bmp").string(),
                                      "SurfaceShown 3", "ZOrders"}));
  // No fighter of the previous situation is left in the grid.
  EXPECT_EQ(reader->Occupancy.at(reader->F(1).X, reader->F(1).Y), 0);
}

TEST_F(SituationFileTest, TheLegacyMovementClassReadsAsOne) {
  fillWriter(4);
  // Only the exact value 40 is translated. Its neighbour 41 and the ordinary 0 and 4 have to come
  // through unchanged.
  writer->F(1).BaseMotionAccel = 40;
  writer->F(2).BaseMotionAccel = 0;
  writer->F(3).BaseMotionAccel = 41;
  writer->F(4).BaseMotionAccel = 4;
  ASSERT_TRUE(WriteSituation(*writer, "s.bxs"));
  // The translation belongs to reading: the file still holds 40, at field offset 84 of the first
  // record.
  EXPECT_EQ(longAt(readFile(folder / "s.bxs"), 50 + 84), 40);
  ASSERT_TRUE(ReadSituation(*reader, "s.bxs"));
  EXPECT_EQ(reader->F(1).BaseMotionAccel, 1);
  EXPECT_EQ(reader->F(2).BaseMotionAccel, 0);
  EXPECT_EQ(reader->F(3).BaseMotionAccel, 41);
  EXPECT_EQ(reader->F(4).BaseMotionAccel, 4);
}

TEST_F(SituationFileTest, WritingOverALongerFileLeavesExactlyTheNewSituation) {
  fillWriter(5);
  ASSERT_TRUE(WriteSituation(*writer, "s.bxs"));
  // The second file is far shorter, 345 bytes against 1525. Overwriting in place would leave the
  // old tail behind.
  fillWriter(1);
  ASSERT_TRUE(WriteSituation(*writer, "s.bxs"));
  EXPECT_EQ(std::filesystem::file_size(folder / "s.bxs"), 50u + 295u);
  ASSERT_TRUE(ReadSituation(*reader, "s.bxs"));
  EXPECT_EQ(reader->FighterCount, 1);
  EXPECT_EQ(reader->F(1), writer->F(1));
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(SituationFileTest, BytesAfterTheLastRecordAreIgnored) {
  fillWriter(2);
  ASSERT_TRUE(WriteSituation(*writer, "s.bxs"));
  // 300 extra bytes are more than one record of 295, so a reader that worked out the count from
  // the file size would find a third fighter. The count in the header decides.
  writeFile(folder / "s.bxs", readFile(folder / "s.bxs") + std::string(300, '\x7f'));
  ASSERT_TRUE(ReadSituation(*reader, "s.bxs"));
  EXPECT_EQ(reader->FighterCount, 2);
  EXPECT_EQ(reader->F(2), writer->F(2));
}

struct DamagedCase {
  const char* name;
  std::size_t keepBytes;  // the file is cut to this length (npos: whole)
  std::size_t offset;     // a Long patched at this offset (npos: none)
  Long value;
};

// Inherits the two games and the folder from the plain fixture and adds the parameter, so each
// damaged file starts from the same setup.
class DamagedFiles : public SituationFileTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFiles, LeaveTheGameAndTheScreenAsTheyWere) {
  const DamagedCase& c = GetParam();
  fillWriter(3);
  ASSERT_TRUE(WriteSituation(*writer, "s.bxs"));
  std::string bytes = readFile(folder / "s.bxs");
  // The patch goes in before the cut, while the bytes at its offset are sure to exist.
  if (c.offset != std::string::npos) putLong(bytes, c.offset, c.value);
  if (c.keepBytes != std::string::npos) bytes.resize(c.keepBytes);
  writeFile(folder / "s.bxs", bytes);

  fillReader();
  reader->Episode = Episode::FirstContact;
  // The table was filled by hand, so the grid is rebuilt to match it before its copy is taken for
  // comparison.
  RebuildOccupancy(*reader);
  const auto before = std::make_unique<Game>();
  before->Fighters = reader->Fighters;
  const auto occupancy = reader->Occupancy;

  EXPECT_FALSE(ReadSituation(*reader, "s.bxs"));
  // Compared inside EXPECT_TRUE, so a failure does not print the whole table of fighters.
  EXPECT_TRUE(reader->Fighters == before->Fighters);
  EXPECT_EQ(reader->FighterCount, 2);
  EXPECT_EQ(reader->Surface, Surface::Glade);
  EXPECT_EQ(reader->CurrentFighter, 1);
  EXPECT_FALSE(reader->FightActive);
  // Only the fighters were copied into before. Its rules are those of a new game, which agree with
  // the all-true fill of the reader, while the file has two rules off; a partly applied header
  // would show.
  EXPECT_EQ(reader->Rules, before->Rules);
  EXPECT_EQ(reader->Occupancy.cells, occupancy.cells);
  // No call at all means the whole file is checked before the first old figure is destroyed.
  EXPECT_TRUE(view.calls.empty());
}

constexpr std::size_t npos = std::string::npos;

// Most cases sit just past a limit: 49 bytes for a header of 50, a count or a turn of 4 where the
// file has three fighters, and 934 bytes where 935 are needed. HeaderOnly still claims three
// fighters, which sets it apart from a valid empty situation. HugeCount times 295 would overflow
// 32 bits, so a size check done in that width could be fooled.
INSTANTIATE_TEST_SUITE_P(
    SituationFile, DamagedFiles,
    ::testing::Values(DamagedCase{"Empty", 0, npos, 0}, DamagedCase{"ShortHeader", 49, npos, 0},
                      DamagedCase{"VersionTwo", npos, 0, 2}, DamagedCase{"VersionFour", npos, 0, 4},
                      DamagedCase{"NegativeCount", npos, 46, -1},
                      DamagedCase{"CountAboveTheTable", npos, 46, 1001},
                      DamagedCase{"HugeCount", npos, 46, 0x7fffffff},
                      DamagedCase{"CountBeyondTheRecords", npos, 46, 4},
                      DamagedCase{"TruncatedRecord", 50 + 295 * 3 - 1, npos, 0},
                      DamagedCase{"HeaderOnly", 50, npos, 0},
                      DamagedCase{"UnknownSurface", npos, 4, 4},
                      DamagedCase{"NegativeSurface", npos, 4, -1},
                      DamagedCase{"TurnOfAFighterNotInTheFile", npos, 42, 4},
                      DamagedCase{"NegativeTurn", npos, 42, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SituationFileTest, AMissingFileIsRefused) {
  fillReader();
  EXPECT_FALSE(ReadSituation(*reader, "missing.bxs"));
  EXPECT_EQ(reader->FighterCount, 2);
  EXPECT_TRUE(view.calls.empty());
}

TEST_F(SituationFileTest, AWriteIntoAMissingFolderFails) {
  fillWriter(1);
  // Writing does not create folders on the way: not even the first missing one may appear.
  EXPECT_FALSE(WriteSituation(*writer, folder / "no/such/folder/s.bxs"));
  EXPECT_FALSE(std::filesystem::exists(folder / "no"));
}

TEST_F(SituationFileTest, AFailedWriteKeepsThePreviousFile) {
  fillWriter(1);
  ASSERT_TRUE(WriteSituation(*writer, "s.bxs"));
  const std::string previous = readFile(folder / "s.bxs");
  // One fighter takes 345 bytes and fits under the limit below; ten take 3000 and do not, so the
  // write breaks off partway.
  fillWriter(10);
  {
    // The limit lives only in this block, so it is lifted again before the files are examined.
    test::FileSizeLimit limit(1000);
    EXPECT_FALSE(WriteSituation(*writer, "s.bxs"));
  }
  EXPECT_EQ(readFile(folder / "s.bxs"), previous);
  // A single entry in the folder means the failed attempt also removed whatever it had begun to
  // write.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(SituationFileTest, RelativeNamesResolveAgainstTheGamesCurrentFolder) {
  std::filesystem::create_directories(folder / "Vesk");
  // The name is resolved against the folder held by each game, not the working directory of the
  // process, so both games have to be pointed at Vesk separately.
  writer->Files.CurrentFolder = folder / "Vesk";
  fillWriter(1);
  ASSERT_TRUE(WriteSituation(*writer, "1.bxs"));
  EXPECT_TRUE(std::filesystem::exists(folder / "Vesk/1.bxs"));
  reader->Files.CurrentFolder = folder / "Vesk";
  EXPECT_TRUE(ReadSituation(*reader, "1.bxs"));
}

}  // namespace
}  // namespace tv

/*
 * Converts a fight between the Game and the bytes of a situation file: a header, then one
 * fixed-size record for each fighter. Writing builds the whole image in memory before it replaces
 * the file. Reading checks the header and the length, decodes every record into a separate list
 * and only then changes the game and rebuilds its fighters on the screen. The bytes carry no field
 * names, so the encoder and decoder of each pair must go through the same fields in the same order
 * and width.
 */
#include "situations/SituationFile.h"

#include <vector>

#include "battle/SurfaceSelection.h"
#include "control/TurnScreen.h"
#include "core/Geometry.h"
#include "core/OutsideFile.h"
#include "files/ByteCoding.h"
#include "files/ReplaceFile.h"

namespace tv {

namespace {

// An old editor stored this movement class for the default; it means class 1.
constexpr Long LegacyMotionAccel = 40;

struct SituationHeader {
  Long version = 0;
  Long surface = 0;
  std::array<bool, RuleCount> rules{};
  bool fightActive = false;
  Long currentFighter = 0;
  Long fighterCount = 0;
};

void encodeHeader(const Game& g, std::string& out) {
  ByteWriter w(out);
  w.longValue(SituationVersion);
  w.longValue(g.Surface);
  // One boolean for each rule: another RuleCount would shift every field behind the rules, here
  // and in decodeHeader.
  for (const bool rule : g.Rules) w.boolean(rule);
  w.boolean(g.FightActive);
  w.longValue(g.CurrentFighter);
  w.longValue(g.FighterCount);
}

// The reader is given no length, so the caller must first make sure that SituationHeaderSize bytes
// are there.
SituationHeader decodeHeader(const unsigned char* data) {
  ByteReader r(data);
  SituationHeader h;
  h.version = r.longValue();
  h.surface = r.longValue();
  for (bool& rule : h.rules) rule = r.boolean();
  h.fightActive = r.boolean();
  h.currentFighter = r.longValue();
  h.fighterCount = r.longValue();
  return h;
}

// What the table and the screen can hold; anything else is refused before the game is touched.
bool isAcceptable(const SituationHeader& h) {
  // A situation without fighters passes if its current fighter is 0; with three fighters, 0 to 3
  // pass.
  return h.version == SituationVersion && h.surface >= 0 && h.surface < SurfaceKinds &&
         h.fighterCount >= 0 && h.fighterCount <= MaxFighters && h.currentFighter >= 0 &&
         h.currentFighter <= h.fighterCount;
}

// Puts a validated situation into the game and rebuilds the screen's fighters from it.
void applySituation(Game& g, const SituationHeader& h, std::vector<Fighter>& rows) {
  // Goes by the old count, so it must run before FighterCount is replaced; otherwise critters of a
  // larger previous situation would stay behind.
  for (Long i = 1; i <= g.FighterCount; ++i) g.turnScreen().DestroyCritter(i);

  g.Rules = h.rules;
  g.FightActive = h.fightActive;
  g.CurrentFighter = h.currentFighter;
  g.FighterCount = h.fighterCount;
  for (Long i = 1; i <= h.fighterCount; ++i) {
    Fighter& f = g.F(i);
    f = rows[static_cast<std::size_t>(i - 1)];
    // The stored 40 is replaced only here, on the way into the game; DecodeFighter returns it
    // unchanged.
    if (f.BaseMotionAccel == LegacyMotionAccel) f.BaseMotionAccel = 1;
  }
  // After the table is in place, so that the grid never shows fighters of the previous
  // situation, also when the new one has none.
  SelectSurface(g, h.surface);

  // Fighters off the field get a critter too, only an invisible one, so every number up to
  // FighterCount has one to destroy at the next load.
  for (Long i = 1; i <= g.FighterCount; ++i) {
    g.turnScreen().CreateCritter(i);
    g.turnScreen().SetCritterVisible(i, isTrue(g.F(i).OnField));
    g.view().UpdateCritter(i);
    RebuildOccupancy(g);
  }
  g.view().ZOrders();
}

}  // namespace

std::array<unsigned char, FighterRecordSize> EncodeFighter(const Fighter& f) {
  std::string out;
  out.reserve(FighterRecordSize);
  ByteWriter w(out);
  // The name takes its whole array, whatever its text, which keeps the fields behind it at fixed
  // offsets.
  w.bytes(f.Name.data(), f.Name.size());
  for (const Long v : {f.Sex, f.Age, f.Dress, f.BaseHits, f.BaseVelocity, f.BaseIntuition,
                       f.BaseAttack, f.BaseShield, f.BaseKick, f.BaseDefence, f.BaseCritical,
                       f.BaseNeatness, f.DangerDamage, f.BaseMotionAccel}) {
    w.longValue(v);
  }
  w.integer(f.OnField);
  w.integer(f.Human);
  w.integer(f.TeamA);
  for (const Byte v : {f.BaseAttackLeg, f.AgeYears, f.Height, f.Weight, f.Enraged}) w.byte(v);
  for (const Byte v : f.Reserve) w.byte(v);
  for (const Byte v : f.Items) w.byte(v);
  for (const Boolean v : f.Flags) w.integer(v);
  for (const Long v : {f.X, f.Y, f.Direction, f.Status}) w.longValue(v);
  for (const double v : {f.Hits, f.Velocity, f.Intuition, f.Attack, f.Shield, f.Kick, f.Defence,
                         f.Critical, f.Fitness, f.ArmFactor}) {
    w.doubleValue(v);
  }
  w.longValue(f.BlowType);
  w.longValue(f.BlowSpeed);
  w.integer(f.AimInjure);
  for (const Long v : {f.ActionPoints, f.SelfExam, f.SavedPoints, f.PointDebt}) w.longValue(v);
  w.integer(f.PunchSeen);
  // This flag comes before the palm's on both sides; swapping them in one function alone would
  // exchange the two without any error.
  w.integer(f.PushKickSeen);
  w.integer(f.PalmSeen);
  w.longValue(f.PainCount);
  w.integer(f.RuleBreaker);

  // The fields written above must not exceed FighterRecordSize, or the copy would run past the
  // array; if they came to less, the rest would stay zero.
  std::array<unsigned char, FighterRecordSize> record{};
  std::copy(out.begin(), out.end(), record.begin());
  return record;
}

Fighter DecodeFighter(const unsigned char* record) {
  ByteReader r(record);
  Fighter f;
  r.bytes(f.Name.data(), f.Name.size());
  // Lists addresses, not values, so that the loop fills the fields of f themselves.
  for (Long* v : {&f.Sex, &f.Age, &f.Dress, &f.BaseHits, &f.BaseVelocity, &f.BaseIntuition,
                  &f.BaseAttack, &f.BaseShield, &f.BaseKick, &f.BaseDefence, &f.BaseCritical,
                  &f.BaseNeatness, &f.DangerDamage, &f.BaseMotionAccel}) {
    *v = r.longValue();
  }
  f.OnField = r.integer();
  f.Human = r.integer();
  f.TeamA = r.integer();
  for (Byte* v : {&f.BaseAttackLeg, &f.AgeYears, &f.Height, &f.Weight, &f.Enraged}) *v = r.byte();
  for (Byte& v : f.Reserve) v = r.byte();
  for (Byte& v : f.Items) v = r.byte();
  for (Boolean& v : f.Flags) v = r.integer();
  for (Long* v : {&f.X, &f.Y, &f.Direction, &f.Status}) *v = r.longValue();
  for (double* v : {&f.Hits, &f.Velocity, &f.Intuition, &f.Attack, &f.Shield, &f.Kick, &f.Defence,
                    &f.Critical, &f.Fitness, &f.ArmFactor}) {
    *v = r.doubleValue();
  }
  f.BlowType = r.longValue();
  f.BlowSpeed = r.longValue();
  f.AimInjure = r.integer();
  for (Long* v : {&f.ActionPoints, &f.SelfExam, &f.SavedPoints, &f.PointDebt}) *v = r.longValue();
  f.PunchSeen = r.integer();
  f.PushKickSeen = r.integer();
  f.PalmSeen = r.integer();
  f.PainCount = r.longValue();
  f.RuleBreaker = r.integer();
  return f;
}

bool WriteSituation(Game& g, const std::filesystem::path& path) {
  // Checked before the size is computed: a count of -1 would turn into a huge unsigned number in
  // the reserve below.
  if (g.FighterCount < 0 || g.FighterCount > MaxFighters) return false;
  std::string bytes;
  bytes.reserve(SituationHeaderSize + FighterRecordSize * static_cast<std::size_t>(g.FighterCount));
  encodeHeader(g, bytes);
  for (Long i = 1; i <= g.FighterCount; ++i) {
    const auto record = EncodeFighter(g.F(i));
    bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
  }
  return writeFileReplacing(g.Files.resolve(path), bytes);
}

// A false result with a refusal of None means that the bytes were read but not accepted; the load
// command relies on this to choose its message. The refusal pointer may be null.
bool ReadSituation(Game& g, const std::filesystem::path& path, FileRefusal* refusal) {
  const FileBytes file = ReadOutsideFileStart(g.Files.resolveForReading(path), LargestSituation);
  if (refusal) *refusal = file.refusal;
  if (!file || file.bytes.size() < SituationHeaderSize) return false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(file.bytes.data());

  const SituationHeader header = decodeHeader(bytes);
  if (!isAcceptable(header)) return false;

  // Every record is read before anything changes: a truncated file is refused as a whole.
  // Bytes after the last record are left over from longer files written in place and ignored.
  const std::size_t records = static_cast<std::size_t>(header.fighterCount);
  // A count of 2 needs the header and two whole records, and one byte less is refused; a count of
  // 0 needs the header alone.
  if (file.bytes.size() < SituationHeaderSize + FighterRecordSize * records) return false;
  std::vector<Fighter> rows;
  rows.reserve(records);
  for (std::size_t i = 0; i < records; ++i) {
    rows.push_back(DecodeFighter(bytes + SituationHeaderSize + FighterRecordSize * i));
  }
  applySituation(g, header, rows);
  return true;
}

}  // namespace tv

#pragma once
// One participant of a fight. The fields, their order and their widths are those of the
// situation file record, so nothing may be added, removed or reordered here.
#include <array>
#include <string>
#include <string_view>

#include "core/Codes.h"
#include "core/Numbers.h"
#include "core/Types.h"

namespace tv {

inline constexpr int NameLength = 32;
inline constexpr int FirstItemIndex = 17;
inline constexpr int BleedingFlag = 14;
inline constexpr int StoneUsedFlag = 15;
inline constexpr int SandInEyesFlag = 16;
inline constexpr int KnifeItem = 32;

struct Fighter {
  std::array<char, NameLength> Name{};  // Windows-1251 bytes, space padded
  Long Sex = 0;
  Long Age = 0;
  Long Dress = 0;
  Long BaseHits = 0;
  Long BaseVelocity = 0;
  Long BaseIntuition = 0;
  Long BaseAttack = 0;
  Long BaseShield = 0;
  Long BaseKick = 0;
  Long BaseDefence = 0;
  Long BaseCritical = 0;
  Long BaseNeatness = 0;
  Long DangerDamage = 0;
  Long BaseMotionAccel = 0;
  Boolean OnField = False;
  Boolean Human = False;
  Boolean TeamA = False;
  Byte BaseAttackLeg = 0;
  Byte AgeYears = 0;
  Byte Height = 0;
  Byte Weight = 0;
  Byte Enraged = 0;
  std::array<Byte, 12> Reserve{};
  std::array<Byte, 16> Items{};     // indexes 17..32; see item()
  std::array<Boolean, 17> Flags{};  // indexes 0..16
  Long X = 0;
  Long Y = 0;
  Long Direction = Direction::Right;
  Long Status = Status::Fighting;
  double Hits = 0;
  double Velocity = 0;
  double Intuition = 0;
  double Attack = 0;
  double Shield = 0;
  double Kick = 0;
  double Defence = 0;
  double Critical = 0;
  double Fitness = 0;
  double ArmFactor = 0;
  Long BlowType = 0;  // BlowTypeCode
  Long BlowSpeed = 0;
  Boolean AimInjure = False;
  Long ActionPoints = 0;
  Long SelfExam = 0;
  Long SavedPoints = 0;
  Long PointDebt = 0;
  Integer PunchSeen = 0;
  Integer PushKickSeen = 0;
  Integer PalmSeen = 0;
  Long PainCount = 0;
  Integer RuleBreaker = 0;

  Byte& item(int index) { return Items[index - FirstItemIndex]; }
  Byte item(int index) const { return Items[index - FirstItemIndex]; }

  // The few items and flags the game uses, under their own names.
  Byte& HasKnife() { return item(KnifeItem); }
  Byte HasKnife() const { return item(KnifeItem); }
  Boolean& Bleeding() { return Flags[BleedingFlag]; }
  bool Bleeding() const { return isTrue(Flags[BleedingFlag]); }
  Boolean& StoneUsed() { return Flags[StoneUsedFlag]; }
  bool StoneUsed() const { return isTrue(Flags[StoneUsedFlag]); }
  Boolean& SandInEyes() { return Flags[SandInEyesFlag]; }
  bool SandInEyes() const { return isTrue(Flags[SandInEyesFlag]); }

  // The name as UTF-8 text, all 32 characters (padding included).
  std::string nameUtf8() const;
  // The stored name (Windows-1251 bytes) without its leading and trailing spaces.
  std::string_view trimmedName() const;
  // Stores a UTF-8 name as Windows-1251: cut to 32 characters or padded with spaces.
  void setNameUtf8(std::string_view utf8);

  bool operator==(const Fighter&) const = default;
};

// Fighter class of the balance table and the blow animation: 1 child, 2 woman, 3 man. A Sex a
// file brings outside 0 and 1 gives a class outside 1..3, which no table holds.
inline Long FighterClass(const Fighter& f) {
  return f.Age == 0 ? 1 : holdInLong(3 - std::int64_t{f.Sex});
}

// The down threshold: a fighter whose Fitness is at or below it is down.
inline double DownThreshold(const Fighter& f) {
  return 1.0 - f.DangerDamage / 100.0;
}
inline bool IsDown(const Fighter& f) {
  return f.Fitness <= DownThreshold(f);
}

// BaseHits as a divisor. A file may bring a fighter with no endurance at all; it is treated as
// endurance 1 wherever the rules divide by it, so no division by zero or NaN can arise.
inline Long HitsDivisor(const Fighter& f) {
  return f.BaseHits > 0 ? f.BaseHits : 1;
}

}  // namespace tv

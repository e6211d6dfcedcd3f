// Whole blows with every roll pinned: each case sets the fighters up, scripts the exact draws of
// the resolution (the test fails on one draw too many or too few) and compares the complete
// protocol and the sounds. Together the cases walk every branch of the strike resolution, the
// after-effects and the knockdown step:
//   misses (plain, defended for sure, stone, trip, sand), partial and clean hits, harmless blows,
//   attack noticed from behind, surprise, lesson-teaching damping, organs and bleeding, pain and
//   a child's tears, the swinging fist's point back, the blow between the legs, slabs and grass,
//   bleeding, sand in the eyes, the knife dropped, taken, snatched and falling, self-injury of
//   each blow, the knockdown lines of every fitness band, belongings taken, fighter 12, the
//   friend of episode 3 and its pocket stones, and the disqualification with its cloud.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/EpisodeTables.h"
#include "fight/BlowCatalogue.h"
#include "fight/PerformBlow.h"
#include "support/FightFixture.h"

namespace tv {
namespace {

using test::FightStage;
using test::NewFighter;

// The pair of numbers handed to PerformBlow. The stage numbers fighters from 1 in the order they
// are added, so the defaults fit a setup that adds the striker first and the struck one second;
// any other order must return its own pair, as {3, 2} and {1, 12} do below.
struct Duel {
  Long attacker = 1;
  Long target = 2;
};

// One row of the table. The setup builds the stage and names the duel, the rolls are then fed to
// the blow, and lines and sounds are compared whole, so an extra, missing or reordered entry fails
// the case.
struct StrikeCase {
  // For the reader of the table; the generated test name carries the index instead, because a
  // gtest name may not hold spaces and punctuation.
  const char* what;
  std::function<Duel(FightStage&)> setup;
  // The draws in the order the blow asks for them. Their number depends on the branch: a harmless
  // partial fist takes four and a clean one five. Reordering the draws inside the resolution
  // breaks these rows even when the odds stay the same.
  std::vector<double> rolls;
  // Matched character for character, so the leading spaces of a continued line count, and so does
  // a trailing one. Damage appears here rounded to one decimal.
  std::vector<std::string> lines;
  // Paths relative to the stage's folder, in playing order; the view's own call record holds the
  // full path.
  std::vector<std::string> sounds;
  // For what the protocol does not tell: debts, directions, flags and the result of the fight. It
  // may stay null, as the test asks before calling it.
  std::function<void(FightStage&, const Duel&)> check = nullptr;
};

// Иван (team Б) at (0, 0) facing right, Пётр (team А) on the next cell facing him.
Duel standard(FightStage& s) {
  // Neighbours in a row are two apart in x, so x = 2 is the next cell and x = 6 the third one.
  // Directions run from 0 to 5, with 0 to the right and 3 opposite it.
  s.add({.name = "Иван", .x = 0, .y = 0, .direction = 0});
  s.add({.name = "Пётр", .x = 2, .y = 0, .direction = 3, .teamA = true});
  return {};
}

// The surface decides what a SurfaceAction turns into: 0 throws sand, 1 trips on the grass, 2
// throws a stone from the slabs. It also picks the words and sounds of a fall.
Duel withSurface(FightStage& s, Long surface) {
  s.g().Surface = surface;
  return standard(s);
}

// The name changes together with the sex because the protocol inflects verbs and pronouns by sex,
// and a man's name would make the expected lines read wrongly. The other values stay as add left
// them.
void becomeWoman(FightStage& s, Long n, const char* name) {
  s.F(n).Sex = 1;
  s.F(n).setNameUtf8(name);
}

// Sex is left alone, so a man turned into a child is heard with the sounds of the boy folder.
void becomeChild(FightStage& s, Long n, const char* name) {
  s.F(n).Age = 0;
  s.F(n).Dress = 0;
  s.F(n).setNameUtf8(name);
}

// The table uses three speeds: 0 for the lightning blow, 2 for the ordinary one and 4 for the
// swinging one.
void select(FightStage& s, Long n, Long type, Long speed = 2) {
  s.F(n).BlowType = type;
  s.F(n).BlowSpeed = speed;
}

// Sets the full endurance and what is left of it, which together place the target in a knockdown
// band. With 4 and 3, a blow of 3 points leaves exactly 0 hits; with 4 and 1 it leaves -2.
void endurance(FightStage& s, Long n, Long baseHits, double hits) {
  s.F(n).BaseHits = baseHits;
  s.setHits(n, hits);
}

// The worked numbers of a blow are given to seven digits.
constexpr double SevenDigits = 1e-6;

// These strings and cleanFist must stay above the table: globals of one source file are
// initialised in the order they are written, and the table copies them while it is built. The kick
// sound also goes with fists and palms.
const std::string kick = "Sounds/misc/Kick.wav";
const std::string knife = "Sounds/misc/Knife.wav";
const std::string slab = "Sounds/stone/02.wav";

// The knockdown bands: a clean harmless-looking fist (raw 6, nothing absorbed, severity 0, so 3
// points of damage) on a target prepared to end in the band.
const std::vector<double> cleanFist = {0, 0, 0.5, 0.5, 0};

// For a palm, push, kick or lightning fist the first draw settles surprise: 0.5 catches the target
// unawares, while 0.1 does not unless his perception is 0. An ordinary fist has no such draw. In a
// clean fist the fifth draw is the severity, so 0 keeps the damage at its lowest.
const std::vector<StrikeCase> cases = {
    {"clean fist",
     standard,
     cleanFist,
     {"Иван успешно ударил противника:", "   это Пётр", "   попадание в незащищённое место",
      "   последствия: 3.0"},
     {kick},
     [](FightStage& s, const Duel&) {
       // He starts with 22 hits, and half of the raw 6 gives 22 - 3 = 19 without a rounding
       // remainder, so the exact comparison holds.
       EXPECT_DOUBLE_EQ(s.F(2).Hits, 19);
       EXPECT_EQ(s.F(2).PointDebt, 0);  // round(0.3 x 3 x 8) = 7, less than BaseHits
       // A fighter of the stage starts with 20 points, so an ordinary fist costs 3.
       EXPECT_EQ(s.F(1).ActionPoints, 17);
     }},
    {"harmless partial fist",
     standard,
     {0, 0.5, 0.9, 0.1},
     {"Иван ударил противника:", "   это Пётр", "   удар безвреден"},
     {kick}},
    {"plain miss", standard, {0, 0, 0, 0.5}, {"Иван промахнулся"}, {}},
    {"attack from behind noticed",
     [](FightStage& s) {
       standard(s);
       // Facing right, away from Иван on his left, he has his back to the blow. This adds draws in
       // front of those of a plain miss.
       s.F(2).Direction = 0;
       return Duel{};
     },
     {0.1, 0, 0, 0, 0, 0.5},
     {"Пётр обнаружил атаку со спины...", "Иван промахнулся"},
     {},
     [](FightStage& s, const Duel&) {
       // Noticing turns him one step of the six, from 0 to 1, and not all the way round to 3,
       // where Иван stands.
       EXPECT_EQ(s.F(2).Direction, 1);
       // The turn has to reach the screen, and once is enough.
       EXPECT_EQ(s.view.callsStartingWith("UpdateCritter 2").size(), 1u);
     }},
    {"kick defended for sure on the glade",
     [](FightStage& s) {
       withSurface(s, 1);
       select(s, 1, KickBlow);
       // So many saved points make the defence certain. The draws after the first are 0, and a
       // closing 0 hits even at a chance of 0 in a later case, yet this kick still misses.
       s.F(2).SavedPoints = 40;
       return Duel{};
     },
     {0.1, 0, 0, 0, 0},
     {"Иван промахнулся ногой:", "   Пётр смог защититься наверняка"},
     {},
     [](FightStage& s, const Duel&) {
       // The miss is paid for by the kicker, who owes 3 points.
       EXPECT_EQ(s.F(1).PointDebt, 3);
       // Pushes and kicks share one flag, and it is set although the kick never landed: having
       // seen the attempt is enough.
       EXPECT_TRUE(isTrue(s.F(2).PushKickSeen));
     }},
    {"surprising push that teaches a lesson",
     [](FightStage& s) {
       standard(s);
       // He has seen neither a push nor a kick yet, so the first draw of 0.5 takes him by
       // surprise.
       select(s, 1, Push);
       return Duel{};
     },
     {0.5, 0.5, 0, 0.5, 0.5, 0.9, 0.7},
     {"Иван успешно толкнул противника:", "   это Пётр", "   он не ожидал такого толчка",
      "   попадание в незащищённое место", "   у него перехватило дыхание", "   последствия: 7.9",
      "   он чуть не упал"},
     {"Sounds/man/Breath.wav", "Sounds/man/Balance.wav"},
     [](FightStage& s, const Duel&) {
       // The stumble turns him one step, from 3 to 4, and costs him 3 points of debt.
       EXPECT_EQ(s.F(2).Direction, 4);
       EXPECT_EQ(s.F(2).PointDebt, 3);
     }},
    {"swinging fist fells a child on the slabs",
     [](FightStage& s) {
       withSurface(s, 2);
       // Speed 4 doubles the damage of the clean fist, from 3.0 to 6.0, with the severity draw
       // still 0. The fall onto the slabs then adds 5.3 of its own, with its own sound.
       select(s, 1, Punch, 4);
       becomeChild(s, 2, "Петя");
       return Duel{};
     },
     {0, 0, 0.5, 0.5, 0, 0, 0.5},
     {"Иван успешно ударил противника:", "   это Петя", "   размашистый удар",
      "   попадание в незащищённое место", "   последствия: 6.0", "   он упал на плиты",
      "   ударился при падении", "   последствия: 5.3"},
     {kick, slab, "Sounds/boy/Balance.wav"},
     [](FightStage& s, const Duel&) {
       // The swinging fist costs 8 of the 20 points and gives one back, which leaves 13.
       EXPECT_EQ(s.F(1).ActionPoints, 20 - 8 + 1);
       EXPECT_EQ(s.F(2).Direction, 2);
       EXPECT_EQ(s.F(2).PointDebt, 4);
       // Falling is not the same as being out of the fight. About 22 - 6.0 - 5.3 = 10.7 hits
       // remain, so he keeps fighting with a debt of 4 points.
       EXPECT_EQ(s.F(2).Status, Status::Fighting);
     }},
    {"lightning fist: organs, pain and a child's tears",
     [](FightStage& s) {
       standard(s);
       select(s, 1, Punch, 0);
       s.F(1).AimInjure = True;
       becomeChild(s, 2, "Петя");
       // Six points out of 9 hits hurt badly enough for the pain and tears lines. In the swinging
       // case above the same 6.0 points strike a child with 22 hits and bring neither.
       endurance(s, 2, 9, 9);
       return Duel{};
     },
     {0.5, 0.5, 0, 0.5, 0.5, 0.83},
     {"Иван успешно ударил противника:", "   это Петя", "   он не ожидал такого удара",
      "   удар в важные органы", "    в незащищённом месте", "   ему очень больно",
      "   у него на глазах выступили слёзы", "   последствия: 6.0"},
     {kick, "Sounds/boy/Pain.wav"},
     [](FightStage& s, const Duel&) {
       // The lightning fist counts as seen from now on, and the pain is counted once.
       EXPECT_TRUE(isTrue(s.F(2).PunchSeen));
       EXPECT_EQ(s.F(2).PainCount, 1);
       EXPECT_EQ(s.F(2).PointDebt, 1);
     }},
    {"knife into the critical organs",
     [](FightStage& s) {
       standard(s);
       // A palm blow by a fighter holding a knife is struck with the knife, which changes the
       // wording, the sound and the damage.
       select(s, 1, Palm);
       s.giveKnife(1);
       // The blow does 36.0 points, more than the usual 22 hits. With 50 he keeps about 14 and
       // stays up, so no knockdown lines mix into the protocol.
       endurance(s, 2, 50, 50);
       return Duel{};
     },
     {0.5, 0, 0, 0.5, 0.5, 0.9},
     {"Иван успешно ударил противника:", "   это Пётр", "   в ход пошёл нож",
      "   он не ожидал такого удара", "   проникающий в критические органы",
      "    в незащищённом месте", "   ему очень больно", "   последствия: 36.0"},
     {knife, "Sounds/man/Breath.wav", "Sounds/man/Pain.wav"},
     [](FightStage& s, const Duel&) {
       // The wound goes on bleeding after the blow, and the palm flag is set although a knife did
       // the work. Using the knife does not in itself mark him as a rule breaker here.
       EXPECT_TRUE(s.F(2).Bleeding());
       EXPECT_TRUE(isTrue(s.F(2).PalmSeen));
       EXPECT_FALSE(isTrue(s.F(1).RuleBreaker));
     }},
    {"kick on a bleeding man pulls a muscle",
     [](FightStage& s) {
       standard(s);
       select(s, 1, KickBlow);
       // Low neatness together with the draw of 0.95 makes the striker hurt himself. The later
       // cases of fist, palm, push and knife use the same pair of values.
       s.F(1).BaseNeatness = 5;
       // Bleeding from before the blow, so the kick brings an extra loss with a line of its own.
       s.F(2).Bleeding() = True;
       return Duel{};
     },
     {0.1, 0, 0.95, 0.5, 0.5, 0, 0.6, 0.1},
     {"Иван успешно ударил противника:", "   это Пётр", "   удар нанесён ногой",
      "   последствия: 3.5", "   он чуть не упал", "   кровотечение: 0.3", "Иван потянул мышцу"},
     {kick, "Sounds/man/Balance.wav"},
     [](FightStage& s, const Duel&) {
       // The pulled muscle costs the kicker 0.1676158 of its arm factor; the kicked man
       // loses 3.5112258 to the blow and 0.28875 to the bleeding of his 22 hits.
       EXPECT_NEAR(s.F(1).ArmFactor, 0.8323842, SevenDigits);
       // 22 - 3.5112258 - 0.28875 = 18.2000242. The protocol shows these losses as 3.5 and 0.3, so
       // an error in the later digits would be visible only here.
       EXPECT_NEAR(s.F(2).Hits, 18.2000242, SevenDigits);
     }},
    {"partial trip",
     [](FightStage& s) {
       withSurface(s, 1);
       select(s, 1, SurfaceAction);
       return Duel{};
     },
     {0.5, 0, 0, 0.9, 0.1, 0.5, 0},
     {"Иван подсёк противника:", "   он поскользнулся", "   это Пётр",
      "   попадание в незащищённое место", "   последствия незначительны"},
     {},
     [](FightStage& s, const Duel&) {
       // A partial trip costs 3 points of debt but leaves him facing the same way; the clean one
       // in the next case costs 8 and turns the target from 3 to 5.
       EXPECT_EQ(s.F(2).PointDebt, 3);
       EXPECT_EQ(s.F(2).Direction, 3);
     }},
    {"clean trip rolls a woman over the grass",
     [](FightStage& s) {
       withSurface(s, 1);
       select(s, 1, SurfaceAction);
       // A woman as target checks the feminine form of the rolling line, which takes the place of
       // the slipping line of the partial trip.
       becomeWoman(s, 2, "Мария");
       return Duel{};
     },
     {0.5, 0, 0, 0.5, 0.5, 0.9, 0},
     {"Иван успешно подсёк противника:", "   она покатилась по траве", "   это Мария",
      "   попадание в незащищённое место", "   последствия: 0.5"},
     {},
     [](FightStage& s, const Duel&) {
       EXPECT_EQ(s.F(2).PointDebt, 8);
       EXPECT_EQ(s.F(2).Direction, 5);
     }},
    {"missed trip",
     [](FightStage& s) {
       withSurface(s, 1);
       select(s, 1, SurfaceAction);
       return Duel{};
     },
     {0.5, 0, 0, 0, 0.9},
     {"Иван не смог подсечь", "   противника: Пётр"},
     {}},
    {"sand in a man's eyes",
     [](FightStage& s) {
       withSurface(s, 0);
       select(s, 1, SurfaceAction);
       // A woman throws so that the feminine verb is checked; the man as target keeps the
       // masculine wording of the last line.
       becomeWoman(s, 1, "Анна");
       return Duel{};
     },
     {0.5, 0, 0, 0.5, 0.5, 0},
     {"Анна попала песком в глаза:", "   это Пётр", "   попадание в незащищённое место",
      "   последствия: 0.5", "   теперь ему надо протереть глаза"},
     {},
     [](FightStage& s, const Duel&) { EXPECT_TRUE(s.F(2).SandInEyes()); }},
    {"sand in a woman's eyes",
     [](FightStage& s) {
       withSurface(s, 0);
       select(s, 1, SurfaceAction);
       // The closing line for a woman has a different word order from the man's, not just another
       // pronoun. Both are compared literally, so they must not be merged into one pattern.
       becomeWoman(s, 2, "Мария");
       return Duel{};
     },
     {0.5, 0, 0, 0.5, 0.5, 0},
     {"Иван попал песком в глаза:", "   это Мария", "   попадание в незащищённое место",
      "   последствия: 0.5", "   ей надо теперь протереть глаза"},
     {}},
    {"sand thrown but not in the eyes",
     [](FightStage& s) {
       withSurface(s, 0);
       select(s, 1, SurfaceAction);
       // The partial hit: the target is struck but his eyes stay clear, and the protocol gives
       // neither damage nor place.
       becomeWoman(s, 1, "Анна");
       return Duel{};
     },
     {0.1, 0, 0.5, 0.5, 0.5},
     {"Анна кинула песком в противника:", "   это Пётр"},
     {},
     [](FightStage& s, const Duel&) { EXPECT_FALSE(s.F(2).SandInEyes()); }},
    {"sand misses",
     [](FightStage& s) {
       withSurface(s, 0);
       select(s, 1, SurfaceAction);
       becomeWoman(s, 1, "Анна");
       return Duel{};
     },
     {0.1, 0, 0, 0, 0.9},
     {"Анна промахнулась"},
     {}},
    {"a stone never hits an unsurprised target",
     [](FightStage& s) {
       withSurface(s, 2);
       select(s, 1, SurfaceAction);
       // Two cells lie between them, so this is a real throw. The first draw of 0.1 means he sees
       // it coming, and then even a closing 0 misses; the stones that hit below begin with 0.5.
       // The stone is spent all the same.
       s.F(2).X = 6;
       return Duel{};
     },
     {0.1, 0, 0, 0, 0},
     {"Иван не попал камнем", "   в противника: Пётр"},
     {"Sounds/stone/04.wav"},
     [](FightStage& s, const Duel&) { EXPECT_TRUE(s.F(1).StoneUsed()); }},
    {"a stone caught: хороший подарочек",
     [](FightStage& s) {
       withSurface(s, 2);
       select(s, 1, SurfaceAction);
       s.F(2).X = 6;
       // StoneUsed set means that a fighter has no stone at hand. Being hit clears it for the
       // target, while the thrower's flag becomes set: the stone has changed owners, which is the
       // gift the protocol speaks of.
       s.F(2).StoneUsed() = True;
       return Duel{};
     },
     {0.5, 0, 0, 0.5, 0.5, 0.1, 0},
     {"Иван попал камнем:", "   хороший подарочек", "   это Пётр",
      "   попадание в незащищённое место", "   последствия: 4.0"},
     {slab},
     [](FightStage& s, const Duel&) {
       EXPECT_TRUE(s.F(1).StoneUsed());
       EXPECT_FALSE(s.F(2).StoneUsed());
     }},
    {"a stone knocks the knife to the ground",
     [](FightStage& s) {
       withSurface(s, 2);
       select(s, 1, SurfaceAction);
       s.giveKnife(2);
       // The debt makes him shaken, which opens the extra last draw for the knife; 0.1 makes him
       // lose it.
       s.F(2).PointDebt = 2;
       return Duel{};
     },
     {0.5, 0, 0, 0.5, 0.5, 0.9, 0, 0.1},
     {"Иван попал камнем:", "   это Пётр", "   попадание в незащищённое место",
      "   последствия: 4.0", "   его нож упал на плиты"},
     {slab},
     [](FightStage& s, const Duel&) {
       // A stone strikes from a distance, so the knife falls to the ground and ends up with
       // neither of them, unlike in the two cases of taking it by hand.
       EXPECT_EQ(s.F(1).HasKnife(), 0);
       EXPECT_EQ(s.F(2).HasKnife(), 0);
     }},
    {"knife taken from a shaken fighter",
     [](FightStage& s) {
       standard(s);
       s.giveKnife(2);
       // The first four draws repeat the harmless partial fist. The debt of 3 adds a fifth, and
       // its 0 hands the knife over although the blow did no damage.
       s.F(2).PointDebt = 3;
       return Duel{};
     },
     {0, 0.5, 0.9, 0.1, 0},
     {"Иван ударил противника:", "   это Пётр", "   удар безвреден", "Иван смог забрать нож"},
     {kick},
     [](FightStage& s, const Duel&) {
       EXPECT_EQ(s.F(1).HasKnife(), 1);
       EXPECT_EQ(s.F(2).HasKnife(), 0);
     }},
    {"knife snatched from a stunned fighter",
     [](FightStage& s) {
       standard(s);
       becomeWoman(s, 1, "Анна");
       s.giveKnife(2);
       // There is no debt beforehand, so the blow itself must stun him. By the sum in the first
       // case, 5.3 points give round(0.3 x 5.3 x 8) = 13, which reaches the lowered BaseHits of
       // 10, and the snatching draw follows.
       endurance(s, 2, 10, 10);
       return Duel{};
     },
     {0, 0, 0.5, 0.5, 0.4, 0.5},
     {"Анна успешно ударила противника:", "   это Пётр", "   попадание в незащищённое место",
      "   последствия: 5.3", "Анна смогла схватить нож,", "   пока противник приходил в себя"},
     {kick},
     [](FightStage& s, const Duel&) {
       EXPECT_EQ(s.F(1).HasKnife(), 1);
       EXPECT_EQ(s.F(2).HasKnife(), 0);
     }},
    {"between the legs",
     [](FightStage& s) {
       standard(s);
       becomeWoman(s, 1, "Анна");
       select(s, 1, KickBlow);
       // Aiming to injure with a kick at a man brings the special line. The 24.2 points exceed his
       // 22 hits, so this one blow also runs through the fall, the knockdown and the loss of
       // consciousness.
       s.F(1).AimInjure = True;
       return Duel{};
     },
     {0.5, 0, 0.5, 0.5, 0.5},
     {"Анна успешно ударила противника:", "   это Пётр", "   удар нанесён ногой",
      "   между ног по я... ", "   он не ожидал такого удара", "   удар в критические органы",
      "    в незащищённом месте", "   ему очень больно", "   последствия: 24.2",
      "   он упал на пол", "Пётр больше не в состоянии", "   продолжать этот бой",
      "Пётр потерял сознание"},
     {kick, "Sounds/man/Pain.wav"},
     [](FightStage& s, const Duel&) {
       EXPECT_EQ(s.F(2).Status, Status::Lying);
       EXPECT_EQ(s.g().FightResult, FightResult::Victory);  // the last of team А is down
     }},
    {"fist breaks the own knuckles",
     [](FightStage& s) {
       standard(s);
       // The well-met fist does 1.0 point instead of 3.0, the line about the unprotected place is
       // gone, and the striker's own injury closes the protocol.
       s.F(1).BaseNeatness = 5;
       return Duel{};
     },
     {0, 0.95, 0.5, 0.5, 0},
     {"Иван успешно ударил противника:", "   это Пётр", "   последствия: 1.0",
      "Иван разбил себе кулак"},
     {kick}},
    {"palm hurts a woman's fingers",
     [](FightStage& s) {
       standard(s);
       becomeWoman(s, 1, "Анна");
       select(s, 1, Palm);
       s.F(1).BaseNeatness = 5;
       // The striker's own endurance is lowered here, not the target's.
       s.F(1).BaseHits = 10;
       return Duel{};
     },
     {0.1, 0, 0.95, 0.5, 0.5, 0},
     {"Анна успешно ударила противника:", "   это Пётр", "   удар ладонью", "   последствия: 2.2",
      "Анна повредила себе пальцы"},
     {kick}},
    {"push sprains the wrist",
     [](FightStage& s) {
       standard(s);
       select(s, 1, Push);
       // This push does no damage, so the protocol goes from the lost balance straight to the
       // wrist with no line of consequences.
       s.F(1).BaseNeatness = 5;
       return Duel{};
     },
     {0.1, 0.9, 0.95, 0.5, 0.5},
     {"Иван успешно толкнул противника:", "   это Пётр", "   он потерял равновесие",
      "Иван вывихнул себе кисть"},
     {"Sounds/man/Balance.wav"}},
    {"knife cuts the own hand",
     [](FightStage& s) {
       standard(s);
       select(s, 1, Palm);
       s.giveKnife(1);
       s.F(1).BaseNeatness = 5;
       s.F(1).BaseHits = 10;
       return Duel{};
     },
     {0.1, 0, 0.95, 0.5, 0.5, 0},
     {"Иван успешно ударил противника:", "   это Пётр", "   в ход пошёл нож", "   последствия: 6.5",
      "Иван порезал себе руку"},
     {knife}},
    {"slides on the grass from a steady stance",
     [](FightStage& s) { return withSurface(s, 1); },
     {0, 0, 0.5, 0.5, 0, 0.9},
     {"Иван успешно ударил противника:", "   это Пётр", "   попадание в незащищённое место",
      "   последствия: 3.0", "   он поскользнулся"},
     {kick, "Sounds/man/Balance.wav"},
     [](FightStage& s, const Duel&) { EXPECT_EQ(s.F(2).PointDebt, 1); }},
    {"slippery grass makes a stumble worse",
     [](FightStage& s) {
       withSurface(s, 1);
       select(s, 1, Push);
       // With no perception even the first draw of 0.1 surprises him, though it would not surprise
       // him otherwise.
       s.F(2).AimInjure = True;  // perception 0
       return Duel{};
     },
     {0.1, 0, 0.5, 0.5, 0.5, 0.9, 0},
     {"Иван успешно толкнул противника:", "   это Пётр", "   он не ожидал такого толчка",
      "   скользкая трава...", "   он чуть не упал"},
     {"Sounds/man/Balance.wav"},
     [](FightStage& s, const Duel&) {
       // He ends one step round the other way from the surprised man of the earlier push case: 3
       // to 2 instead of 3 to 4.
       EXPECT_EQ(s.F(2).Direction, 2);
       EXPECT_EQ(s.F(2).PointDebt, 3);
     }},
    {"down above half fitness: lies down of its own will",
     [](FightStage& s) {
       standard(s);
       s.F(2).DangerDamage = 30;
       // The fist leaves 15 - 3 = 12 of his usual 22 hits, so he could still fight. The raised
       // DangerDamage is what sets this case apart from the exhausted ones below.
       s.setHits(2, 15);
       return Duel{};
     },
     cleanFist,
     {"Иван успешно ударил противника:", "   это Пётр", "   попадание в незащищённое место",
      "   последствия: 3.0", "Чтобы избежать дальнейших побоев,", "   Пётр решил полежать на полу"},
     {kick}},
    {"down at low fitness: can go on no longer",
     [](FightStage& s) {
       standard(s);
       becomeWoman(s, 2, "Мария");
       // The same 3 points now leave 5 hits of 22, which ends her fight without loss of
       // consciousness.
       s.setHits(2, 8);
       return Duel{};
     },
     cleanFist,
     {"Иван успешно ударил противника:", "   это Мария", "   попадание в незащищённое место",
      "   последствия: 3.0", "Мария больше не в состоянии", "   продолжать этот бой"},
     {kick}},
    {"fitness 0: a woman facing right loses consciousness and turns",
     [](FightStage& s) {
       // The places are mirrored so that the target faces right. The striker is still added first,
       // which keeps the numbers 1 and 2.
       s.add({.name = "Иван", .x = 2, .y = 0, .direction = 3});
       s.add({.name = "Мария", .sex = 1, .x = 0, .y = 0, .direction = 0, .teamA = true});
       endurance(s, 2, 4, 3);
       return Duel{};
     },
     cleanFist,
     {"Иван успешно ударил противника:", "   это Мария", "   попадание в незащищённое место",
      "   ей очень больно", "   последствия: 3.0", "Мария больше не в состоянии",
      "   продолжать этот бой", "Мария потеряла сознание"},
     {kick, "Sounds/woman/Pain.wav"},
     [](FightStage& s, const Duel&) {
       // 3 hits minus 3 points is exactly 0, and that is already enough to lose consciousness.
       // Falling also turns her from 0 to 4.
       EXPECT_DOUBLE_EQ(s.F(2).Fitness, 0);
       EXPECT_EQ(s.F(2).Direction, 4);
     }},
    {"fitness -0.6: he needs treatment",
     [](FightStage& s) {
       standard(s);
       // 1 - 3 = -2 hits, the first band below zero. The next case repeats these numbers with a
       // woman, who gets a different closing line.
       endurance(s, 2, 4, 1);
       return Duel{};
     },
     cleanFist,
     {"Иван успешно ударил противника:", "   это Пётр", "   попадание в незащищённое место",
      "   ему очень больно", "   последствия: 3.0", "Пётр больше не в состоянии",
      "   продолжать этот бой", "Пётр потерял сознание", "   похоже, ему потребуется лечение"},
     {kick, "Sounds/man/Pain.wav"}},
    {"fitness -0.6: she will not forget this fight",
     [](FightStage& s) {
       standard(s);
       becomeWoman(s, 2, "Мария");
       endurance(s, 2, 4, 1);
       return Duel{};
     },
     cleanFist,
     {"Иван успешно ударил противника:", "   это Мария", "   попадание в незащищённое место",
      "   ей очень больно", "   последствия: 3.0", "Мария больше не в состоянии",
      "   продолжать этот бой", "Мария потеряла сознание", "   этот бой она забудет нескоро"},
     {kick, "Sounds/woman/Pain.wav"}},
    {"fitness -1.6: doubt that he survives",
     [](FightStage& s) {
       standard(s);
       // The swinging fist does 6.0 points, so 1 - 6 = -5 hits and the next band down.
       select(s, 1, Punch, 4);
       endurance(s, 2, 4, 1);
       return Duel{};
     },
     {0, 0, 0.5, 0.5, 0, 0},
     {"Иван успешно ударил противника:", "   это Пётр", "   размашистый удар",
      "   попадание в незащищённое место", "   ему очень больно", "   последствия: 6.0",
      "   он упал на пол", "Пётр больше не в состоянии", "   продолжать этот бой",
      "Пётр потерял сознание", "   глядя на его состояние, возникает",
      "   сомнение, что он выживет"},
     {kick, "Sounds/man/Pain.wav"}},
    {"fitness -2.3: strong doubt that she survives",
     [](FightStage& s) {
       standard(s);
       // With the aim to injure and a severity draw of 0.6 the fist does 8.3 points. That leaves
       // about -7.3 hits, the lowest band of the table.
       s.F(1).AimInjure = True;
       becomeWoman(s, 2, "Мария");
       endurance(s, 2, 4, 1);
       return Duel{};
     },
     {0, 0, 0.5, 0.5, 0.6},
     {"Иван успешно ударил противника:", "   это Мария", "   попадание в незащищённое место",
      "   ей очень больно", "   последствия: 8.3", "Мария больше не в состоянии",
      "   продолжать этот бой", "Мария потеряла сознание", "   глядя на её состояние, возникает",
      "   сильное сомнение, что она выживет"},
     {kick, "Sounds/woman/Pain.wav"}},
    {"knife and stone taken from the fallen",
     [](FightStage& s) {
       standard(s);
       // The winner has no stone at hand and the loser has both a stone and a knife, so both
       // belongings can change hands in one knockdown.
       s.F(1).StoneUsed() = True;
       s.giveKnife(2);
       s.setHits(2, 8);
       return Duel{};
     },
     {0, 0, 0.5, 0.5, 0, 0.9},
     {"Иван успешно ударил противника:", "   это Пётр", "   попадание в незащищённое место",
      "   последствия: 3.0", "Пётр больше не в состоянии", "   продолжать этот бой",
      "Иван взял нож себе", "Иван обзавёлся камнем"},
     {kick},
     [](FightStage& s, const Duel&) {
       EXPECT_EQ(s.F(1).HasKnife(), 1);
       EXPECT_EQ(s.F(2).HasKnife(), 0);
       // The flags have swapped: the winner has a stone again and the fallen man has none.
       EXPECT_FALSE(s.F(1).StoneUsed());
       EXPECT_TRUE(s.F(2).StoneUsed());
     }},
    {"fighter 12 losing consciousness loses the fight",
     [](FightStage& s) {
       s.add({.name = "Иван", .x = 0, .y = 0, .direction = 0, .teamA = true});
       // Ten reserves fill the numbers 2 to 11, so the next fighter added becomes number 12. They
       // stand on separate cells far from the blow and are taken off the field.
       for (int i = 2; i <= 11; ++i) {
         const Long n = s.add({.name = "Запасной", .x = -20, .y = -18 + 2 * i});
         s.F(n).OnField = False;
       }
       s.add({.name = "Двенадцатый", .x = 2, .y = 0, .direction = 3});
       endurance(s, 12, 4, 3);
       return Duel{1, 12};
     },
     cleanFist,
     {"Иван успешно ударил противника:", "   это Двенадцатый", "   попадание в незащищённое место",
      "   ему очень больно", "   последствия: 3.0", "Двенадцатый больше не в состоянии",
      "   продолжать этот бой", "Двенадцатый потерял сознание"},
     {kick, "Sounds/man/Pain.wav"},
     [](FightStage& s, const Duel&) { EXPECT_EQ(s.g().FightResult, FightResult::Defeat); }},
    {"the friend takes over when the player goes down",
     [](FightStage& s) {
       // In this episode fighter 1 is the friend, so he is added before the player, and the enemy
       // comes third. The duel is therefore {3, 2}.
       s.g().Episode = Episode::TrialByCombat;
       s.add({.name = "Друг", .x = -10, .y = -10});
       s.add({.name = "Игрок", .x = 2, .y = 0, .direction = 3, .human = true});
       s.add({.name = "Враг", .x = 0, .y = 0, .direction = 0, .teamA = true});
       s.setHits(2, 8);
       return Duel{3, 2};
     },
     cleanFist,
     {"Враг успешно ударил противника:", "   это Игрок", "   попадание в незащищённое место",
      "   последствия: 3.0", "Игрок больше не в состоянии", "   продолжать этот бой",
      "Оставшись наедине с врагом,", " друг вынужден искать решение"},
     {kick},
     [](FightStage& s, const Duel&) {
       // Control passes to the friend, and the fight goes on because his side still has someone
       // standing.
       EXPECT_TRUE(isTrue(s.F(1).Human));
       EXPECT_EQ(s.g().FightResult, FightResult::None);
     }},
    {"the friend finds another stone in its pocket",
     [](FightStage& s) {
       s.g().Episode = Episode::TrialByCombat;
       s.g().Surface = Surface::Slabs;
       // With two spare stones the missed throw is followed at once by a refill: the flag is clear
       // again and one stone remains in the pocket.
       s.g().SpareStones = 2;
       s.add({.name = "Друг", .x = 0, .y = 0, .direction = 0});
       s.add({.name = "Враг", .x = 6, .y = 0, .direction = 3, .teamA = true});
       select(s, 1, SurfaceAction);
       return Duel{};
     },
     {0.1, 0, 0, 0, 0},
     {"Друг не попал камнем", "   в противника: Враг", "Друг нашёл ещё камень в кармане"},
     {"Sounds/stone/04.wav"},
     [](FightStage& s, const Duel&) {
       EXPECT_FALSE(s.F(1).StoneUsed());
       EXPECT_EQ(s.g().SpareStones, 1);
     }},
    {"a partial hit at a hit chance of exactly 0 does no damage",
     [](FightStage& s) {
       standard(s);
       s.F(2).Defence = 1.5;  // P = ((0.5 + 1) - 1.5) / 2 = 0, and a roll of 0 still hits
       return Duel{};
     },
     {0, 0, 0.5, 0},
     {"Иван ударил противника:", "   это Пётр"},
     {kick},
     [](FightStage& s, const Duel&) {
       // The blow counts as struck, with its sound and its first two lines, but it takes no hits.
       // The line calling a blow harmless is missing too, which separates this case from the
       // harmless partial fist.
       EXPECT_DOUBLE_EQ(s.F(2).Hits, 22);
       EXPECT_EQ(s.F(2).PointDebt, 0);
       EXPECT_EQ(s.F(2).Status, Status::Fighting);
     }},
    {"a forbidden push disqualifies with the cloud and the loser's sound",
     [](FightStage& s) {
       s.g().Episode = Episode::FirstContact;
       s.g().Rules[Rule::Push] = false;
       standard(s);
       // A bystander of the other team, added to see how the offence is received away from the
       // duel itself.
       s.add({.name = "Третий", .x = -10, .y = -10, .teamA = true});
       select(s, 1, Push);
       return Duel{};
     },
     {0.1, 0, 0.5, 0.5, 0.5},
     {"Иван успешно толкнул противника:", "   это Пётр", "   он потерял равновесие",
      "Иван нарушил правила"},
     {"Sounds/man/Balance.wav", "Sounds/misc/Looser.wav"},
     [](FightStage& s, const Duel&) {
       const auto& calls = s.view.calls;
       // The position in the record matters here, because the cloud must be up before the sound
       // and the wait. If it was never shown, the assertion below stops this check before it steps
       // past the end.
       const auto cloud =
           std::find(calls.begin(), calls.end(), "ShowCloudAt Дисквалификация 272 96");
       ASSERT_NE(cloud, calls.end());
       EXPECT_EQ(std::vector<std::string>(cloud + 1, cloud + 5),
                 (std::vector<std::string>{
                     "DoEvents", "PlaySound " + s.folder.string() + "/Sounds/misc/Looser.wav",
                     "Wait 500", "HideCloud"}));
       EXPECT_TRUE(isTrue(s.F(1).RuleBreaker));
       EXPECT_TRUE(s.g().ViolationNoted);
       // The offence enrages a member of the opposing team who took no part in the blow, and the
       // offender's side loses the fight.
       EXPECT_EQ(s.F(3).Enraged, 255);
       EXPECT_EQ(s.g().FightResult, FightResult::Defeat);
     }},
    {"without sound the disqualification cloud stays a second",
     [](FightStage& s) {
       s.g().Episode = Episode::CrowdBrawl;
       // With the sound off neither the kick nor the verdict is heard, so the cloud waits 1000
       // instead of 500 and the list of sounds stays empty.
       s.g().Options.SoundOn = false;
       s.g().Rules[Rule::Kick] = false;
       standard(s);
       s.add({.name = "Третий", .x = -10, .y = -10, .teamA = true});
       select(s, 1, KickBlow);
       return Duel{};
     },
     {0.1, 0, 0, 0.5, 0.5, 0, 0},
     {"Иван успешно ударил противника:", "   это Пётр", "   удар нанесён ногой",
      "   попадание в незащищённое место", "   последствия: 5.5", "   он чуть не упал",
      "Иван нарушил правила"},
     {},
     [](FightStage& s, const Duel&) {
       const auto& calls = s.view.calls;
       const auto cloud =
           std::find(calls.begin(), calls.end(), "ShowCloudAt Дисквалификация 272 96");
       ASSERT_NE(cloud, calls.end());
       EXPECT_EQ(std::vector<std::string>(cloud + 1, cloud + 4),
                 (std::vector<std::string>{"DoEvents", "Wait 1000", "HideCloud"}));
       EXPECT_FALSE(s.g().ViolationNoted);  // only the first episode remembers it
       // In this episode the other team is not enraged, though the defeat is the same.
       EXPECT_EQ(s.F(3).Enraged, 0);
       EXPECT_EQ(s.g().FightResult, FightResult::Defeat);
     }},
};

class ScriptedStrike : public ::testing::TestWithParam<StrikeCase> {};

TEST_P(ScriptedStrike, TellsEverythingInOrder) {
  const StrikeCase& c = GetParam();
  FightStage stage;
  // A blow that ends the fight records its result in the situations folder of the game's tree.
  std::filesystem::create_directories(stage.folder / "Vesk");
  // The setup has to run first: it creates the fighters whose numbers the blow is given.
  const Duel duel = c.setup(stage);
  auto& rolls = stage.script(c.rolls);
  PerformBlow(stage.g(), duel.attacker, duel.target, true);
  // Left-over rolls mean that a branch was cut short. These are EXPECT checks, so one run reports
  // every difference of the case, and the state is examined after them.
  EXPECT_EQ(rolls.remaining(), 0u) << "rolls left over";
  EXPECT_EQ(stage.narration(), c.lines);
  EXPECT_EQ(stage.sounds(), c.sounds);
  // Calling an empty std::function would throw.
  if (c.check) c.check(stage, duel);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptedStrike, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<StrikeCase>& info) {
                           // Names follow the position in the table, so a row inserted in the
                           // middle renumbers those after it.
                           return "case" + std::to_string(info.index);
                         });

TEST(Disqualification, OnlyOncePerFighterAndOneCloudPerFight) {
  FightStage stage(Episode::FirstContact);
  standard(stage);
  // A second striker on a diagonal neighbour of the target's cell, facing him by direction 1.
  stage.add({.name = "Анна", .sex = 1, .x = 1, .y = -1, .direction = 1});
  stage.g().Rules[Rule::Push] = false;
  select(stage, 1, Push);
  select(stage, 3, Push);
  // Unsurprised clean harmless pushes: level 2 on a man each time.
  const std::vector<double> push = {0.1, 0, 0.5, 0.5, 0.5};
  std::vector<double> rolls;
  // One set of five draws for each push, 15 in all. A verdict draws nothing, so the sets stay
  // aligned.
  for (int i = 0; i < 3; ++i) rolls.insert(rolls.end(), push.begin(), push.end());
  auto& scripted = stage.script(rolls);
  PerformBlow(stage.g(), 1, 2, true);
  stage.g().FightResult = FightResult::None;  // keep the fight going to see the later verdicts
  PerformBlow(stage.g(), 1, 2, true);
  PerformBlow(stage.g(), 3, 2, true);
  EXPECT_EQ(scripted.remaining(), 0u);
  // Three forbidden pushes give two verdicts, one for each offender. The cloud goes up for the
  // first of them, while HideCloud is called for both.
  EXPECT_EQ(stage.view.callsStartingWith("ShowCloudAt").size(), 1u);
  EXPECT_EQ(stage.view.callsStartingWith("HideCloud").size(), 2u);
  const auto lines = stage.narration();
  // Иван pushed twice but is named once; the second offence by the same fighter adds no line.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Иван нарушил правила"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Анна нарушила правила"), 1);
  EXPECT_TRUE(isTrue(stage.F(3).RuleBreaker));
}

// Every round throws a stone that is sure to miss, on a fresh stage, and looks at what the pocket
// gives back. The wording depends on how many stones were there before.
TEST(FriendsPocket, StonesUntilItIsEmpty) {
  for (const auto& [spare, line] :
       std::vector<std::pair<Long, std::string>>{{3, "Друг взял камень из кармана"},
                                                 {2, "Друг нашёл ещё камень в кармане"},
                                                 {1, "Друг взял последний камень"},
                                                 {0, ""}}) {
    FightStage stage(Episode::TrialByCombat, Surface::Slabs);
    stage.g().SpareStones = spare;
    stage.add({.name = "Друг", .x = 0, .y = 0, .direction = 0});
    stage.add({.name = "Враг", .x = 6, .y = 0, .direction = 3, .teamA = true});
    select(stage, 1, SurfaceAction);
    stage.script({0.1, 0, 0, 0, 0});
    PerformBlow(stage.g(), 1, 2, true);
    // The thrower is left without a stone just when the pocket was already empty.
    EXPECT_EQ(isTrue(stage.F(1).StoneUsed()), spare == 0) << spare;
    // The count stops at 0 and does not go negative.
    EXPECT_EQ(stage.g().SpareStones, std::max<Long>(spare - 1, 0)) << spare;
    // The miss itself takes two lines, and the pocket adds a third when it had something to give.
    EXPECT_EQ(stage.protocol.lines.size(), spare == 0 ? 2u : 3u) << spare;
    // With an empty pocket the last line still belongs to the miss, so there is nothing to
    // compare.
    if (spare != 0) {
      EXPECT_EQ(stage.protocol.lines.back(), line);
    }
  }
}

}  // namespace
}  // namespace tv

/*
 * Works out one blow, from what the target notices to the damage it takes, and writes the outcome
 * into both fighters. ResolveBlow builds a Resolution for the blow, and run() takes its steps in a
 * fixed order: perception, surprise, the hit roll, then either the miss or the hit with its
 * strength, lines and damage. The steps hand results on through s and members such as surprise,
 * hitChance and damage, so a step relies on those before it. They also draw from one random
 * sequence, so moving or skipping a draw changes what later steps get.
 */
#include "fight/ResolveBlow.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/EpisodeStory.h"
#include "core/Geometry.h"
#include "core/Numbers.h"
#include "fight/BlowCatalogue.h"
#include "fight/CurrentCharacteristics.h"
#include "fight/FightEnd.h"
#include "fight/FightFigures.h"
#include "fight/FightOutput.h"
#include "fight/Strike.h"
#include "fight/Tips.h"
#include "protocol/Protocol.h"

namespace tv {

namespace {

constexpr Long EnragedByViolation = 255;

// Completes a past-tense verb for a woman or girl: "попал" becomes "попала".
const char* ending(const Fighter& f) {
  return Gendered(f, "", "а");
}

const char* verbOf(const Fighter& attacker, const BlowKind& b) {
  if (b.push) return Gendered(attacker, "толкнул", "толкнула");
  if (b.trip) return Gendered(attacker, "подсёк", "подсекла");
  return Gendered(attacker, "ударил", "ударила");
}

// Lines of the hit itself are not told for sand and stones, which have their own.
bool narratesHitLine(const BlowKind& b) {
  return !b.surface || b.trip;
}

// One object serves a single blow: its working values start at zero or false and are not reset,
// and it refers directly to the two fighter rows of the game.
class Resolution {
 public:
  Resolution(Game& g, Long attacker, Long target, bool show)
      : g(g), a(attacker), t(target), show(show), att(g.F(attacker)), tgt(g.F(target)) {
    s.blow = KindOfBlow(g, att);
  }

  // True when the target's current characteristics are already those of what it ends the blow
  // with: the damage worked them out, and nothing they are worked out from changed after.
  bool run() {
    perceive();
    detectFromBehind();
    decideSurprise();
    drawStrengthAndAbsorption();
    rollTheHit();
    if (outcome == Outcome::Miss) {
      narrateMiss();
    } else {
      strengthAndAbsorption();
      narrateHitStart();
      // A swinging blow that lands gives one action point back; a missed one does not.
      if (s.blow.swinging) att.ActionPoints = addClamped(att.ActionPoints, 1);
      narrateHit();
    }
    if (outcome == Outcome::Miss && s.blow.stone) sound("Sounds/stone/04.wav");
    // A partial hit whose roll was 0 has no damage and skips this step, so the target's hits stay
    // as they were.
    if (damage > 0) applyDamage();
    // Counting comes before disqualify, which may give the fight a result, and CountBlow ignores
    // blows once there is one.
    CountBlow(g, a, t, s.hit, s.final, show);
    ApplyAfterEffects(g, a, t, s, show);
    disqualify();
    // The after-effects may have changed the rows since the damage step, so the inputs of that
    // recomputation are compared bit by bit with the present ones. A blow without a recomputation
    // gives false.
    return recomputed.done && SameBits(recomputed.hits, tgt.Hits) &&
           SameBits(recomputed.armFactor, tgt.ArmFactor) && recomputed.knife == tgt.HasKnife();
  }

 private:
  enum class Outcome { Miss, Partial, Clean };

  template <class Text>
  void line(Text&& text) {
    say(g, show, std::forward<Text>(text));
  }
  bool sound(const char* relative) { return playSound(g, show, relative); }
  bool voice(const char* file) { return playVoice(g, show, t, file); }
  std::string attName() const { return DisplayName(g, a); }
  std::string tgtName() const { return DisplayName(g, t); }

  // Rounding goes to the even neighbour, so an Intuition of 2.5 gives 2, and 1 for a target that
  // is itself aiming to injure or set on a surface action.
  void perceive() {
    const bool distracted = isTrue(tgt.AimInjure) || tgt.BlowType == SurfaceAction;
    s.perception = clampToLong(RoundHalfEven(tgt.Intuition) - (distracted ? 1 : 0));
    threshold = DownThreshold(tgt);
  }

  void detectFromBehind() {
    double v = DirectionTo(cellOffset(tgt.X, att.X), cellOffset(tgt.Y, att.Y));
    if (v >= 6) v -= 6;
    const bool behind = std::fabs(v - tgt.Direction) <= 0.5;
    // The number is drawn only for a target that is blinded or struck from behind. A draw of 0.6
    // leaves a target of perception 2 unaware, as 0.6 >= 0.5, while one of perception 3 notices,
    // as 0.6 < 0.75.
    unaware = (tgt.SandInEyes() || behind) && g.Rnd() >= s.perception / 4.0;
    if (behind && !unaware) {
      // The target turns a sixth to one side or the other: the term is 1 for a draw below 0.5 and
      // -1 from 0.5 up.
      tgt.Direction =
          wrapDirection(wide(tgt.Direction) + 1 - 2 * static_cast<Long>(std::floor(2 * g.Rnd())));
      line([&] { return tgtName() + " обнаружил" + ending(tgt) + " атаку со спины..."; });
      if (show) g.view().UpdateCritter(t);
    }
  }

  // A blow can surprise through a draw above a share of the perception, and for fists, palms,
  // pushes and kicks only while its Seen flag is unset. The flag is set after the test, so the
  // first such blow uses up the chance whether or not it lands. The draw stands left of the &&, so
  // it is taken even when the flag already rules surprise out. Pushes and kicks share one flag.
  void decideSurprise() {
    const BlowKind& b = s.blow;
    const double perception = s.perception;
    if (b.fist) {
      if (b.lightning) {
        surprise = g.Rnd() > perception / 8 && !isTrue(tgt.PunchSeen);
        tgt.PunchSeen = True;
      }
    } else if (b.palm) {
      surprise = g.Rnd() > perception / 6 && !isTrue(tgt.PalmSeen);
      tgt.PalmSeen = True;
    } else if (b.push) {
      surprise = g.Rnd() > perception / 4 && !isTrue(tgt.PushKickSeen);
      tgt.PushKickSeen = True;
    } else if (b.surface) {
      surprise = g.Rnd() > perception / 5;
      if (b.sand) s.sandHit = surprise;
      // The stone is spent by the throw itself, before it is known whether it hits.
      if (b.stone) att.StoneUsed() = True;
    } else if (b.kick) {
      surprise = g.Rnd() > perception / 5 && !isTrue(tgt.PushKickSeen);
      tgt.PushKickSeen = True;
    }
    // This comes last so that an unaware target is surprised whatever the draw or the flags said;
    // sandHit keeps the draw's own answer.
    if (unaware) surprise = true;
  }

  // Both numbers are drawn before the hit roll, but only a hit uses what they give; nothing
  // they are worked out from changes before the hit is known, so a miss, some two in five of a
  // search's blows, is spared their two powers.
  void drawStrengthAndAbsorption() {
    strengthDraw = g.Rnd();
    absorbDraw = g.Rnd();
  }

  // The draw multiplies the strength by a factor from 1 towards 2. Absorption is up to 0.7 of the
  // Shield, and a higher Critical flattens the power so that more of it is kept: Shield 10,
  // Critical 0.5 and a draw of 0.25 give 10 * 0.7 * 0.5 = 3.5.
  void strengthAndAbsorption() {
    const BlowKind& b = s.blow;
    s.raw = BlowStrength(g, a) * std::pow(2.0, strengthDraw);
    s.absorb = tgt.Shield * 0.7 * std::pow(absorbDraw, 1 - tgt.Critical);
    if (b.palm) {
      s.absorb /= 2;
      if (b.knife) s.raw *= 3;
    } else if (b.push) {
      s.absorb *= 3;
    }
    double m = 1.0;
    // Surface actions ignore the attacker's class. Otherwise the absorption of 3.5 becomes 2.1
    // against an attacker of class 1 and 2.8 against class 2.
    if (b.surface) {
      m = b.sand ? 2.0 : 0.5;
    } else {
      switch (FighterClass(att)) {
        case 1:
          m = 0.6;
          break;
        case 2:
          m = 0.8;
          break;
        default:
          m = 1.0;
          break;
      }
    }
    s.absorb *= m;
  }

  // Sets hitChance from the attacker's skill and the target's defence, then grades one roll
  // against it. With skill 0.5, Defence 0.6, a reserve of 5 and speed 10, the defence is 0.6 * 1.5
  // = 0.9 and the chance (1.5 - 0.9) / 2 = 0.3; a surprised target defends with 0.3, which raises
  // the chance to 0.6.
  void rollTheHit() {
    const BlowKind& b = s.blow;
    double skill = att.Kick;
    if (b.palm) skill -= 0.2;
    if (b.surface) skill += 0.2;
    // With Age 1 for an adult and 0 for a child, a kick loses 0.15 between equals, 0.3 for a child
    // kicking an adult and nothing for an adult kicking a child.
    if (b.kick) skill -= (static_cast<double>(tgt.Age) - att.Age + 1) * 0.15;

    double reserve = static_cast<double>(tgt.SavedPoints) - tgt.PointDebt;
    if (tgt.HasKnife() != 0 && !b.stone) reserve *= 2;
    // Debt beyond the saved points makes the reserve negative and weakens the defence; the max
    // stops it at 0, so it cannot turn into a help for the attacker.
    double defence = tgt.Defence * std::max(0.0, reserve / speedDivisor(tgt) + 1);
    // A surprised target defends with a third of its defence.
    if (surprise) defence /= 3;
    hitChance = ((skill + 1) - defence) / 2;

    const double first = g.Rnd();
    const double second = g.Rnd();
    // The geometric mean of two draws makes middling rolls more frequent than very low or very
    // high ones, so hitChance is a limit for the roll and not the probability of a hit.
    roll = std::sqrt((1 - first) * second);

    // For a chance of 0.6, a roll above 0.6 misses, one from 0.4 to 0.6 is a clean hit and one
    // below 0.4 a partial hit. Below a chance of 0.5 the clean band is empty, and only an unaware
    // target can be hit cleanly. A stone needs surprise to hit at all.
    if (roll > hitChance || (b.stone && !surprise)) {
      outcome = Outcome::Miss;
    } else if (unaware || roll >= 1 - hitChance) {
      outcome = Outcome::Clean;
    } else {
      outcome = Outcome::Partial;
    }
    s.hit = outcome != Outcome::Miss;
  }

  // A clean hit keeps the full strength, while a partial one is scaled by how near the roll came
  // to the chance: roll 0.3, chance 0.6 and strength 10 give 5.
  void narrateHitStart() {
    const BlowKind& b = s.blow;
    if (outcome == Outcome::Partial) {
      // A roll of 0 against a chance of 0 would divide zero by zero: no damage at all.
      damage = hitChance > 0 ? roll * s.raw / hitChance : 0.0;
      if (narratesHitLine(b))
        line([&] { return attName() + " " + verbOf(att, b) + " противника:"; });
      if (b.trip) {
        // A trip raises the debt to at least 3 and adds nothing to a larger one; the facing then
        // shifts by -1, 0 or 1 sixth.
        tgt.PointDebt = std::max<Long>(tgt.PointDebt, 3);
        tgt.Direction =
            wrapDirection(wide(tgt.Direction) + static_cast<Long>(std::floor(3 * g.Rnd())) - 1);
        line(Gendered(tgt, "   он поскользнулся", "   она поскользнулась"));
      }
      if (b.kick) att.PointDebt = addClamped(att.PointDebt, 1);
      s.k = StrikeClass::Partial;
    } else {
      damage = s.raw;
      if (narratesHitLine(b)) {
        line([&] { return attName() + " успешно " + verbOf(att, b) + " противника:"; });
      }
      if (b.trip) {
        tgt.PointDebt = std::max<Long>(tgt.PointDebt, 8);
        // A clean trip leaves the target facing anywhere: a draw of 0.7 gives floor(4.2) = 4. The
        // clamp holds the result within the six facings.
        tgt.Direction = std::clamp<Long>(static_cast<Long>(std::floor(6 * g.Rnd())), 0, 5);
        line(Gendered(tgt, "   он покатился по траве", "   она покатилась по траве"));
      }
      s.k = StrikeClass::Clean;
    }
  }

  void narrateMiss() {
    const BlowKind& b = s.blow;
    damage = 0;
    s.k = StrikeClass::Miss;
    // decideSurprise sets sandHit before the roll, so a miss has to take it back or later steps
    // would see sand in the eyes.
    s.sandHit = false;
    if (b.stone) {
      line([&] { return attName() + Gendered(att, " не попал камнем", " не попала камнем"); });
      line([&] { return std::string("   в противника: ") + tgtName(); });
      return;
    }
    if (b.trip) {
      line([&] { return attName() + Gendered(att, " не смог подсечь", " не смогла подсечь"); });
      line([&] { return std::string("   противника: ") + tgtName(); });
      return;
    }
    const auto missed = [&] {
      return attName() + Gendered(att, " промахнулся", " промахнулась") + (b.kick ? " ногой" : "");
    };
    // At a chance of 0 or less no positive roll can hit, and the miss is told as a certain
    // defence.
    if (hitChance > 0) {
      line(missed);
    } else {
      line([&] { return missed() + ":"; });
      line([&] {
        return std::string("   ") + tgtName() + Gendered(tgt, " смог", " смогла") +
               " защититься наверняка";
      });
    }
    // A missed kick puts the attacker 2 points into debt, or 3 on the glade, against 1 for a
    // partial hit.
    if (b.kick) att.PointDebt = addClamped(att.PointDebt, g.Surface == Surface::Glade ? 3 : 2);
  }

  void narrateHit() {
    const BlowKind& b = s.blow;
    // A forbidden kind of blow is noted here, on a hit; missing with one breaks no rule.
    violation = (b.push && !g.Rules[Rule::Push]) || (b.palm && !g.Rules[Rule::Palm]) ||
                (b.kick && !g.Rules[Rule::Kick]);

    if (b.sand) {
      if (s.sandHit) {
        line([&] { return attName() + " попал" + ending(att) + " песком в глаза:"; });
        tgt.SandInEyes() = True;
      } else {
        line([&] { return attName() + " кинул" + ending(att) + " песком в противника:"; });
      }
    }
    if (b.stone) {
      line([&] { return attName() + " попал" + ending(att) + " камнем:"; });
      sound("Sounds/stone/02.wav");
      // For an Intuition of 2 the first digit of the draw must be 0 to 4. The target then has a
      // stone again, provided its own was used.
      if (std::floor(10 * g.Rnd()) <= 2 * tgt.Intuition && tgt.StoneUsed()) {
        tgt.StoneUsed() = False;
        line("   хороший подарочек");
      }
    }
    line([&] { return std::string("   это ") + tgtName(); });
    if (b.kick) line("   удар нанесён ногой");
    if (b.swinging) line("   размашистый удар");
    if (b.knife) {
      sound("Sounds/misc/Knife.wav");
      line("   в ход пошёл нож");
    } else if (b.fist || b.palm || b.kick) {
      sound("Sounds/misc/Kick.wav");
    }

    if (outcome == Outcome::Clean && surprise && !b.surface) {
      const char* word = b.push ? "толчка" : "удара";
      if (tgt.Sex == 0) {
        if (b.kick && isTrue(att.AimInjure) && IsUnrestrained(g, a)) {
          // The fixed 0.81 lies just above the 0.8 at which applyDamage names critical organs, so
          // no severity is drawn for this kick. With absorb at 0 its whole damage gets through.
          fixedSeverity = true;
          severity = 0.81;
          s.absorb = 0;
          if (att.Age == 1 && tgt.Age == 1) line("   между ног по я... ");
        }
        line([&] { return std::string("   он не ожидал такого ") + word; });
      } else {
        line([&] { return std::string("   она не ожидала такого ") + word; });
      }
      if (show) OfferTip(g, TipKind::Surprise);
    }
  }

  // Turns the damage left after absorption into lost hits, point debt and pain. A blow that is
  // wholly absorbed returns early with only s.net written, so s.k does not get its damage step and
  // the target is not recomputed.
  void applyDamage() {
    const BlowKind& b = s.blow;
    double net = damage - s.absorb;
    if (net <= 0) {
      if (b.fist || b.palm) line("   удар безвреден");
      s.net = net;
      return;
    }
    if (b.palm) {
      // A palm strike adds up to 8 to what got through: 5 becomes 10 and 12 becomes 20. With a
      // knife, the addition is limited by the attacker's strength and Shield instead.
      net += b.knife ? std::min({net, BlowStrength(g, a), att.Shield}) : std::min(net, 8.0);
    }
    // A better hit chance lowers the exponent, and a draw below 1 then gives a higher severity. At
    // a chance of 0.6 the exponent is 1.8 for a palm and 1.4 otherwise, so a draw of 0.5 gives
    // about 0.29 or 0.38.
    if (!fixedSeverity) severity = std::pow(g.Rnd(), b.palm ? 3 - 2 * hitChance : 2 - hitChance);
    s.k += StrikeClass::DamageStep;
    // An attacker not aiming to injure holds back, the more so the higher its Kick: with Kick 0.5,
    // a severity of 0.7 becomes 0.2 * 0.125 + 0.5 = 0.525, which no longer reaches important
    // organs.
    if (!isTrue(att.AimInjure) && !b.surface && !b.knife && severity > 0.5) {
      severity = (severity - 0.5) * std::pow(1 - att.Kick, 3) + 0.5;
    }

    // The word of the hit and what it reached; a palm strike that reached nothing in particular
    // stays "проникающий".
    bool serious = false;
    const char* word = "удар";
    const char* organs = "";
    if (b.palm) {
      word = "проникающий";
      serious = true;
    } else if (b.push) {
      word = "толчок";
    } else if (b.surface) {
      word = "попадание";
    }
    if (severity > 0.55) {
      if (severity > 0.8) {
        organs = " в критические органы";
        if (b.knife) tgt.Bleeding() = True;
        if (!g.Rules[Rule::CriticalOrgans]) violation = true;
      } else {
        organs = " в важные органы";
      }
      serious = true;
    }
    const bool penetrating = b.palm && *organs == '\0';
    // A Shield of 10 counts as unprotected when the absorption came out below 1.4.
    const bool unprotected = 0.14 * tgt.Shield > s.absorb;
    if (serious && !(penetrating && b.knife)) {
      line([&] { return std::string("   ") + (penetrating ? "удар ладонью" : word) + organs; });
      if (unprotected) line("    в незащищённом месте");
    } else if (unprotected) {
      line("   попадание в незащищённое место");
    }

    s.net = net;
    // Severity scales the net damage steeply: a net of 10 costs 5 hits at severity 0, about 13.8
    // at 0.5 and about 28.3 at 1.
    s.final = net * std::pow(1 + severity, 2.5) / 2;
    tgt.Hits -= s.final;
    // The debt uses the speed the target had when struck, so it is worked out before
    // RecomputeCurrent.
    const Long debt = clampToLong(RoundHalfEven(threshold * s.final * tgt.Velocity));
    tgt.PointDebt = addClamped(tgt.PointDebt, debt / HitsDivisor(tgt));
    RecomputeCurrent(g, t);
    // Records what the recomputation was based on, for the comparison at the end of run().
    recomputed = {true, tgt.Hits, tgt.ArmFactor, tgt.HasKnife()};

    if (b.push) {
      line(Gendered(tgt, "   у него перехватило дыхание", "   у неё перехватило дыхание"));
      voice("Breath.wav");
    } else if (b.palm && serious && s.final >= tgt.BaseHits / 3.0) {
      voice("Breath.wav");
    }

    // Strong pain begins above a third of the base hits. PainCount has just grown when it is
    // compared with 1, so the tears are told only for a child's first strong pain.
    if (tgt.BaseHits / 3.0 < PainOf(tgt, s.final)) {
      s.strongPain = true;
      voice("Pain.wav");
      line(Gendered(tgt, "   ему очень больно", "   ей очень больно"));
      tgt.PainCount = addClamped(tgt.PainCount, 1);
      if (tgt.PainCount == 1 && tgt.Age == 0) {
        line(Gendered(tgt, "   у него на глазах выступили слёзы",
                      "   у неё на глазах выступили слёзы"));
      }
    }
    if (s.final > 0.2) {
      line([&] { return std::string("   последствия: ") + FormatAmount(s.final); });
    } else {
      line("   последствия незначительны");
    }
  }

  // Runs for a shown blow that broke a rule, once for an attacker, as RuleBreaker then stays set.
  // The cloud and its wait are left out once ViolationNoted is set, which happens only in an
  // episode with an avenger.
  void disqualify() {
    if (!show || !violation || isTrue(att.RuleBreaker)) return;
    FightView& view = g.view();
    if (!g.ViolationNoted) {
      view.ShowCloudAt("Дисквалификация", 272, 96);
      view.DoEvents();
      const bool played = sound("Sounds/misc/Looser.wav");
      view.Wait(played ? 500 : 1000);
    }
    const StoryRow avenger = StoryOf(g.Episode).enragedByViolation;
    if (avenger && liveAction(g, show)) {
      g.F(avenger.row).Enraged = EnragedByViolation;
      g.ViolationNoted = true;
    }
    line([&] { return attName() + " нарушил" + ending(att) + " правила"; });
    if (liveAction(g, show)) {
      // The mark has to be set before CheckFightEnd, which reads it to decide whether one side
      // alone broke the rules.
      att.RuleBreaker = True;
      CheckFightEnd(g);
    }
    view.HideCloud();
  }

  Game& g;
  Long a, t;
  bool show;
  Fighter& att;
  Fighter& tgt;
  StrikeValues s;
  double threshold = 0;
  double strengthDraw = 0;
  double absorbDraw = 0;
  bool unaware = false;
  bool surprise = false;
  double hitChance = 0;
  double roll = 0;
  Outcome outcome = Outcome::Miss;
  // Strength of the hit before absorption; 0 after a miss.
  double damage = 0;
  bool fixedSeverity = false;
  double severity = 0;
  bool violation = false;
  // What the target's current characteristics were last worked out from, within this blow (the
  // target's own base values never change in a blow).
  struct {
    bool done = false;
    double hits = 0;
    double armFactor = 0;
    Byte knife = 0;
  } recomputed;
};

}  // namespace

// The product is rounded first and then halved as a whole number, which drops the remainder:
// DangerDamage 50 and a damage of 10 give 1.5 * 10 = 15, and so a pain of 7.
Long PainOf(const Fighter& target, double finalDamage) {
  return clampToLong(RoundHalfEven((2 - target.DangerDamage / 100.0) * finalDamage)) / 2;
}

bool ResolveBlow(Game& g, Long attacker, Long target, bool show) {
  // A real blow starts its draws afresh from the clock. A simulated one is never told and its
  // draws decide nothing but the search's choice, for which the generator's running sequence is
  // as fresh as a reseed: the real blow after the search reseeds anyway.
  if (liveAction(g, show)) g.Randomize();
  return Resolution(g, attacker, target, show).run();
}

}  // namespace tv

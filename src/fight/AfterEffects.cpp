/*
 * Applies what follows a strike whose values are already worked out: loss of balance, a turn of
 * the body, injury on slabs, bleeding, a lost knife and damage to the attacker's own hand. The
 * steps share one balance level, set from the table, possibly raised by wet footing, then read by
 * the later steps, so their order matters. Results are written straight into the two fighters,
 * while the text, sounds and voices go through the narration calls with the show flag.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "fight/BlowCatalogue.h"
#include "fight/FightOutput.h"
#include "fight/Narration.h"
#include "fight/Strike.h"
#include "protocol/Protocol.h"

namespace tv {

namespace {

// Serves one strike only: it keeps references to both fighters and to the strike values, which
// must outlive it, and a second run would start with the indent flag as the first left it.
class AfterEffects {
 public:
  AfterEffects(Game& g, Long attacker, Long target, const StrikeValues& strike, bool show)
      : g(g),
        a(attacker),
        t(target),
        show(show),
        s(strike),
        b(strike.blow),
        att(g.F(attacker)),
        tgt(g.F(target)) {}

  void run() {
    balanceLevel();
    slideOnGrass();
    turnByBlow();
    // A target already down gets the short wording and skips the slab injury, which belongs to
    // keepOnFeet.
    if (!IsDown(tgt)) {
      keepOnFeet();
    } else {
      fallDown();
    }
    bleed();
    // The level is added before loseKnife, whose draw compares against PointDebt, so this very
    // blow already loosens the grip.
    tgt.PointDebt = addClamped(tgt.PointDebt, level);
    if (s.sandHit)
      line(
          Gendered(tgt, "   теперь ему надо протереть глаза", "   ей надо теперь протереть глаза"));
    loseKnife();
    hurtOwnHand();
  }

 private:
  // Takes ready text or a callable that makes it; lines that must join strings are passed as
  // lambdas, so the joining is left to say.
  template <class Text>
  void line(Text&& text) {
    say(g, show, std::forward<Text>(text));
  }
  bool sound(const char* relative) { return playSound(g, show, relative); }
  // An amount of hit points told with one decimal, or the phrase for a trifle.
  void tellAmount(const char* lead, const char* trifle, double x) {
    // The threshold affects the wording alone; callers have already subtracted the full amount.
    if (x > 0.2) {
      line([&] { return std::string(lead) + FormatAmount(x); });
    } else {
      line(trifle);
    }
  }
  const std::string& ground(int slot) const {
    // Static, because the function returns a reference that must stay valid after the call.
    static const std::string none;
    return g.Surface >= 0 && g.Surface < SurfaceSlots ? g.Tables.SurfaceNames[g.Surface][slot]
                                                      : none;
  }

  void balanceLevel() {
    // Only blows that shove the body can unbalance it.
    const Long k = (b.push || b.kick || b.swinging) ? s.k : Long{StrikeClass::Miss};
    level = BalanceLevel(g.Tables, k, FighterClass(tgt), FighterClass(att));
  }

  void slideOnGrass() {
    if (!s.hit || b.surface || level >= 4 || g.Surface != Surface::Glade) return;
    // A strike that got nothing through (net 0 or less) doubles the threshold and makes a slip
    // rarer. With perception 1 the draw must exceed 0.5 normally, but 1.0 when net is 0.
    const double q = s.net <= 0 ? 2 : 1;
    if (!(g.Rnd() > q * (s.perception + 1.0) / 4.0)) return;
    // Level 4 was turned away above, so the rise never goes past 4.
    ++level;
    if (level == 1) {
      line([&] {
        return std::string(prefix()) + Gendered(tgt, "он поскользнулся", "она поскользнулась");
      });
      // Also keeps keepOnFeet from telling its own level 1 line after the slip.
      indented = false;
    } else {
      line("   скользкая трава...");
    }
  }

  void turnByBlow() {
    // The facings form a ring of six. At difference 0 both look the same way and the target keeps
    // its facing; at 1 or 5 it is swung into line with the attacker.
    const Long d = wrapDirection(wide(tgt.Direction) - att.Direction);
    if (d == 0 || level < 3) return;
    if (d == 1 || d == 5) {
      tgt.Direction = att.Direction;
    } else {
      // For differences 2 to 4 the target turns one step either way: a draw below 0.5 gives -1, a
      // higher one +1.
      tgt.Direction =
          wrapDirection(wide(tgt.Direction) + 2 * static_cast<Long>(std::floor(2 * g.Rnd())) - 1);
    }
  }

  void keepOnFeet() {
    if (!b.trip) {
      switch (level) {
        // After a slip that made the level 1, that line has already told the stumble.
        case 1:
          if (indented) {
            line([&] {
              return std::string(prefix()) + Gendered(tgt, "он замешкался", "она замешкалась");
            });
          }
          break;
        case 2:
          line([&] {
            return std::string(prefix()) +
                   Gendered(tgt, "он потерял равновесие", "она потеряла равновесие");
          });
          break;
        case 3:
          line([&] {
            return std::string(prefix()) + Gendered(tgt, "он чуть не упал", "она чуть не упала");
          });
          break;
        case 4:
          // Told as a fall, but no status changes here; what the level costs is the PointDebt
          // added in run.
          line([&] {
            return std::string(prefix()) + Gendered(tgt, "он упал ", "она упала ") + ground(0);
          });
          break;
        default:
          break;
      }
    }
    // A fall halves the threshold compared with level 3, so it injures more often, and it also
    // hurts more: with BaseHits 40 and Shield 5 it takes 40 / 2 - 5 = 15 hits, a stagger 40 / 4 -
    // 5 = 5.
    if (level >= 3 && g.Surface == Surface::Slabs &&
        g.Rnd() > (s.perception * tgt.Defence) / (level == 4 ? 400.0 : 200.0)) {
      line(level == 4 ? Gendered(tgt, "   ударился при падении", "   ударилась при падении")
                      : Gendered(tgt, "   ударился об плиту", "   ударилась об плиту"));
      sound("Sounds/stone/02.wav");
      const double x = tgt.BaseHits / (level == 4 ? 2.0 : 4.0) - tgt.Shield;
      if (x > 0) {
        tgt.Hits -= x;
        tellAmount("   последствия: ", "   последствия незначительны", x);
      }
    }
    if (level > 0 && !s.strongPain) playVoice(g, show, t, "Balance.wav");
  }

  void fallDown() {
    if ((level > 0 || tgt.Fitness <= 0) && g.Surface == Surface::Slabs)
      sound("Sounds/stone/02.wav");
    if (level > 0) line([&] { return Gendered(tgt, "   он упал ", "   она упала ") + ground(0); });
  }

  void bleed() {
    if (!tgt.Bleeding() || level <= 0) return;
    // Scales with the level, so a wounded fighter who keeps its balance loses nothing. BaseHits
    // 40, level 2, divisor 20, neatness 50 and a draw of 0.5 give 4 * 50 * 0.5 / 100 = 1 hit.
    const double x = static_cast<double>(tgt.BaseHits) * level / speedDivisor(tgt) *
                     (100.0 - tgt.BaseNeatness) * g.Rnd() / 100;
    tgt.Hits -= x;
    tellAmount("   кровотечение: ", "   незначительное кровотечение", x);
  }

  void loseKnife() {
    if (tgt.HasKnife() == 0) return;
    // A debt of 3 loses the knife when the draw is below 3/8; a debt of 8 or more loses it for any
    // draw below 1.
    const bool shaken = std::floor(8 * g.Rnd()) < tgt.PointDebt;
    const bool stunned = !shaken && tgt.BaseHits / 5.0 < PainOf(tgt, s.final);
    if (!shaken && !stunned) return;
    // After a thrown stone the knife goes to nobody; otherwise the attacker takes over its value,
    // which must be copied before the target's is cleared below.
    if (b.stone) {
      line([&] {
        return std::string(Gendered(tgt, "   его нож упал ", "   её нож упал ")) + ground(0);
      });
    } else {
      att.HasKnife() = tgt.HasKnife();
      if (shaken) {
        line(
            [&] { return DisplayName(g, a) + Gendered(att, " смог", " смогла") + " забрать нож"; });
      } else {
        line([&] {
          return DisplayName(g, a) + Gendered(att, " смог", " смогла") + " схватить нож,";
        });
        line("   пока противник приходил в себя");
      }
    }
    tgt.HasKnife() = 0;
  }

  void hurtOwnHand() {
    if (!s.hit || b.surface) return;
    // A bare palm gets only 0.3 of the usual protection.
    const double care = b.palm && !b.knife ? 0.3 : 1.0;
    // With raw 12, absorb 8, neatness 50, Fitness 1 and Shield 8, x is 8 - 4 = 4; a divisor of 20
    // makes it 0.2, and ArmFactor falls to 0.8 of its value.
    double x = std::min(s.raw, s.absorb) - att.BaseNeatness * att.Fitness * att.Shield * care / 100;
    if (!(x > 0)) return;
    x /= HitsDivisor(att);
    if (x > 0.1) {
      const char* injury = "разбил";
      const char* what = " себе кулак";
      if (b.knife) {
        injury = "порезал";
        what = " себе руку";
      } else if (b.palm) {
        injury = "повредил";
        what = " себе пальцы";
      } else if (b.push) {
        injury = "вывихнул";
        what = " себе кисть";
      } else if (b.kick) {
        injury = "потянул";
        what = " мышцу";
      }
      line([&] { return DisplayName(g, a) + " " + injury + Gendered(att, "", "а") + what; });
    }
    // Applied even when too small to be told. Attack feels it at the next RecomputeCurrent, which
    // multiplies by ArmFactor.
    att.ArmFactor *= 1 - x;
  }

  Game& g;
  Long a, t;
  bool show;
  const StrikeValues& s;
  const BlowKind& b;
  Fighter& att;
  Fighter& tgt;
  Long level = 0;
  // The balance lines are indented until a slip on the grass has been told; kept as a flag, so
  // that the thousands of silent blows of a computer's search make no text at all.
  bool indented = true;
  const char* prefix() const { return indented ? "   " : ""; }
};

}  // namespace

// With show false the fighters still change and the random draws are still made, so a silent trial
// needs a Game whose state may be altered.
void ApplyAfterEffects(Game& g, Long attacker, Long target, const StrikeValues& strike, bool show) {
  AfterEffects(g, attacker, target, strike, show).run();
}

}  // namespace tv

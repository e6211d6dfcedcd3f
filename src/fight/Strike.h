#pragma once
// The values one blow hands from its resolution to its after-effects, and the blow's kind as
// every step of both asks about it.
#include "core/Game.h"
#include "fight/BlowCatalogue.h"

namespace tv {

struct BlowKind {
  Long type = 0;
  bool fist = false;
  bool swinging = false;   // fist at speed 4
  bool lightning = false;  // fist at speed 0
  bool palm = false;
  bool knife = false;  // palm strike while carrying a knife
  bool push = false;
  bool surface = false;
  bool sand = false;   // surface action on the desert
  bool trip = false;   // on the glade
  bool stone = false;  // on the slabs
  bool kick = false;
};

inline BlowKind KindOfBlow(const Game& g, const Fighter& attacker) {
  BlowKind b;
  b.type = attacker.BlowType;
  b.fist = b.type == Punch;
  b.swinging = b.fist && attacker.BlowSpeed == 4;
  b.lightning = b.fist && attacker.BlowSpeed == 0;
  b.palm = b.type == Palm;
  b.knife = b.palm && attacker.HasKnife() != 0;
  b.push = b.type == Push;
  b.surface = b.type == SurfaceAction;
  b.sand = b.surface && g.Surface == Surface::Desert;
  b.trip = b.surface && g.Surface == Surface::Glade;
  b.stone = b.surface && g.Surface == Surface::Slabs;
  b.kick = b.type == KickBlow;
  return b;
}

// The outcome class of a blow, which picks its row of the balance table.
namespace StrikeClass {
enum Code : Long { Miss = 0, Partial = 1, Clean = 2, PartialWithDamage = 3, CleanWithDamage = 4 };
// A hit that does damage counts this many classes above the same hit without damage.
inline constexpr Long DamageStep = PartialWithDamage - Partial;
}  // namespace StrikeClass

struct StrikeValues {
  BlowKind blow;
  Long k = StrikeClass::Miss;  // StrikeClass::Code
  Long perception = 0;         // I, the target's rounded intuition less its distractions
  bool hit = false;
  bool sandHit = false;
  bool strongPain = false;
  double raw = 0;     // worked out only for a blow that hits; 0 after a miss
  double absorb = 0;  // the same
  double net = 0;     // damage after absorption; 0 without damage
  double final = 0;   // hit points taken; 0 without damage
};

// Balance, sliding, falls, bleeding, sand, the knife and the attacker's own hand, in this order.
void ApplyAfterEffects(Game& g, Long attacker, Long target, const StrikeValues& strike, bool show);

// The target went down: it lies, its state is told, its knife or stone may change hands, and
// with show the fight may end.
void KnockDown(Game& g, Long attacker, Long target, bool surfaceAction, bool show);

// Pain of a hit: twice less the target's patience, times the damage, rounded half to even and
// halved with truncation.
Long PainOf(const Fighter& target, double finalDamage);

}  // namespace tv

/*
 * Lays a struck fighter down and carries out what follows: the lines on its condition, the
 * handover of knife and stone, the check for the fight's end and the friend's takeover. KnockDown
 * sets Status first, because CheckFightEnd counts a fighter on the field as standing until it is
 * Lying. The knife and stone change hands in simulations too, while results need live output.
 */
#include <string>

#include "core/EpisodeStory.h"
#include "fight/FightEnd.h"
#include "fight/FightOutput.h"
#include "fight/FightResult.h"
#include "fight/Strike.h"
#include "fight/Tips.h"
#include "protocol/Protocol.h"

namespace tv {

namespace {

const std::string& lyingPlace(const Game& g) {
  static const std::string none;
  return g.Surface >= 0 && g.Surface < SurfaceSlots ? g.Tables.SurfaceNames[g.Surface][1] : none;
}

// Fitness picks the lines: above 0.5 the fighter chooses to lie down, from there to just above 0
// it cannot go on, and at 0 or less it is unconscious. At -0.7 the lines of inability and fainting
// are followed by the one for values between -1 and -0.5.
void tellState(Game& g, Long target, bool show) {
  Fighter& tgt = g.F(target);
  const auto name = [&] { return DisplayName(g, target); };
  if (tgt.Fitness > 0.5) {
    say(g, show, "Чтобы избежать дальнейших побоев,");
    say(g, show, [&] {
      return std::string("   ") + name() + Gendered(tgt, " решил ", " решила ") + "полежать " +
             lyingPlace(g);
    });
  } else {
    say(g, show, [&] { return name() + " больше не в состоянии"; });
    say(g, show, "   продолжать этот бой");
  }
  if (tgt.Fitness > 0) return;

  if (tgt.Age == 1 && tgt.Sex == 1 && tgt.Direction == Direction::Right)
    tgt.Direction = Direction::DownLeft;
  say(g, show, [&] { return name() + Gendered(tgt, " потерял сознание", " потеряла сознание"); });
  if (tgt.Fitness > -1) {
    if (tgt.Fitness < -0.5) {
      say(g, show,
          Gendered(tgt, "   похоже, ему потребуется лечение", "   этот бой она забудет нескоро"));
    }
  } else {
    say(g, show,
        Gendered(tgt, "   глядя на его состояние, возникает",
                 "   глядя на её состояние, возникает"));
    say(g, show, [&] {
      return std::string("   ") + (tgt.Fitness < -2 ? "сильное " : "") +
             Gendered(tgt, "сомнение, что он выживет", "сомнение, что она выживет");
    });
  }
  // The result is set before KnockDown calls CheckFightEnd, which then returns at once, so this
  // defeat is not recorded twice.
  if (liveAction(g, show) && target == LosingRow.row && g.FightResult == FightResult::None) {
    g.FightResult = FightResult::Defeat;
    RecordResult(g, "D");
  }
}

void takeBelongings(Game& g, Long attacker, Long target, bool show) {
  Fighter& att = g.F(attacker);
  Fighter& tgt = g.F(target);
  if (tgt.HasKnife() != 0) {
    att.HasKnife() = tgt.HasKnife();
    say(g, show,
        [&] { return DisplayName(g, attacker) + Gendered(att, " взял", " взяла") + " нож себе"; });
    tgt.HasKnife() = 0;
  }
  // The stone changes hands as a swap of flags: the attacker's used stone becomes unused again,
  // and the target's counts as used.
  if (att.StoneUsed() && !tgt.StoneUsed()) {
    att.StoneUsed() = False;
    tgt.StoneUsed() = True;
    say(g, show, [&] {
      return DisplayName(g, attacker) + Gendered(att, " обзавёлся", " обзавелась") + " камнем";
    });
  }
}

}  // namespace

void KnockDown(Game& g, Long attacker, Long target, bool surfaceAction, bool show) {
  Fighter& tgt = g.F(target);
  tgt.Status = Status::Lying;
  tellState(g, target, show);
  if (!surfaceAction) takeBelongings(g, attacker, target, show);
  if (!show) return;

  if (liveAction(g, show)) CheckFightEnd(g);
  g.view().UpdateCritter(target);
  // Left alone with the enemy, the friend has to take over the fight.
  const StoryRow friendRow = StoryOf(g.Episode).takesOverForPlayer;
  // The fallen fighter must be the player's and the friend still fighting, so the friend's own
  // fall hands over nothing.
  if (friendRow && target != friendRow.row && isTrue(tgt.Human) &&
      g.F(friendRow.row).Status == Status::Fighting) {
    g.F(friendRow.row).Human = True;
    say(g, show, "Оставшись наедине с врагом,");
    say(g, show, " друг вынужден искать решение");
  }
  OfferTip(g, TipKind::Fall);
}

}  // namespace tv

/*
 * Builds the examination reports as protocol lines, each sent as soon as it is made, so the order
 * of the calls is the order the player reads. The two self reports share their opening lines and
 * the closing fitness line, and the full one puts its closer findings between them. The report on
 * another fighter has its own sequence and stops early for one who is down. The code here only
 * reads the fighters' rows.
 */
#include "control/ExaminationReports.h"

#include <string>

#include "core/Numbers.h"
#include "protocol/Protocol.h"

namespace tv {

namespace {

constexpr Byte AdultYears = 18;

// Fitness is a fraction of one: 0.5 reads as 50%.
std::string fitnessPercent(const Fighter& f) {
  return IntText(100.0 * f.Fitness) + "%";
}

std::string heightAndWeight(const Fighter& f) {
  return "   рост " + std::to_string(f.Height) + "см, вес " + std::to_string(f.Weight) + "кг,";
}

// Zero stands for a size not given. One missing size drops the whole line, and in ReportOn the age
// with it.
bool hasSizes(const Fighter& f) {
  return f.Height != 0 && f.Weight != 0;
}

bool stoneAtHand(const Game& g, const Fighter& f) {
  return !f.StoneUsed() && g.Surface == Surface::Slabs;
}

// The more DangerDamage a fighter has, the more arm loss it takes to hurt: at 30 the limit is
// 0.15, so an ArmFactor of 0.8 hurts and 0.9 does not.
bool armHurts(const Fighter& f) {
  return 1.0 - f.ArmFactor > f.DangerDamage / 200.0;
}

// The lines a fighter can tell about itself at a glance; the full report adds what needs a
// closer look between them.
void glanceAtSelf(Game& g, Long self) {
  const Fighter& f = g.F(self);
  AddProtocolLine(g, DisplayName(g, self) + " изучает себя:");
  if (isTrue(f.RuleBreaker)) AddProtocolLine(g, "   нарушитель правил,");
  if (f.SandInEyes()) AddProtocolLine(g, "   глаза в песке,");
  // Oneself also feels an arm that has only begun to fail.
  if (armHurts(f) || f.ArmFactor < 0.8) AddProtocolLine(g, "   повреждена рука,");
}

void tellOwnFitness(Game& g, Long self) {
  AddProtocolLine(g, "   боеспособность: " + fitnessPercent(g.F(self)));
}

}  // namespace

void SelfReport(Game& g, Long self) {
  const Fighter& f = g.F(self);
  glanceAtSelf(g, self);
  if (f.Bleeding()) AddProtocolLine(g, "   из раны течёт кровь,");
  if (f.HasKnife() != 0) AddProtocolLine(g, "   при себе есть нож,");
  if (stoneAtHand(g, f)) AddProtocolLine(g, "   камень наготове,");
  if (hasSizes(f)) AddProtocolLine(g, heightAndWeight(f));
  // Fitness closes the list: the findings above it end in a comma, this line does not.
  tellOwnFitness(g, self);
}

void ShortSelfReport(Game& g, Long self) {
  glanceAtSelf(g, self);
  tellOwnFitness(g, self);
}

void ReportOn(Game& g, Long self, Long other) {
  const Fighter& me = g.F(self);
  const Fighter& f = g.F(other);
  const bool enemy = isTrue(me.TeamA) != isTrue(f.TeamA);
  AddProtocolLine(g, DisplayName(g, self) + " видит " + (enemy ? "противника" : "союзника") + ":");

  // Only negative Hits take this branch; at 0 the full report still follows.
  if (f.Hits < 0) {
    AddProtocolLine(
        g, std::string("   это небоеспособн") + Gendered(f, "ый ", "ая ") + DisplayName(g, other));
    if (f.Bleeding()) AddProtocolLine(g, "   (нужно срочно остановить кровь)");
    return;
  }
  AddProtocolLine(g, "   это " + DisplayName(g, other) + " (" + IntText(f.Hits) + "/" +
                         std::to_string(f.BaseHits) + "),");
  if (f.HasKnife() != 0) AddProtocolLine(g, "   имеет при себе нож,");
  if (stoneAtHand(g, f)) AddProtocolLine(g, "   камень наготове,");
  if (isTrue(f.RuleBreaker))
    AddProtocolLine(g,
                    std::string("   ") + Gendered(f, "он нарушал", "она нарушала") + " правила,");
  if (f.SandInEyes()) AddProtocolLine(g, "   глаза в песке,");
  // Only a child (Age 0) cries, and a PainCount of 1 is not enough.
  if (f.Age == 0 && f.PainCount > 1) AddProtocolLine(g, "   ребёнок плачет от боли,");
  if (armHurts(f))
    AddProtocolLine(g, std::string("   у ") + Gendered(f, "него", "неё") + " болит рука,");
  if (f.Bleeding()) AddProtocolLine(g, "   есть кровоточащая рана,");
  if (hasSizes(f)) {
    std::string line = heightAndWeight(f);
    // At 17 the line ends after the weight; from 18 the years follow its comma.
    if (f.AgeYears >= AdultYears) line += " " + YearsText(f.AgeYears);
    AddProtocolLine(g, line);
  }
  AddProtocolLine(
      g, std::string("   ") + Gendered(f, "его", "её") + " боеспособность: " + fitnessPercent(f));
}

}  // namespace tv

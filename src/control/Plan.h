#pragma once
// A computer fighter's plan for one turn: up to three actions and a closing empty step.
#include <array>

#include "core/Types.h"

namespace tv {

// What a step does; the meaning of its two arguments depends on it.
enum StepKindCode : Long {
  NoStep = 0,
  TurnInPlace = 1,   // Arg1 -1 or +1
  OffLineStep = 2,   // Arg1, Arg2: column and row offset of one of the six off-line cells
  StraightMove = 3,  // Arg1 direction 0..5, Arg2 number of cells 1..7
  PunchStep = 4,     // Arg1 target, Arg2 BlowSpeed 0..4
  PalmStep = 5,      // Arg1 target
  PushStep = 6,      // Arg1 target
  SurfaceStep = 7,   // Arg1 target
  KickStep = 8,      // Arg1 target
};

struct PlanStep {
  Long Kind = NoStep;
  Long Arg1 = 0;
  Long Arg2 = 0;
  bool operator==(const PlanStep&) const = default;
};

// A fixed record of 49 Longs; steps are numbered from 1 and only 1..4 are ever used.
struct Plan {
  static constexpr int Capacity = 16;
  Long StepCount = 0;
  std::array<Long, Capacity> StepKind{};
  std::array<Long, Capacity> StepArg1{};
  std::array<Long, Capacity> StepArg2{};

  PlanStep step(int k) const { return {StepKind[k - 1], StepArg1[k - 1], StepArg2[k - 1]}; }
  void setStep(int k, const PlanStep& s) {
    StepKind[k - 1] = s.Kind;
    StepArg1[k - 1] = s.Arg1;
    StepArg2[k - 1] = s.Arg2;
  }
  bool operator==(const Plan&) const = default;
};

// The cells between two straight lines, reachable by one off-line step, in the order the search
// tries them.
inline constexpr std::array<std::array<Long, 2>, 6> OffLineOffsets{
    {{-3, -1}, {-3, 1}, {0, -2}, {0, 2}, {3, -1}, {3, 1}}};

}  // namespace tv

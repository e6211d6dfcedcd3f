#pragma once
// The whole screen of a fight nobody watches (the headless runner, the fuzzers, tests that count
// a few calls): it draws nothing, never waits, answers every question with No, and ends a series
// of computer turns once it has had as many as its limit allows.
#include "control/TurnScreen.h"
#include "core/Dialogs.h"
#include "core/FightView.h"
#include "situations/GameWindows.h"

namespace tv {

class SilentView : public QuietFightView,
                   public QuietDialogs,
                   public QuietTurnScreen,
                   public QuietWindows {
 public:
  explicit SilentView(long turnLimit) : m_turnsLeft(turnLimit) {}
  bool KeepFighting() override { return --m_turnsLeft > 0; }

 private:
  long m_turnsLeft;
};

}  // namespace tv

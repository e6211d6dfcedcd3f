#pragma once
// Counts the load commands a program runs from its event loop, running the game's own each time.
#include "app/GameProgram.h"
#include "core/Game.h"
#include "situations/LoadSituation.h"

namespace tv::test {

struct LoadCount {
  long loads = 0;
  long agains = 0;  // of them, the ones that loaded the last episode again ("Ещё раз")

  void countOn(ui::GameProgram& program) {
    program.setLoadCommand([this](Game& g, bool again) {
      ++loads;
      if (again) ++agains;
      return ui::RunLoadCommand(g, again);
    });
  }
};

}  // namespace tv::test

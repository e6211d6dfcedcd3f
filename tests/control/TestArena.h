#pragma once
// A game ready for a fight in tests: a private program folder, recording view and protocol, a
// fixed clock, and helpers that put fresh fighters on the field.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "core/EpisodeTables.h"
#include "core/Game.h"
#include "core/Geometry.h"
#include "core/StartUp.h"
#include "fight/CurrentCharacteristics.h"
#include "situations/GameStart.h"
#include "support/FighterSetup.h"
#include "support/FixedClock.h"
#include "support/Recording.h"
#include "support/TestFolder.h"

namespace tv::test {

class Arena {
 public:
  explicit Arena(std::uint64_t seed = 1) : game(std::make_unique<Game>()) {
    Game& g = *game;
    InitialiseGame(g, StartupOptions{});
    g.setRandom(std::make_unique<SeededRandom>(seed));
    g.setView(&view);
    g.setProtocol(&protocol);
    g.setClock(&clock);
    g.ProgramFolder = folder;
    g.CurrentFolder = folder;
    g.Busy = false;
    g.LiveOutput = true;
    g.SoundOn = false;
    // The whole field is walkable outside the first episode; this one ends a fight when a
    // human fighter reaches its gate at (20, -18).
    g.Episode = Episode::ParkMeeting;
  }
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  Game& g() { return *game; }

  // A default personage, healed, standing at (x, y) facing `direction`.
  Long add(Long x, Long y, bool teamA, bool human = false, Long direction = 0) {
    const Long n = PlaceDefaultFighter(*game, x, y, teamA, direction, human);
    RebuildOccupancy(*game);
    return n;
  }

  std::unique_ptr<Game> game;
  RecordingView view;
  RecordingProtocol protocol;
  FixedClock clock;
  TestFolder programFolder;
  std::filesystem::path folder = programFolder.path();
};

// Rows compared field by field, the doubles by their bits (so -0 and NaN count too).
inline bool sameBits(const Fighter& a, const Fighter& b) {
  double Fighter::*const doubles[] = {&Fighter::Hits,     &Fighter::Velocity, &Fighter::Intuition,
                                      &Fighter::Attack,   &Fighter::Shield,   &Fighter::Kick,
                                      &Fighter::Defence,  &Fighter::Critical, &Fighter::Fitness,
                                      &Fighter::ArmFactor};
  for (auto field : doubles) {
    if (std::memcmp(&(a.*field), &(b.*field), sizeof(double)) != 0) return false;
  }
  Fighter x = a;
  Fighter y = b;
  for (auto field : doubles) x.*field = y.*field = 0;
  return x == y;
}

}  // namespace tv::test

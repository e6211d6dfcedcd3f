#pragma once
// Games ready for a fight in tests: a private program folder, a recording view and protocol and a
// fixed clock, with helpers that put fresh fighters on the field. The arena is the computer's
// search table, with a seeded generator and no sound; the stage is a fight already running in
// the gym, with the sounds heard and the rolls scripted.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/EpisodeTables.h"
#include "core/Game.h"
#include "core/Geometry.h"
#include "core/StartUp.h"
#include "fight/CurrentCharacteristics.h"
#include "situations/GameStart.h"
#include "support/FighterSetup.h"
#include "support/FixedClock.h"
#include "support/Recording.h"
#include "support/ScriptedRandom.h"
#include "support/TestFolder.h"

namespace tv::test {

// What every fight fixture shares: a fresh game wired to the recorders and the clock, playing in
// its own folder, nobody busy and the output live.
class StagedGame {
 public:
  StagedGame(const StagedGame&) = delete;
  StagedGame& operator=(const StagedGame&) = delete;

  Game& g() { return *game; }
  Fighter& F(Long n) { return game->F(n); }

  // Sound files played, relative to the program folder.
  std::vector<std::string> sounds() const {
    std::vector<std::string> out;
    const std::string prefix = "PlaySound " + folder.string() + "/";
    for (const auto& c : view.calls) {
      if (c.rfind(prefix, 0) == 0) out.push_back(c.substr(prefix.size()));
    }
    return out;
  }

  // The protocol without the result announcements, which belong to the statistics module.
  std::vector<std::string> narration() const {
    std::vector<std::string> out;
    for (const auto& line : protocol.lines) {
      if (line != "Победа" && line != "Ничья" && line != "Поражение") out.push_back(line);
    }
    return out;
  }

  RecordingView view;
  RecordingProtocol protocol;
  FixedClock clock;
  TestFolder programFolder;
  std::filesystem::path folder = programFolder.path();
  // Last, so that the game goes before the recorders it points to.
  std::unique_ptr<Game> game = std::make_unique<Game>();

 protected:
  StagedGame(Long episode, bool soundOn) {
    Game& g = *game;
    InitialiseGame(g, StartupOptions{});
    g.setView(&view);
    g.setProtocol(&protocol);
    g.setClock(&clock);
    g.Files.ProgramFolder = folder;
    g.Files.CurrentFolder = folder;
    g.Busy = false;
    g.LiveOutput = true;
    g.Options.SoundOn = soundOn;
    g.Episode = episode;
  }
};

// The computer's search table: a seeded generator, no sound, no fight running yet.
class Arena : public StagedGame {
 public:
  // The whole field is walkable outside the first episode; this one ends a fight when a human
  // fighter reaches its gate at (20, -18).
  explicit Arena(std::uint64_t seed = 1) : StagedGame(Episode::ParkMeeting, false) {
    game->setRandom(std::make_unique<SeededRandom>(seed));
  }

  // A default personage, healed, standing at (x, y) facing `direction`.
  Long add(Long x, Long y, bool teamA, bool human = false, Long direction = 0) {
    const Long n = PlaceDefaultFighter(*game, x, y, teamA, direction, human);
    RebuildOccupancy(*game);
    return n;
  }
};

struct NewFighter {
  std::string name = "Боец";
  Long sex = 0;
  Long age = 1;
  Long x = 0;
  Long y = 0;
  Long direction = 0;
  bool teamA = false;
  bool human = false;
};

// A fight running, with the sounds heard and the rolls scripted by the test.
class FightStage : public StagedGame {
 public:
  // "4. Выживание в пустыне" carries no story rule of the mechanics; the gym is the plainest
  // surface.
  explicit FightStage(Long episode = Episode::DesertSurvival, Long surface = Surface::Gym)
      : StagedGame(episode, true) {
    game->Surface = surface;
    game->FightActive = true;
  }

  // A default personage healed and placed; 20 action points and the aim "to teach a lesson".
  Long add(const NewFighter& who) {
    Game& g = *game;
    const Long n = ++g.FighterCount;
    Fighter& f = g.F(n);
    f = g.F(0);
    f.setNameUtf8(who.name);
    f.Sex = who.sex;
    f.Age = who.age;
    f.Dress = who.age == 0 ? 0 : 2;
    f.OnField = True;
    f.TeamA = toBoolean(who.teamA);
    f.Human = toBoolean(who.human);
    RestoreFighter(g, n);
    f.X = who.x;
    f.Y = who.y;
    f.Direction = who.direction;
    f.ActionPoints = 20;
    f.AimInjure = False;
    RebuildOccupancy(g);
    return n;
  }

  // Sets hits and brings the current characteristics in line with them.
  void setHits(Long n, double hits) {
    F(n).Hits = hits;
    RecomputeCurrent(*game, n);
  }
  void giveKnife(Long n) {
    F(n).HasKnife() = 1;
    RecomputeCurrent(*game, n);
  }

  ScriptedRandom& script(std::vector<double> rolls) {
    auto random = std::make_unique<ScriptedRandom>(std::move(rolls));
    ScriptedRandom& ref = *random;
    game->setRandom(std::move(random));
    scripted = &ref;
    return ref;
  }

  ScriptedRandom* scripted = nullptr;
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

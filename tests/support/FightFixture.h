#pragma once
// A game with a few fighters on the field, a recording view and protocol, a fixed clock and a
// scripted generator: the stage for driving moves and blows in tests.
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
#include "support/FixedClock.h"
#include "support/Recording.h"
#include "support/ScriptedRandom.h"
#include "support/TestFolder.h"

namespace tv::test {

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

class FightStage {
 public:
  // "4. Выживание в пустыне" carries no story rule of the mechanics; the gym is the plainest
  // surface.
  explicit FightStage(Long episode = Episode::DesertSurvival, Long surface = Surface::Gym)
      : game(std::make_unique<Game>()) {
    Game& g = *game;
    InitialiseGame(g, StartupOptions{});
    g.setView(&view);
    g.setProtocol(&protocol);
    g.setClock(&clock);
    g.Episode = episode;
    g.Surface = surface;
    g.LiveOutput = true;
    g.SoundOn = true;
    g.Busy = false;
    g.FightActive = true;
    g.ProgramFolder = folder;
    g.CurrentFolder = folder;
  }
  FightStage(const FightStage&) = delete;
  FightStage& operator=(const FightStage&) = delete;

  Game& g() { return *game; }
  Fighter& F(Long n) { return game->F(n); }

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
  std::unique_ptr<Game> game;
  ScriptedRandom* scripted = nullptr;
  TestFolder programFolder;
  std::filesystem::path folder = programFolder.path();
};

}  // namespace tv::test

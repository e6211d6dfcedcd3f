#pragma once
// A game ready to run "Загрузить ситуацию": a program folder with its situations folder, a
// recording view that plays the chooser, a fixed clock and a seeded generator.
#include <filesystem>
#include <memory>
#include <string>

#include "core/EpisodeTables.h"
#include "core/Game.h"
#include "core/StartUp.h"
#include "situations/GameStart.h"
#include "situations/SituationFile.h"
#include "support/FighterSetup.h"
#include "support/FixedClock.h"
#include "support/Recording.h"
#include "support/TestFolder.h"

namespace tv::test {

// What an episode's situation file holds.
struct EpisodeSituation {
  Long onField = 0;
  Long offField = 0;  // more rows, after those on the field, not on it
  Long hurtRow = 0;   // this row has lost a hit point
  bool fightActive = false;
  bool allComputer = false;  // row 1 too is the computer's: the fight plays itself out
};

inline std::string episodeId(Long episode) {
  return std::string(EpisodeIds[static_cast<std::size_t>(episode)]);
}

class LoadStage {
 public:
  LoadStage() {
    std::filesystem::create_directories(vesk);
    Game& g = *game;
    InitialiseGame(g, StartupOptions{});
    g.Files.ProgramFolder = folder.path();
    g.Files.CurrentFolder = folder.path();
    g.setView(&view);
    g.setProtocol(&protocol);
    g.setClock(&clock);
    g.setRandom(std::make_unique<SeededRandom>(7));
    g.LiveOutput = true;
    g.Busy = false;  // the screen is idle once its pictures are loaded
  }
  LoadStage(const LoadStage&) = delete;
  LoadStage& operator=(const LoadStage&) = delete;

  Game& g() { return *game; }

  // Writes the situation of an episode: row 1 is the player's, in team Б; the others alternate
  // between the teams, computer-controlled.
  void writeSituation(Long episode, const EpisodeSituation& s) {
    auto w = std::make_unique<Game>();
    InitialiseGame(*w, StartupOptions{});
    for (Long i = 1; i <= s.onField + s.offField; ++i) {
      const Long n =
          PlaceDefaultFighter(*w, 2 * i - 14, 2, i % 2 == 0, 0, i == 1 && !s.allComputer);
      if (i > s.onField) w->F(n).OnField = False;
    }
    if (s.hurtRow > 0) w->F(s.hurtRow).Hits -= 1;
    w->FightActive = s.fightActive;
    ASSERT_TRUE(WriteSituation(*w, vesk / (episodeId(episode) + ".bxs")));
  }
  void writeIntro(Long episode, const std::string& bytes) {
    writeFile(vesk / (episodeId(episode) + ".txt"), bytes);
  }

  // The player picks this episode every time the chooser comes up.
  void choose(Long episode) {
    view.onRunChooser = [this, episode](const ChooserRequest&) {
      game->Episode = episode;
      return ChooserResult{true, episodeId(episode)};
    };
  }

  TestFolder folder;
  std::filesystem::path vesk = folder / "Vesk";
  RecordingView view;
  RecordingProtocol protocol;
  FixedClock clock;
  std::unique_ptr<Game> game = std::make_unique<Game>();
};

}  // namespace tv::test

#pragma once
// The battle screen as the program shows it: beside the fight, its turns and the player's
// commands, it opens the windows around the fights (the chooser, the settings, an episode's
// intro with its music, the links it offers). Those belong to the situations, which the battle
// layer comes before, so they are added here.
#include <functional>
#include <string>

#include "battle/ui/BattleScreen.h"
#include "situations/GameWindows.h"

namespace tv::ui {

class ProgramScreen final : public BattleScreen, public GameWindows {
 public:
  ProgramScreen(Game& game, EventPacing& pacing, Audio& audio);

  // The chooser window and the settings window, wired in by the program.
  std::function<ChooserResult(const ChooserRequest&)> runChooser;
  std::function<void()> runSettings;

  IntroAnswer AskOkSkipCancel(const std::string& text, const std::string& title, MessageIcon icon,
                              bool okOnly) override;
  ChooserResult RunChooser(const ChooserRequest& request) override;
  void ShowSettings() override;
  bool OpenUrl(const std::string& url) override;
  bool MusicAvailable() override;
  void PlayMusic(const std::string& path) override;
  void StopMusic() override;

 private:
  EventPacing& m_pacing;
  Audio& m_audio;
};

}  // namespace tv::ui

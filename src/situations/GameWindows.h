#pragma once
// The windows of the game around its fights: the chooser, the settings, an episode's intro with
// its music, and the links it offers. The battle screen implements them beside its turn screen
// (control/TurnScreen.h); the headless runner and the tests stand in with quiet or recording
// views. Each window is modal and waits as battle/Waiting.h tells.
#include <string>

#include "core/Dialogs.h"
#include "situations/ChooserRequest.h"

namespace tv {

class GameWindows {
 public:
  virtual ~GameWindows() = default;

  // The first box of an intro the player has read to the end before: OK, "Пропустить" (the rest
  // of the intro) and Cancel, or OK and "Пропустить" alone when okOnly.
  enum class IntroAnswer { Ok, Skip, Cancel };
  virtual IntroAnswer AskOkSkipCancel(const std::string& text, const std::string& title,
                                      MessageIcon icon, bool okOnly) = 0;
  // The chooser window, modal: returns once the player has closed it.
  virtual ChooserResult RunChooser(const ChooserRequest& request) = 0;
  // The settings window (from the main menu or the chooser), modal.
  virtual void ShowSettings() = 0;
  // Open a link or address with the system's handler; false when nothing opened it.
  virtual bool OpenUrl(const std::string& url) = 0;
  // Music of an episode's intro: whether any can play, and playing a MIDI file in the background.
  virtual bool MusicAvailable() = 0;
  virtual void PlayMusic(const std::string& path) = 0;
  virtual void StopMusic() = 0;
};

// No windows: an intro box is read to its end (OK), the chooser is left without a choice, no link
// opens and no music plays.
class QuietWindows : public GameWindows {
 public:
  IntroAnswer AskOkSkipCancel(const std::string&, const std::string&, MessageIcon, bool) override {
    return IntroAnswer::Ok;
  }
  ChooserResult RunChooser(const ChooserRequest&) override { return {}; }
  void ShowSettings() override {}
  bool OpenUrl(const std::string&) override { return false; }
  bool MusicAvailable() override { return false; }
  void PlayMusic(const std::string&) override {}
  void StopMusic() override {}
};

}  // namespace tv

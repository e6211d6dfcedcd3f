#pragma once
// What the mechanics of a fight ask of the screen and the speakers: the fighters drawn where a
// step or a blow has them, the pauses that pace an action, its sounds, the cloud of a
// disqualification and the first fights' tips. The rules call it only for a real action (show
// True) and, for sounds, only while LiveOutput and SoundOn hold. The rest of the screen belongs
// to the layers above (control/TurnScreen.h, situations/GameWindows.h, core/Dialogs.h); one object
// usually stands for all of them (Game::setView). How the waits behave: battle/Waiting.h.
#include <string>

#include "core/Types.h"

namespace tv {

class FightView {
 public:
  virtual ~FightView() = default;

  // Redraw fighter n at its cell with the frame of its sex, dress, status and facing.
  virtual void UpdateCritter(Long n) = 0;
  // Draw fighter n displaced from its cell towards a direction by a fraction of a step.
  virtual void UpdateCritterEx(Long n, Long direction, double fraction) = 0;
  // Put fighter n's upper image with its top-left at the pixel; the lower one 48 pixels below.
  virtual void PlaceCritter(Long n, Long left, Long top) = 0;
  // Restack all fighter images and marks.
  virtual void ZOrders() = 0;

  // Block for ms milliseconds while pending window events keep running.
  virtual void Wait(Long ms) = 0;
  // Let pending window events run once.
  virtual void DoEvents() = 0;
  // Play a WAV file to its end (a full path).
  virtual void PlaySound(const std::string& path) = 0;

  // The cloud label ("Дисквалификация") with its top-left at the pixel, and its end.
  virtual void ShowCloudAt(const std::string& text, Long left, Long top) = 0;
  virtual void HideCloud() = 0;

  // A tip of the first fights over the field, with "Понятно" and "Больше не подсказывать"; false
  // when none could be shown now (another tip is still up, or the view shows no tips).
  virtual bool ShowTip(const std::string& title, const std::string& text) = 0;
  // The player's settings changed (the settings window, F11): the window, its zoom and the
  // volumes follow them, and they are kept for the next run.
  virtual void PreferencesChanged() = 0;
};

// A fight nobody watches: nothing drawn, no pause, no sound, no tip.
class QuietFightView : public FightView {
 public:
  void UpdateCritter(Long) override {}
  void UpdateCritterEx(Long, Long, double) override {}
  void PlaceCritter(Long, Long, Long) override {}
  void ZOrders() override {}
  void Wait(Long) override {}
  void DoEvents() override {}
  void PlaySound(const std::string&) override {}
  void ShowCloudAt(const std::string&, Long, Long) override {}
  void HideCloud() override {}
  bool ShowTip(const std::string&, const std::string&) override { return false; }
  void PreferencesChanged() override {}
};

}  // namespace tv

#pragma once
// How the fight mechanics reach the protocol, the speakers and the clock. A step taken without
// show (a preview, a trial blow) and every step of a silent simulation change nothing but fighter
// rows, so every outside effect goes through one gate, liveAction.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/Game.h"
#include "core/Geometry.h"
#include "core/Numbers.h"
#include "fight/Narration.h"
#include "protocol/Protocol.h"

namespace tv {

// While it lives, the fight is only simulated: the computer opponent tries thousands of blows
// per turn on the real fighter table, and none of them is told, heard, counted or recorded.
// Simulations may nest; the output is as it was once the outermost one ends.
class SilentSimulation {
 public:
  explicit SilentSimulation(Game& g) : m_game(g), m_wasLive(g.LiveOutput) { g.LiveOutput = false; }
  ~SilentSimulation() { m_game.LiveOutput = m_wasLive; }
  SilentSimulation(const SilentSimulation&) = delete;
  SilentSimulation& operator=(const SilentSimulation&) = delete;

 private:
  Game& m_game;
  bool m_wasLive;
};

// A real action outside any simulation: only then do lines reach the protocol and sounds the
// speakers (nothing that is only told or heard is even composed otherwise), and only then do
// results, the hidden-fighter mark, spare stones and verdicts count.
// Two switches on purpose: `show` is the caller's (the search's and the novice's trial steps pass
// false), LiveOutput the game's (off inside a SilentSimulation). In the program `show` is false
// only inside a simulation, but the tests play real actions with `show` false and the output live
// to see that nothing is drawn, so folding `show` into LiveOutput would change what they pin.
inline bool liveAction(const Game& g, bool show) {
  return show && g.LiveOutput;
}
inline bool sounding(const Game& g, bool show) {
  return liveAction(g, show) && g.Options.SoundOn;
}

inline void say(Game& g, bool show, std::string_view text) {
  if (liveAction(g, show)) AddProtocolLine(g, std::string(text));
}
// A line whose text is composed only when it will be told.
template <class Compose>
requires std::is_invocable_r_v<std::string, Compose&>
void say(Game& g, bool show, Compose&& compose) {
  if (liveAction(g, show)) AddProtocolLine(g, compose());
}

// Plays a sound of the program's tree (a path relative to the program folder) to its end; true
// when it was played.
inline bool playSound(Game& g, bool show, const char* relative) {
  if (!sounding(g, show)) return false;
  g.view().PlaySound(g.Files.programPath(relative).string());
  return true;
}
// Plays one of fighter n's voice sounds to its end; true when it was played.
inline bool playVoice(Game& g, bool show, Long n, const char* file) {
  if (!sounding(g, show)) return false;
  g.view().PlaySound(VoiceFolder(g, n) + file);
  return true;
}

// Current speed as a divisor of waits and reserves: a fighter worn below one point of speed (or
// read from a damaged file) counts as speed 1, so no wait becomes infinite.
inline double speedDivisor(const Fighter& f) {
  return f.Velocity >= 1.0 ? f.Velocity : 1.0;
}

// floor(numerator / speed) milliseconds.
inline Long paceWait(double numerator, const Fighter& f) {
  return clampToLong(std::floor(numerator / speedDivisor(f)));
}

// Movement class 0..4; values a damaged file may bring count as the nearest class.
inline Long movementClass(const Fighter& f) {
  return std::clamp<Long>(f.BaseMotionAccel, 0, 4);
}

}  // namespace tv

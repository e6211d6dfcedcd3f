#pragma once
// How the game waits on the one user-interface thread. A wait lets window events run and sleeps
// until the next one or the end of its time; nothing spins. Once the window has been closed every
// wait throws ProgramClosing, which unwinds whatever the game was in the middle of (a step, a
// sound, a message box, a series of computer turns) back to the event handler that started it:
// the program then ends without finishing the action, so nothing is written half.
#include <functional>

namespace tv::ui {

struct ProgramClosing {};

class EventPacing {
 public:
  // The window is going away: every wait from now on ends the action that waits.
  void requestClose() { m_closing = true; }
  bool closing() const { return m_closing; }

  // Blocks for ms milliseconds while window events keep running.
  void wait(int ms);
  // Tests that drive the windows with many thousands of events run the game's waits this many
  // times as long (0.001 makes the 400 ms pause at a turn start a wait of a millisecond, sounds
  // end as soon); the game itself always keeps 1, its waits as they are.
  void setTimeScale(double scale) { m_timeScale = scale; }
  double timeScale() const { return m_timeScale; }
  // A wait of ms milliseconds at the time scale.
  int scaled(int ms) const;
  // Lets pending window events run once.
  void doEvents();
  // Sleeps until window events arrive and runs them (one step of a modal wait).
  void waitForEvents();
  // Throws ProgramClosing once the window has been closed.
  void checkOpen() const;

  // Runs an event handler's call into the game. A close during it ends it quietly; the depth
  // tells whether another such call is still running further down the stack.
  void guard(const std::function<void()>& call);
  int depth() const { return m_depth; }

 private:
  bool m_closing = false;
  int m_depth = 0;
  double m_timeScale = 1.0;
};

}  // namespace tv::ui

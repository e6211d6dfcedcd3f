// The game's waits: as long as asked by default, and shortened only by a time scale a test sets;
// a sound at such a scale ends with its scaled length; after a close every wait throws.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

#include "core/ui/Audio.h"
#include "core/ui/EventPacing.h"

namespace tv::test {
namespace {

using ui::EventPacing;

qint64 timed(const std::function<void()>& action) {
  QElapsedTimer timer;
  timer.start();
  action();
  return timer.elapsed();
}

TEST(EventPacing, WaitsTheWholeTimeUnlessATestSpeedsItUp) {
  EventPacing pacing;
  EXPECT_EQ(pacing.timeScale(), 1.0);
  EXPECT_EQ(pacing.scaled(400), 400);
  EXPECT_GE(timed([&] { pacing.wait(120); }), 119);
  pacing.setTimeScale(0.001);
  EXPECT_EQ(pacing.scaled(400), 0);
  EXPECT_EQ(pacing.scaled(1000), 1);
  EXPECT_LT(timed([&] {
              for (int i = 0; i < 20; ++i) pacing.wait(400);
            }),
            400);
}

TEST(EventPacing, WindowEventsRunDuringAWait) {
  EventPacing pacing;
  bool ran = false;
  QTimer::singleShot(10, [&] { ran = true; });
  pacing.wait(60);
  EXPECT_TRUE(ran);
}

TEST(EventPacing, AfterACloseEveryWaitThrowsAndTheGuardEndsTheCallQuietly) {
  EventPacing pacing;
  int reached = 0;
  pacing.guard([&] {
    ++reached;
    pacing.requestClose();
    pacing.wait(1);
    ++reached;
  });
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(pacing.depth(), 0);
  EXPECT_THROW(pacing.doEvents(), ui::ProgramClosing);
}

TEST(EventPacing, ASoundPlaysToItsEndOrToItsScaledEnd) {
  ui::Audio audio;
  ASSERT_TRUE(audio.deviceOpen()) << "no audio device (SDL_AUDIODRIVER=dummy is enough)";
  const std::string sound = std::string(TALIVERIA_GAME_DIR) + "/Sounds/misc/Knife.wav";
  EventPacing pacing;
  const qint64 whole = timed([&] { audio.playToEnd(sound, pacing); });
  EXPECT_GT(whole, 200);
  pacing.setTimeScale(0.001);
  EXPECT_LT(timed([&] { audio.playToEnd(sound, pacing); }), whole / 4);
}

}  // namespace
}  // namespace tv::test

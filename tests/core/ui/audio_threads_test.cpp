// The music's synthesizer loads its soundfont on the game's own thread only: no team of
// threads, one a core, that spin idle after every load (at every intro).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>

#include "core/ui/Audio.h"

namespace tv::test {
namespace {

long threadCount() {
  long count = 0;
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
    ++count;
  return count;
}

TEST(Audio, TheSynthesizerLoadsItsSoundfontOnOneThread) {
  using MaxThreads = int (*)();
  const auto maxThreads = reinterpret_cast<MaxThreads>(dlsym(RTLD_DEFAULT, "omp_get_max_threads"));
  if (!maxThreads) GTEST_SKIP() << "the synthesizer here does not use OpenMP";
  ui::Audio audio;
  EXPECT_EQ(maxThreads(), 1);
  if (!audio.musicAvailable()) GTEST_SKIP() << "no music here";
  const long before = threadCount();
  audio.playMusic(TALIVERIA_GAME_DIR "/Vesk/1.mid");
  QTest::qWait(100);
  // The mixer's own thread may come; a team would be one a core.
  EXPECT_LE(threadCount(), before + 2);
  audio.stopMusic();
}

}  // namespace
}  // namespace tv::test

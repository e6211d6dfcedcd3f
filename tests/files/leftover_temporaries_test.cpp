// The temporary files a copy of the game killed in the middle of writing left behind: at the
// next start only those of the game's own kind, of processes that no longer run, go.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "files/ReplaceFile.h"
#include "support/TestFolder.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

// A process id that has just ended (and so runs no more), and one of a process that runs.
pid_t endedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(LeftoverTemporaries, OnlyTheGamesOwnOfEndedProcessesAreRemoved) {
  test::TestFolder folder;
  for (const char* sub : {"Vesk", "FightLogs", "Personages", "Other"})
    fs::create_directories(folder / sub);
  const pid_t running = ::fork();
  ASSERT_GE(running, 0);
  if (running == 0) {
    for (;;) ::pause();
  }
  const std::string ended = std::to_string(endedProcess());
  const std::string own = std::to_string(::getpid());
  const std::string alive = std::to_string(running);

  const std::vector<std::string> leftovers = {
      "Vesk/1.stat.~" + ended + ".0.tmp", "FightLogs/1_Fight_x.zip.~" + ended + ".12.tmp",
      "Personages/Ира.bxp.~" + own + ".0.tmp", "Taliveria.ini.~" + ended + ".1.tmp"};
  const std::vector<std::string> kept = {
      "Vesk/2.bxs.~" + alive + ".0.tmp",  // a copy that is still writing
      "Vesk/1.tmp",
      "Vesk/notes.~12.txt",
      "Vesk/x.~abc.0.tmp",
      "Vesk/.~" + ended + ".0.tmp",
      "Vesk/y.~" + ended + ".tmp",
      "Other/z.~" + ended + ".0.tmp",
      "Vesk/1.stat"};
  for (const std::string& name : leftovers) test::writeFile(folder / name, "half");
  for (const std::string& name : kept) test::writeFile(folder / name, "mine");
  fs::create_directory(folder / ("Vesk/dir.~" + ended + ".0.tmp"));

  EXPECT_EQ(RemoveLeftoverTemporaries(folder.path()), static_cast<int>(leftovers.size()));
  for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(folder / name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(folder / name)) << name;
  EXPECT_TRUE(fs::is_directory(folder / ("Vesk/dir.~" + ended + ".0.tmp")));

  ::kill(running, SIGKILL);
  ::waitpid(running, nullptr, 0);
}

TEST(LeftoverTemporaries, TheNamesAreThoseAReplacementGivesItsTemporaryFile) {
  test::TestFolder folder;
  const fs::path temp = reserveSiblingTemp(folder / "1.stat");
  ASSERT_FALSE(temp.empty());
  long pid = 0;
  EXPECT_TRUE(IsReplacementTemp(temp.filename().string(), pid)) << temp;
  EXPECT_EQ(pid, ::getpid());
  EXPECT_FALSE(IsReplacementTemp("1.stat", pid));
  EXPECT_FALSE(IsReplacementTemp("a.~1234567890.0.tmp", pid));  // more digits than a process id
}

}  // namespace
}  // namespace tv

// One running game per folder: the lock a second copy finds taken, and that the system lets go
// of when the holder dies, however it dies.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/FolderLock.h"
#include "support/TestFolder.h"

namespace tv {
namespace {

TEST(FolderLock, ASecondHolderFindsTheFolderTaken) {
  test::TestFolder folder;
  {
    const FolderLock first(folder.path());
    ASSERT_TRUE(first.held());
    const FolderLock second(folder.path());
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(second.heldElsewhere());
  }
  const FolderLock again(folder.path());
  EXPECT_TRUE(again.held());
  EXPECT_EQ(GameAlreadyRunningText(folder.path()),
            "Таливерия уже запущена с папкой " + folder.path().string() +
                ". Вторая копия игры закрывается: две копии записывали бы свои бои в одни и те "
                "же файлы.");
}

// A copy killed with SIGKILL leaves no lock behind: nothing has to be found stale.
TEST(FolderLock, AHolderKilledOutrightLetsGo) {
  test::TestFolder folder;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const FolderLock lock(folder.path());
    const char held = lock.held() ? 'y' : 'n';
    [[maybe_unused]] const ssize_t written = ::write(ready[1], &held, 1);
    for (;;) ::pause();
  }
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  EXPECT_EQ(held, 'y');
  EXPECT_TRUE(FolderLock(folder.path()).heldElsewhere());
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(FolderLock(folder.path()).held());
  ::close(ready[0]);
  ::close(ready[1]);
}

// A folder the game cannot write holds nothing to share: no lock, and no copy is sent away.
TEST(FolderLock, AFolderThatIsNotThereIsNobodysFolder) {
  test::TestFolder folder;
  const FolderLock lock(folder / "missing");
  EXPECT_FALSE(lock.held());
  EXPECT_FALSE(lock.heldElsewhere());
  EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

}  // namespace
}  // namespace tv

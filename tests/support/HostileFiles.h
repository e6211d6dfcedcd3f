#pragma once
// What a player's folder may hold under a file's name that no reader can read to its end: a
// named pipe nobody writes to, the endless /dev/zero, a file of gigabytes, a folder. And a
// deadline for a reader given one: a reader that waits is failed instead of hanging the tests.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>

namespace tv::test {

enum class Hostile { Pipe, EndlessDevice, Huge, Folder };

inline const char* hostileName(Hostile kind) {
  switch (kind) {
    case Hostile::Pipe:
      return "Pipe";
    case Hostile::EndlessDevice:
      return "DevZero";
    case Hostile::Huge:
      return "ThreeGigabytes";
    case Hostile::Folder:
      return "Folder";
  }
  return "?";
}

// The huge file is sparse: it costs no disk, but its size is what the system reports.
inline constexpr off_t HugeFileSize = off_t{3} << 30;

// Puts a hostile thing at path (replacing whatever was there).
inline void makeHostile(const std::filesystem::path& path, Hostile kind) {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
  std::filesystem::create_directories(path.parent_path(), ec);
  switch (kind) {
    case Hostile::Pipe:
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
      break;
    case Hostile::EndlessDevice:
      std::filesystem::create_symlink("/dev/zero", path);
      break;
    case Hostile::Huge: {
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ASSERT_GE(fd, 0) << path;
      ASSERT_EQ(::ftruncate(fd, HugeFileSize), 0);
      ::close(fd);
      break;
    }
    case Hostile::Folder:
      std::filesystem::create_directories(path);
      break;
  }
}

// Runs the call and fails the test when it has not returned within the deadline. A call waiting
// on a pipe is set free by a writer that comes and goes; any other stays, so the test program
// ends at once rather than hang or fill the memory.
inline void withinDeadline(const std::function<void()>& call, const std::filesystem::path& pipe,
                           std::chrono::seconds deadline = std::chrono::seconds(10)) {
  std::packaged_task<void()> task(call);
  std::future<void> done = task.get_future();
  std::thread runner(std::move(task));
  if (done.wait_for(deadline) == std::future_status::ready) {
    runner.join();
    done.get();
    return;
  }
  const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
  if (writer >= 0) ::close(writer);
  if (done.wait_for(std::chrono::seconds(2)) == std::future_status::ready) {
    runner.join();
    ADD_FAILURE() << "the reader waited on " << pipe << " until a writer came";
    return;
  }
  std::fprintf(stderr, "the reader of %s never returned\n", pipe.c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace tv::test

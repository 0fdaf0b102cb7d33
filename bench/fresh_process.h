#pragma once
// Runs a measurement in a forked child, so that it starts with no picture,
// glyph or sound made before, and hands its plain figures back through a pipe.
// The parent must not run the game itself: a fork copies only the calling
// thread, and a child whose picture painters stayed behind waits for them
// for ever.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <type_traits>

namespace bench {

// `run()` in a fresh child; value-initialised figures when the child fails.
template <class Run>
auto InFreshProcess(Run run) {
  using Figures = decltype(run());
  static_assert(std::is_trivially_copyable_v<Figures>, "figures cross a pipe as bytes");
  std::error_code error;
  const auto threads = std::distance(std::filesystem::directory_iterator("/proc/self/task", error), {});
  if (!error && threads > 1) {
    std::fprintf(stderr, "a fresh process cannot be forked from one with %ld threads\n", long(threads));
    return Figures{};
  }
  int fds[2];
  if (::pipe(fds) != 0) return Figures{};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    const Figures f = run();
    const ssize_t written = ::write(fds[1], &f, sizeof f);
    ::_exit(written == ssize_t(sizeof f) ? 0 : 1);
  }
  ::close(fds[1]);
  Figures f;
  if (::read(fds[0], &f, sizeof f) != ssize_t(sizeof f)) f = {};
  ::close(fds[0]);
  ::waitpid(child, nullptr, 0);
  return f;
}

}  // namespace bench

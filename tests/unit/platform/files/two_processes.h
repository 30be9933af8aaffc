// Real processes for the tests of files two copies of the game share: a
// forked child that runs a function and ends with its answer, and a gate
// that holds processes until the test lets them go.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace files_test {

// A child process running `body`, ended with its answer; waited for by
// Wait (or killed and waited for when the test leaves early).
class Child {
 public:
  template <class Body>
  explicit Child(Body body) {
    pid_ = ::fork();
    if (pid_ == 0) ::_exit(body());
  }
  ~Child() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      Wait();
    }
  }
  int Wait() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  void Kill() { ::kill(pid_, SIGKILL); }

 private:
  pid_t pid_ = -1;
};

// A one-way signal between processes: Wait blocks until Go.
class Gate {
 public:
  Gate() { EXPECT_EQ(::pipe(fds_), 0); }
  ~Gate() {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  void Go(int count = 1) {
    for (int i = 0; i < count; ++i) EXPECT_EQ(::write(fds_[1], "x", 1), 1);
  }
  bool Wait() {
    char c;
    return ::read(fds_[0], &c, 1) == 1;
  }

 private:
  int fds_[2] = {-1, -1};
};

}  // namespace files_test

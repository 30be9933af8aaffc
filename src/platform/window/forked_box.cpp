#include "platform/window/forked_box.h"

#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>

namespace platform {
namespace {

// The process whose box is up, 0 otherwise: read in the child right after
// the fork, where nothing but this word of the parent's memory is trusted.
std::atomic<pid_t> boxParent{0};

void InForkedChild() {
  const pid_t parent = boxParent.load();
  if (parent == 0) return;
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The parent may have gone before the signal was asked for.
  if (::getppid() != parent) ::_exit(1);
}

}  // namespace

ForkedBoxEndsWithUs::ForkedBoxEndsWithUs() {
  static const bool registered = ::pthread_atfork(nullptr, nullptr, InForkedChild) == 0;
  if (registered) boxParent.store(::getpid());
}

ForkedBoxEndsWithUs::~ForkedBoxEndsWithUs() {
  boxParent.store(0);
}

}  // namespace platform

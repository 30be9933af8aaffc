/*
 * Checks how the message loop shares out its work: filters may consume a message before dispatch,
 * idle handlers run when the queue is empty, and IsIdleMessage decides whether a message starts
 * the idle count afresh. Small recording filters and handlers log their ids, so the order of calls
 * can be compared. ScriptedLoop feeds a real Run from inside its own idle call.
 */
#include "framework/message_loop.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "platform/window/window_system.h"

namespace {

using namespace platform;

struct Filter : CMessageFilter {
  Filter(std::vector<int>& asked, int id, bool consumes)
      : asked(asked), id(id), consumes(consumes) {}
  bool PreTranslateMessage(MSG*) override {
    asked.push_back(id);
    return consumes;
  }
  std::vector<int>& asked;
  int id;
  bool consumes;
};

TEST(MessageLoop, FiltersAreAskedNewestFirstAndTheFirstConsumerWins) {
  std::vector<int> asked;
  Filter oldest(asked, 1, false), consumer(asked, 2, true), newest(asked, 3, false);
  CMessageLoop loop;
  loop.AddMessageFilter(&oldest);
  loop.AddMessageFilter(&consumer);
  loop.AddMessageFilter(&newest);
  MSG msg{};
  EXPECT_TRUE(loop.PreTranslateMessage(&msg));
  // Filter 3 passes the message on and 2 consumes it, so 1 is not asked.
  EXPECT_EQ(asked, (std::vector<int>{3, 2}));

  asked.clear();
  EXPECT_TRUE(loop.RemoveMessageFilter(&consumer));
  EXPECT_FALSE(loop.RemoveMessageFilter(&consumer));
  EXPECT_FALSE(loop.PreTranslateMessage(&msg));
  EXPECT_EQ(asked, (std::vector<int>{3, 1}));
  EXPECT_FALSE(loop.AddMessageFilter(nullptr));
}

TEST(MessageLoop, FilterMayRemoveItselfWhileAsked) {
  struct SelfRemoving : CMessageFilter {
    bool PreTranslateMessage(MSG*) override {
      // Shrinks the list while the loop is still walking through it; the walk must neither skip a
      // filter nor touch a removed one.
      loop->RemoveMessageFilter(this);
      return false;
    }
    CMessageLoop* loop = nullptr;
  };
  CMessageLoop loop;
  SelfRemoving a, b;
  a.loop = b.loop = &loop;
  loop.AddMessageFilter(&a);
  loop.AddMessageFilter(&b);
  MSG msg{};
  EXPECT_FALSE(loop.PreTranslateMessage(&msg));
  // b, the newer one, removed itself first. That a is gone as well proves it was still asked.
  EXPECT_FALSE(loop.RemoveMessageFilter(&a));
}

TEST(MessageLoop, OnIdleCallsEveryHandlerInOrderAndAnswersFalse) {
  struct Idle : CIdleHandler {
    Idle(std::vector<int>& calls, int id) : calls(calls), id(id) {}
    bool OnIdle() override {
      calls.push_back(id);
      // Even with both handlers answering true, the loop's own OnIdle answers false.
      return true;
    }
    std::vector<int>& calls;
    int id;
  };
  std::vector<int> calls;
  Idle first(calls, 1), second(calls, 2);
  CMessageLoop loop;
  loop.AddIdleHandler(&first);
  loop.AddIdleHandler(&second);
  EXPECT_FALSE(loop.OnIdle(0));
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

// Keeps idling (answers true) and posts the next scripted message at every
// idle call, so Run never blocks. The idle count then shows the rule: it
// restarts at 0 after a message that re-arms the idle call and goes on
// counting after one that does not.
class ScriptedLoop : public CMessageLoop {
 public:
  explicit ScriptedLoop(std::vector<UINT> script) : script_(std::move(script)) {}
  bool OnIdle(int idleCount) override {
    counts.push_back(idleCount);
    if (next_ < script_.size()) {
      PostMessage(nullptr, script_[next_++]);
    } else {
      // The script is used up, so end Run; 9 comes back as its result.
      PostQuitMessage(9);
    }
    return true;
  }
  std::vector<int> counts;

 private:
  std::vector<UINT> script_;
  std::size_t next_ = 0;
};

TEST(MessageLoop, EveryMessageButMouseMovesPaintsAndTheCaretTimerRearmsIdle) {
  WindowSystem system;
  ASSERT_TRUE(system.Ok());
  ScriptedLoop loop(
      {WM_MOUSEMOVE, WM_APP + 1, WM_NCMOUSEMOVE, WM_SYSTIMER, WM_PAINT, WM_KEYDOWN, WM_SIZE});
  EXPECT_EQ(loop.Run(), 9);
  // Seven messages and the quit give eight idle calls. The mouse move counts on to 1 and WM_APP +
  // 1 restarts at 0; the next mouse move, WM_SYSTIMER and WM_PAINT count 1, 2, 3; the key and the
  // size message each restart at 0.
  EXPECT_EQ(loop.counts, (std::vector<int>{0, 1, 0, 1, 2, 3, 0, 0}));
}

TEST(MessageLoop, IdleMessageTable) {
  for (UINT quiet : {WM_MOUSEMOVE, WM_NCMOUSEMOVE, WM_PAINT, WM_SYSTIMER}) {
    const MSG msg{nullptr, quiet, 0, 0, 0};
    EXPECT_FALSE(CMessageLoop::IsIdleMessage(&msg)) << quiet;
  }
  for (UINT busy : {WM_NULL, WM_ACTIVATE, WM_KEYDOWN, WM_COMMAND, WM_APP + 1, 0x0117u, 0x0119u}) {
    const MSG msg{nullptr, busy, 0, 0, 0};
    EXPECT_TRUE(CMessageLoop::IsIdleMessage(&msg)) << busy;
  }
}

}  // namespace

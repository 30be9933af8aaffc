/*
 * Checks a table that holds one message loop per thread: a second or null registration is refused,
 * a lookup by thread id reaches another thread's loop, and removal succeeds once. Two threads then
 * use one module together, and a registration placed between Init and Term shows that Term drops
 * it.
 */
#include "framework/app_module.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "framework/message_loop.h"

namespace {

TEST(AppModule, EachThreadSeesItsOwnLoop) {
  CAppModule module;
  CMessageLoop mine, other;
  EXPECT_EQ(module.GetMessageLoop(), nullptr);
  ASSERT_TRUE(module.AddMessageLoop(&mine));
  EXPECT_FALSE(module.AddMessageLoop(&other)) << "one loop per thread";
  EXPECT_FALSE(module.AddMessageLoop(nullptr));

  std::thread::id otherId;
  std::thread([&] {
    EXPECT_EQ(module.GetMessageLoop(), nullptr);
    ASSERT_TRUE(module.AddMessageLoop(&other));
    otherId = std::this_thread::get_id();
  }).join();
  EXPECT_EQ(module.GetMessageLoop(), &mine);
  EXPECT_EQ(module.GetMessageLoop(otherId), &other);

  EXPECT_TRUE(module.RemoveMessageLoop());
  EXPECT_FALSE(module.RemoveMessageLoop());
  EXPECT_EQ(module.GetMessageLoop(), nullptr);
  // The other thread has ended but its entry stays, because removal takes out the calling thread's
  // entry only.
  EXPECT_EQ(module.GetMessageLoop(otherId), &other);
}

TEST(AppModule, TwoThreadsUseTheTableAtOnce) {
  CAppModule module;
  // Atomic because both threads add to it; it is judged after the joins, when all 4000 rounds are
  // done.
  std::atomic<int> wrong{0};
  auto churn = [&] {
    CMessageLoop loop;
    for (int i = 0; i < 2000; ++i) {
      if (!module.AddMessageLoop(&loop)) ++wrong;
      if (module.GetMessageLoop() != &loop) ++wrong;
      if (!module.RemoveMessageLoop()) ++wrong;
      if (module.GetMessageLoop() != nullptr) ++wrong;
    }
  };
  std::thread a(churn), b(churn);
  a.join();
  b.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST(AppModule, InitStartsTheWindowSystemAndTermEmptiesTheTable) {
  CAppModule module;
  ASSERT_EQ(module.Init(), S_OK);
  EXPECT_EQ(module.Init(), S_OK);
  CMessageLoop loop;
  module.AddMessageLoop(&loop);
  module.Term();
  EXPECT_EQ(module.GetMessageLoop(), nullptr);
  EXPECT_EQ(module.Init(), S_OK) << "a new window system after Term";
  module.Term();
}

}  // namespace

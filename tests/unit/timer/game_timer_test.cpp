/*
 * Drives the game's clock, a function called through the pointer `GameTimer`, with readings the
 * tests set by hand. The fakes return values from globals shared by all tests here, so the fixture
 * puts them back before each test. The pointer is null until SelectGameTimer picks the counter or
 * the millisecond variant, so a test sets the frequency and the readings first, then selects, then
 * sends commands. Results are in seconds, and -1 answers an unknown command.
 */
#include "timer/game_timer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Raw readings the tests set; the counter runs at 1000 counts a second so
// that one script of readings serves both variants.
bool haveCounter = true;
std::int64_t counterFrequency = 1000;
std::int64_t counterNow = 0;
std::uint32_t millisecondsNow = 0;
// Counts calls of either clock fake; asking for the frequency does not count.
int reads = 0;

bool FakeFrequency(std::int64_t* countsPerSecond) {
  *countsPerSecond = counterFrequency;
  return haveCounter;
}
std::int64_t FakeCounter() {
  ++reads;
  return counterNow;
}
std::uint32_t FakeMilliseconds() {
  ++reads;
  return millisecondsNow;
}

// Sets both clocks to one time, so a script of steps need not know which variant is running.
void SetReading(std::int64_t t) {
  counterNow = t;
  millisecondsNow = static_cast<std::uint32_t>(t);
}

class GameTimerTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ResetGameTimerForTesting();
    haveCounter = true;
    counterFrequency = 1000;
    SetReading(0);
    reads = 0;
    SetTimerReadings({FakeFrequency, FakeCounter, FakeMilliseconds});
  }
  void TearDown() override { ResetGameTimerForTesting(); }
};

// Readings in milliseconds (counts), then the command and its result.
TEST_P(GameTimerTest, CommandTable) {
  // Must come before SelectGameTimer, which makes its choice from this and then keeps it.
  haveCounter = GetParam();
  ASSERT_EQ(GameTimer, nullptr);
  ASSERT_TRUE(SelectGameTimer());
  ASSERT_NE(GameTimer, nullptr);
  // The steps share one timer, so each depends on those before it. The stop at 6500 becomes 6600
  // by the step; the restart at 8600 cuts out 2000 and moves the base from 5000 to 7000, giving
  // 2.0 at 9000. After the reset at 9200, starting the running clock at 10000 makes the base
  // 19200, hence -8.7 at 10500.
  const struct {
    std::int64_t reading;
    // A plain integer, so that the values 7 and -1, which name no command, fit in the table.
    std::int32_t command;
    double result;
    const char* what;
  } steps[] = {
      {5000, TimerStart, 0.0, "start at load: base becomes the reading"},
      {5250, TimerDelta, 0.25, "first delta: time since the start"},
      {6000, TimerRunTime, 1.0, ""},
      {6000, TimerNow, 6.0, "now counts from the clock's origin"},
      {6500, TimerStop, 0.0, ""},
      {7000, TimerRunTime, 1.5, "a stopped clock stays at its stop time"},
      {7000, TimerNow, 7.0, "now reads the clock even when stopped"},
      {7100, TimerDelta, 1.25, "delta up to the stop time"},
      {7200, TimerDelta, 0.0, "then nothing more"},
      {7300, TimerStop, 0.0, "stopping again keeps the first stop time"},
      {7400, TimerRunTime, 1.5, ""},
      {7400, TimerStep, 0.0, "a step moves the stop time by 0.1 s"},
      {7500, TimerRunTime, 1.6, ""},
      {8600, TimerStart, 0.0, "restart: the stopped time is cut out"},
      {9000, TimerRunTime, 2.0, ""},
      {9100, TimerDelta, 0.5, ""},
      {9200, TimerReset, 0.0, ""},
      {9700, TimerRunTime, 0.5, ""},
      {9800, TimerDelta, 0.6, ""},
      {9900, 7, -1.0, "command 7"},
      {9900, -1, -1.0, "command -1"},
      {9900, TimerDelta, 0.1, "unknown commands change nothing"},
      {9900, TimerRunTime, 0.7, ""},
      {10000, TimerStart, 0.0, "start on a running clock adds the reading to the base"},
      {10500, TimerRunTime, -8.7, ""},
      {10500, TimerDelta, 0.5, "and moves the delta reference"},
  };
  for (const auto& s : steps) {
    SetReading(s.reading);
    EXPECT_NEAR(GameTimer(static_cast<TimerCommand>(s.command)), s.result, 1e-9)
        << "at " << s.reading << " command " << s.command << ": " << s.what;
  }
}

TEST_P(GameTimerTest, ReadsTheClockAtMostOnce) {
  haveCounter = GetParam();
  SelectGameTimer();
  SetReading(3000);
  GameTimer(TimerStart);
  GameTimer(TimerStop);
  reads = 0;
  GameTimer(TimerRunTime);
  GameTimer(TimerDelta);
  GameTimer(TimerStep);
  GameTimer(static_cast<TimerCommand>(7));
  EXPECT_EQ(reads, 0);  // stopped: all of these work on the stop time
  GameTimer(TimerNow);
  EXPECT_EQ(reads, 1);
}

INSTANTIATE_TEST_SUITE_P(BothVariants, GameTimerTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Counter" : "Milliseconds";
                         });

// Tests here run once, without a parameter, so they must not call GetParam and set `haveCounter`
// themselves.
class GameTimerSelectionTest : public GameTimerTest {};

TEST_F(GameTimerSelectionTest, ChoosesByTheCounterFrequencyOnce) {
  // 5000 counts are 5.0 s at 1000 a second and 500.0 s at 10. Without a counter, or with a
  // frequency of 0, the 123 milliseconds are used.
  const struct {
    bool haveCounter;
    std::int64_t frequency;
    double now;  // counter reads 5000 counts, milliseconds read 123
  } cases[] = {{true, 1000, 5.0}, {true, 10, 500.0}, {false, 1000, 0.123}, {true, 0, 0.123}};
  for (const auto& c : cases) {
    ResetGameTimerForTesting();
    SetTimerReadings({FakeFrequency, FakeCounter, FakeMilliseconds});
    haveCounter = c.haveCounter;
    counterFrequency = c.frequency;
    counterNow = 5000;
    millisecondsNow = 123;
    ASSERT_TRUE(SelectGameTimer());
    EXPECT_DOUBLE_EQ(GameTimer(TimerNow), c.now) << c.haveCounter << " " << c.frequency;
  }

  // A second selection keeps the variant already chosen.
  haveCounter = true;
  // The last case chose milliseconds; a fresh choice would now take the counter and give 5.0.
  counterFrequency = 1000;
  ASSERT_TRUE(SelectGameTimer());
  EXPECT_DOUBLE_EQ(GameTimer(TimerNow), 0.123);
}

TEST_F(GameTimerSelectionTest, MillisecondsWrapAndAreNeverNegative) {
  haveCounter = false;
  SelectGameTimer();
  // The largest 32-bit reading, 4294967295 ms; taken as signed it would come out as -0.001 s.
  millisecondsNow = 0xFFFFFFFFu;
  EXPECT_DOUBLE_EQ(GameTimer(TimerNow), 4294967.295);
}

TEST_F(GameTimerSelectionTest, DefaultReadingsComeFromAMonotonicClock) {
  ResetGameTimerForTesting();
  // Empty readings replace the fakes from SetUp, and `reads` staying 0 shows that the fakes are no
  // longer called.
  SetTimerReadings({});
  ASSERT_TRUE(SelectGameTimer());
  GameTimer(TimerStart);
  const double first = GameTimer(TimerNow);
  const double second = GameTimer(TimerNow);
  EXPECT_GE(second, first);
  EXPECT_GE(GameTimer(TimerRunTime), 0.0);
  EXPECT_EQ(reads, 0);
}

}  // namespace

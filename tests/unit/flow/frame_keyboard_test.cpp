// The keyboard's handlers and auto-repeat, fed with events as the device
// delivers them, over a real game state.
#include "flow/frame_keyboard.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/platform_clocks.h"
#include "platform/clock/settable_clock.h"
#include "platform/input/dik_codes.h"
#include "recording_actions.h"

namespace shelltest {
namespace {

using platform::DeviceObjectData;
using Calls = std::vector<std::string>;

// Feeds hand-made key events to a FrameKeyboard over a real GameState and checks the piece, the
// recorded calls and the repeat records. Feed records an event's state and time, then dispatches
// it to the handler of the current mode. Auto-repeat is separate: ApplyKeyRepeat is called with a
// chosen time and compares it with the time of the press, so the tests step through a hold by
// numbers alone. The settable clock matters only where a handler asks for the current tick.
DeviceObjectData Press(std::uint32_t key, std::uint32_t time = 0) {
  return {key, 0x80, time, 0, 0};
}
// A press has the high bit, 0x80, set in its data; a release has it clear.
DeviceObjectData Release(std::uint32_t key, std::uint32_t time = 0) {
  return {key, 0, time, 0, 0};
}

class FrameKeyboardTest : public ::testing::Test {
 protected:
  // The tests press the default keys, so the bindings have to be in place before a test body runs.
  void SetUp() override { keyboard.InitKeyBindings(); }

  // A T piece in open space, not falling, so every move and turn fits.
  void Play() {
    game.running = true;
    game.paused = false;
    game.currentKind = PieceKind::T;
    game.column = 3;
    game.rotation = 0;
    // Low enough for turns and a soft drop. Tests that need several drops set y back to 0.
    game.y = 5.0;
    game.falling = false;
  }

  // As a frame does: record, then hand to the mode's handler.
  void Feed(const DeviceObjectData& event) {
    keyboard.RecordKeyEvent(event);
    keyboard.DispatchKeyEvent(event);
  }

  // The order of these members matters: each is built from ones above it, and destruction runs in
  // reverse, so the override ends before its clock does.
  platform::SettableClock clock{5000};
  platform::ScopedClockOverride clockOverride{clock};
  PlatformTickClock ticks;
  GameState game{ticks};
  RecordingActions actions;
  FrameKeyboard keyboard{game, actions, ticks};
};

TEST_F(FrameKeyboardTest, DefaultsBindThirteenRolesAndFiveRepeats) {
  using namespace platform;
  // S stands twice, as the start key on the menus and as a turn in play; the mode decides which
  // one acts.
  EXPECT_EQ(keyboard.keyBindings,
            (KeyBindings{DIK_C, DIK_X, DIK_O, DIK_P, DIK_Q, DIK_S, DIK_LEFT, DIK_RIGHT, DIK_DOWN,
                         DIK_UP, DIK_S, DIK_A, DIK_SPACE}));
  // The records have their own order, with A before S and no entry for Up, so a held hard drop
  // does not repeat. Later tests rely on the positions: 0 is left, 2 is down and 3 is A.
  const std::uint32_t keys[] = {DIK_LEFT, DIK_RIGHT, DIK_DOWN, DIK_A, DIK_S};
  const std::uint32_t intervals[] = {55, 55, 55, 75, 75};
  for (std::size_t i = 0; i < kKeyRepeatCount; ++i) {
    EXPECT_EQ(keyboard.keyRepeat[i].key, keys[i]);
    EXPECT_EQ(keyboard.keyRepeat[i].interval, intervals[i]);
    EXPECT_EQ(keyboard.keyRepeat[i].waitingForFirst, 1);
    EXPECT_EQ(keyboard.keyRepeat[i].count, 0u);
  }
}

struct KeyCase {
  const char* name;
  std::int32_t menuScreen;  // -1: paused play
  std::uint32_t key;
  Calls expected;
};
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

class ModeKeyTest : public FrameKeyboardTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ModeKeyTest, PressActsReleaseDoesNot) {
  const KeyCase& c = GetParam();
  if (c.menuScreen < 0) {
    Play();
    game.paused = true;
  } else {
    // A menu case sets only the screen and leaves the game as it was constructed, not started by
    // Play().
    actions.menuScreen = c.menuScreen;
  }
  Feed(Press(c.key));
  EXPECT_EQ(actions.calls, c.expected);
  actions.calls.clear();
  Feed(Release(c.key));
  EXPECT_EQ(actions.calls, Calls{});
}

using namespace platform;
// On the options screen S only leads back to the title and does not start a game as well. Exit
// stops the game before it closes the frame, in paused play and on the title alike.
INSTANTIATE_TEST_SUITE_P(
    Keys, ModeKeyTest,
    ::testing::Values(KeyCase{"TitleStart", 1, DIK_S, {"new game", "music on", "state sound"}},
                      KeyCase{"TitleOptions", 1, DIK_O, {"menu 0", "music off", "state sound"}},
                      KeyCase{"TitleExit", 1, DIK_X, {"stop", "close", "state sound"}},
                      KeyCase{"TitleOtherKey", 1, DIK_P, {}},
                      KeyCase{"GameOverStart", 3, DIK_S, {"new game", "music on", "state sound"}},
                      KeyCase{"InactiveTitleExit", 2, DIK_X, {"stop", "close", "state sound"}},
                      KeyCase{"OptionsAnyKey", 0, DIK_SPACE, {"menu 1", "state sound"}},
                      KeyCase{"OptionsStartKeyOnlyLeaves", 0, DIK_S, {"menu 1", "state sound"}},
                      KeyCase{"PausedContinue", -1, DIK_C, {"resume", "state sound"}},
                      KeyCase{"PausedQuit", -1, DIK_Q, {"stop", "state sound"}},
                      KeyCase{"PausedExit", -1, DIK_X, {"stop", "close", "state sound"}},
                      KeyCase{"PausedMoveKey", -1, DIK_LEFT, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameKeyboardTest, StartResetsTheRepeatRecords) {
  // Stale values, as a key held in an earlier game could leave them. The S press on the title must
  // clear them.
  keyboard.keyRepeat[0].count = 7;
  keyboard.keyRepeat[0].waitingForFirst = 0;
  Feed(Press(DIK_S));
  EXPECT_EQ(keyboard.keyRepeat[0].count, 0u);
  EXPECT_EQ(keyboard.keyRepeat[0].waitingForFirst, 1);
}

TEST_F(FrameKeyboardTest, PlayKeysMoveTurnDropStoreAndPause) {
  Play();
  Feed(Press(DIK_LEFT));
  EXPECT_EQ(game.column, 2);
  Feed(Press(DIK_RIGHT));
  Feed(Press(DIK_RIGHT));
  EXPECT_EQ(game.column, 4);
  Feed(Press(DIK_A));
  EXPECT_EQ(game.rotation, 1) << "A turns to the next index";
  Feed(Press(DIK_S));
  Feed(Press(DIK_S));
  // The index wraps downward: 1 to 0, then 0 to 3.
  EXPECT_EQ(game.rotation, 3) << "S turns to the previous index";
  EXPECT_EQ(actions.calls, (Calls{"move sound", "move sound", "move sound", "rotate sound",
                                  "rotate sound", "rotate sound"}));
  actions.calls.clear();

  // Moves the clock from 5000 to 5030. The event's own time stays 0, so startTick shows that the
  // soft drop takes the current tick and not the event's time.
  clock.AdvanceMilliseconds(30);
  Feed(Press(DIK_DOWN));
  EXPECT_DOUBLE_EQ(game.y, 6.0);
  EXPECT_EQ(game.startTick, 5030u);
  EXPECT_EQ(actions.calls, Calls{"move sound"});
  actions.calls.clear();

  Feed(Press(DIK_UP));
  EXPECT_DOUBLE_EQ(game.y, game.LandingRow());
  EXPECT_EQ(actions.calls, Calls{}) << "a hard drop is silent";

  Feed(Press(DIK_SPACE));
  Feed(Press(DIK_P));
  Feed(Press(DIK_Q));  // no role in play
  EXPECT_EQ(actions.calls, (Calls{"store", "pause", "state sound"}));
}

TEST_F(FrameKeyboardTest, AMoveThatDoesNotFitIsSilentAndReleasesDoNothing) {
  Play();
  game.column = -1;  // the T's box column 0 is empty: flush with the left wall
  Feed(Press(DIK_LEFT));
  EXPECT_EQ(game.column, -1);
  // Neither key was pressed before; a release alone must not move or drop the piece.
  Feed(Release(DIK_RIGHT));
  Feed(Release(DIK_UP));
  EXPECT_EQ(game.column, -1);
  EXPECT_DOUBLE_EQ(game.y, 5.0);
  EXPECT_EQ(actions.calls, Calls{});
}

TEST_F(FrameKeyboardTest, EventsRecordStateAndTimeInEveryMode) {
  // No game runs here and left has no role on the title, yet the press is recorded all the same.
  Feed(Press(DIK_LEFT, 1234));
  EXPECT_EQ(keyboard.keyState[DIK_LEFT], 0x80);
  EXPECT_EQ(keyboard.keyTime[DIK_LEFT], 1234u);
  Feed(Release(DIK_LEFT, 1300));
  EXPECT_EQ(keyboard.keyState[DIK_LEFT], 0);
  EXPECT_EQ(keyboard.keyTime[DIK_LEFT], 1300u);
  // A copy of the whole table, so a write to a wrong entry would show up as well.
  const auto before = keyboard.keyState;
  Feed({300, 0x80, 1, 0, 0});  // beyond the table: ignored
  EXPECT_EQ(keyboard.keyState, before);
}

// Auto-repeat, one role at a time: the times after the press at which the
// next repeat is due.
struct RepeatCase {
  const char* name;
  std::uint32_t key;
  std::uint32_t interval;
};
void PrintTo(const RepeatCase& c, std::ostream* os) {
  *os << c.name;
}

class AutoRepeatTest : public FrameKeyboardTest, public ::testing::WithParamInterface<RepeatCase> {
 protected:
  // The number of repeats since the press; the press itself is not counted.
  std::uint32_t Fired(std::size_t record) const { return keyboard.keyRepeat[record].count; }
  // Finds the repeat record by its key, so the cases need not know the table's order. A key
  // without a record would give 0, but each key in the cases has one.
  std::size_t Record() const {
    for (std::size_t i = 0; i < kKeyRepeatCount; ++i) {
      if (keyboard.keyRepeat[i].key == GetParam().key) return i;
    }
    return 0;
  }
};

TEST_P(AutoRepeatTest, FirstAfterMoreThan200MsThenEveryInterval) {
  const RepeatCase& c = GetParam();
  Play();
  game.y = 0.0;  // room for the soft drops
  const std::uint32_t t0 = 10000;
  Feed(Press(c.key, t0));
  const std::size_t r = Record();
  struct Step {
    std::uint32_t at;
    std::uint32_t fired;
  };
  // The first repeat needs more than 200 ms, while later ones come exactly on time. With an
  // interval of 55 that is 201, 255 and 310; with 75 it is 201, 275 and 350. The row for 201
  // stands twice to show that a second call at the same time fires nothing more.
  const Step steps[] = {{0, 0},
                        {200, 0},
                        {201, 1},
                        {201, 1},
                        {200 + c.interval - 1, 1},
                        {200 + c.interval, 2},
                        {200 + 2 * c.interval, 3}};
  for (const Step& s : steps) {
    keyboard.ApplyKeyRepeat(t0 + s.at);
    EXPECT_EQ(Fired(r), s.fired) << "at +" << s.at << " ms";
  }
  // Holding one key must not advance the record of another.
  for (std::size_t other = 0; other < kKeyRepeatCount; ++other) {
    if (other != r) {
      EXPECT_EQ(Fired(other), 0u);
    }
  }
  Feed(Release(c.key, t0 + 500));
  // The first pass after the release finds the key up, and the record is back at its start, ready
  // for a new hold.
  keyboard.ApplyKeyRepeat(t0 + 501);
  EXPECT_EQ(Fired(r), 0u);
  EXPECT_EQ(keyboard.keyRepeat[r].waitingForFirst, 1);
}

INSTANTIATE_TEST_SUITE_P(Roles, AutoRepeatTest,
                         ::testing::Values(RepeatCase{"Left", DIK_LEFT, 55},
                                           RepeatCase{"Right", DIK_RIGHT, 55},
                                           RepeatCase{"Down", DIK_DOWN, 55},
                                           RepeatCase{"A", DIK_A, 75}, RepeatCase{"S", DIK_S, 75}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameKeyboardTest, RepeatsActAsTheKeyDoesWithTheirSounds) {
  Play();
  game.y = 0.0;
  Feed(Press(DIK_A, 100));
  Feed(Press(DIK_DOWN, 100));
  actions.calls.clear();
  // 301 is 201 ms after both presses, so each key repeats once: rotation goes from 1 to 2 and y
  // from 1 to 2. Down's sound comes first, although A was pressed first, because its record stands
  // earlier.
  keyboard.ApplyKeyRepeat(301);
  EXPECT_EQ(game.rotation, 2);
  EXPECT_DOUBLE_EQ(game.y, 2.0);
  EXPECT_EQ(actions.calls, (Calls{"move sound", "rotate sound"})) << "records in table order";
}

TEST_F(FrameKeyboardTest, NoRepeatOutsidePlay) {
  Play();
  Feed(Press(DIK_A, 0));
  game.paused = true;
  keyboard.ApplyKeyRepeat(1000);
  // Cleared so that the second call is held back by the stopped game alone.
  game.paused = false;
  game.running = false;
  keyboard.ApplyKeyRepeat(1000);
  // The 1 comes from the press; 1000 ms of holding added nothing.
  EXPECT_EQ(game.rotation, 1);
  EXPECT_EQ(keyboard.keyRepeat[3].count, 0u);
}

TEST_F(FrameKeyboardTest, AKeyHeldThroughAPauseCatchesUpOneRepeatPerFrame) {
  Play();
  Feed(Press(DIK_A, 0));
  keyboard.ApplyKeyRepeat(201);
  ASSERT_EQ(keyboard.keyRepeat[3].count, 1u);
  game.paused = true;
  keyboard.ApplyKeyRepeat(2000);
  game.paused = false;
  // Held 2000 ms: 1 + (2000 - 200) / 75 = 25 repeats are due by now.
  for (std::uint32_t frame = 2; frame <= 25; ++frame) {
    // One call gives at most one repeat, even when many are due. The time stays at 2000, so 24
    // calls take the count from 1 to 25, and the next repeat would be due only at 2075.
    keyboard.ApplyKeyRepeat(2000);
    EXPECT_EQ(keyboard.keyRepeat[3].count, frame);
  }
  keyboard.ApplyKeyRepeat(2000);
  EXPECT_EQ(keyboard.keyRepeat[3].count, 25u) << "caught up";
}

TEST_F(FrameKeyboardTest, AKeyReleasedDuringAPauseStartsOverAfterIt) {
  Play();
  Feed(Press(DIK_LEFT, 0));
  keyboard.ApplyKeyRepeat(201);
  keyboard.ApplyKeyRepeat(300);
  ASSERT_EQ(keyboard.keyRepeat[0].count, 2u);
  game.paused = true;
  // Left has no role during a pause, but the release is still recorded, and that ends the hold.
  Feed(Release(DIK_LEFT, 400));
  game.paused = false;
  keyboard.ApplyKeyRepeat(5000);
  EXPECT_EQ(keyboard.keyRepeat[0].count, 0u);
  EXPECT_EQ(keyboard.keyRepeat[0].waitingForFirst, 1);
}

// A press whose release the record never saw (lost from a full buffer, or a
// release and a press in one frame): the repeat restarts from the new press.
TEST_F(FrameKeyboardTest, APressAfterAnUnseenReleaseStartsANewHold) {
  Play();
  Feed(Press(DIK_A, 0));
  keyboard.ApplyKeyRepeat(201);
  keyboard.ApplyKeyRepeat(300);
  ASSERT_EQ(keyboard.keyRepeat[3].count, 2u);
  // The old hold had its next repeat due at 350. This press turns the piece once more and moves
  // the start of the hold to 320.
  Feed(Press(DIK_A, 320));  // the release in between was lost
  const std::int32_t rotation = game.rotation;
  // The last time tried, 520, is exactly 200 ms after the new press and so still too early; 521 is
  // the first that fires.
  for (std::uint32_t now = 330; now <= 520; now += 10) keyboard.ApplyKeyRepeat(now);
  EXPECT_EQ(game.rotation, rotation) << "no burst of repeats within 200 ms of the press";
  keyboard.ApplyKeyRepeat(521);
  EXPECT_EQ(keyboard.keyRepeat[3].count, 1u);
}

}  // namespace
}  // namespace shelltest

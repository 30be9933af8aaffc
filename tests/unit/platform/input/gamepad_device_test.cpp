// Game controllers through SDL's virtual joystick: opened when plugged in
// (before or after the device starts), their changes buffered with the
// tick count's stamps, and closed again when unplugged.
#include "platform/input/gamepad_device.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/clock/settable_clock.h"
#include "virtual_pad.h"

namespace {

using platform::GamepadDevice;
using platform::PadButton;
using platform::PadEvent;

// The first event of a kind: SDL does not promise the order of the
// changes it finds in one update.
const PadEvent* Find(const std::vector<PadEvent>& events, PadEvent::Kind kind) {
  // The pointer leads into the caller's vector, so it holds only until that vector is assigned
  // again; it is null when no event of the kind is there, which callers check before using it.
  for (const PadEvent& event : events) {
    if (event.kind == kind) return &event;
  }
  return nullptr;
}

class GamepadDeviceTest : public ::testing::Test {
 protected:
  std::vector<PadEvent> Read() {
    // The pump lets SDL notice what the virtual pad changed since the last update; without it the
    // device could be read before SDL had made events of those changes.
    SDL_PumpEvents();
    std::vector<PadEvent> events;
    device->Read(&events);
    return events;
  }

  platform::SettableClock clock{7000};
  // Declared after the clock it refers to and before the device: members go in reverse order, so
  // the device ends while the override is in place, and the override before its clock.
  platform::ScopedClockOverride clockOverride{clock};
  std::unique_ptr<GamepadDevice> device = GamepadDevice::Create();
};

TEST_F(GamepadDeviceTest, APadIsHeardUntilUnplugged) {
  ASSERT_NE(device, nullptr) << SDL_GetError();
  const std::size_t before = device->OpenCount();  // a real pad might be there
  inputtest::VirtualPad pad;
  ASSERT_TRUE(pad.Attached()) << SDL_GetError();
  // Plugging in gives the reader no event of its own; it shows only in the open count after the
  // pump.
  EXPECT_TRUE(Read().empty());
  EXPECT_EQ(device->OpenCount(), before + 1);

  clock.AdvanceMilliseconds(5);
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
  std::vector<PadEvent> events = Read();
  ASSERT_EQ(events.size(), 2u);
  const PadEvent* button = Find(events, PadEvent::ButtonDown);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->control, static_cast<std::uint8_t>(PadButton::A));
  EXPECT_EQ(button->pad, pad.Id());
  // The clock began at 7000 and went 5 ms forward before the changes, so both belong to tick 7005.
  EXPECT_EQ(button->timeStamp, 7005u);
  const PadEvent* axis = Find(events, PadEvent::AxisMotion);
  ASSERT_NE(axis, nullptr);
  EXPECT_EQ(axis->control, static_cast<std::uint8_t>(platform::PadAxis::LeftX));
  EXPECT_EQ(axis->value, -30000);

  pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  events = Read();
  ASSERT_EQ(events.size(), 2u);
  ASSERT_NE(Find(events, PadEvent::ButtonUp), nullptr);
  ASSERT_NE(Find(events, PadEvent::ButtonDown), nullptr);
  EXPECT_EQ(Find(events, PadEvent::ButtonDown)->control,
            static_cast<std::uint8_t>(PadButton::DpadLeft));

  // The left button of the pad is still down here, so only the last event is pinned and others may
  // come before it.
  pad.Unplug();
  events = Read();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().kind, PadEvent::Unplugged);
  EXPECT_EQ(events.back().pad, pad.Id());
  EXPECT_EQ(device->OpenCount(), before);
}

TEST_F(GamepadDeviceTest, APadPresentAtStartIsOpened) {
  // The fixture's device goes first, so that the pad is already attached when the new one starts.
  device.reset();
  inputtest::VirtualPad pad;
  ASSERT_TRUE(pad.Attached()) << SDL_GetError();
  device = GamepadDevice::Create();
  ASSERT_NE(device, nullptr);
  EXPECT_GE(device->OpenCount(), 1u);
  pad.Button(SDL_CONTROLLER_BUTTON_START, true);
  const std::vector<PadEvent> events = Read();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().control, static_cast<std::uint8_t>(PadButton::Start));
}

TEST_F(GamepadDeviceTest, TheBufferKeepsTheNewest) {
  inputtest::VirtualPad pad;
  ASSERT_TRUE(pad.Attached());
  Read();
  // Even steps press and odd ones release, so the last of the 301 changes, step 300, is a press.
  // Pumping after each step keeps SDL from seeing only the final state.
  for (int i = 0; i < 301; ++i) {
    pad.Button(SDL_CONTROLLER_BUTTON_B, i % 2 == 0);
    SDL_PumpEvents();
  }
  const std::vector<PadEvent> events = Read();
  EXPECT_EQ(events.size(), GamepadDevice::kMaxBufferedEvents);
  EXPECT_EQ(events.back().kind, PadEvent::ButtonDown) << "the last change is there";
}

}  // namespace

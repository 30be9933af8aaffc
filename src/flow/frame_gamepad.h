// The gamepad part of the main frame: what the buttons and the left stick
// of any controller do in each mode, and the repeat of held moves. A
// button acts as the key bound to its role would, through the keyboard's
// handlers, so it does exactly what that key does, sounds included:
//
//   d-pad or left stick   move left and right, soft drop (down), hard drop (up)
//   A / B                 turn clockwise / counterclockwise
//   either shoulder       store
//   Start                 start a game (title, game over), pause, continue
//   Back                  quit to the title from the pause
//   Y                     the best scores (title, game over)
//   any button            leave the options or the best scores
//
// Moves and soft drops repeat on the keyboard's timings while held.
// Window thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "flow/frame_actions.h"
#include "flow/frame_keyboard.h"
#include "flow/input_listener.h"
#include "flow/key_bindings.h"
#include "game/game_state.h"
#include "game/tick_clock.h"
#include "platform/input/gamepad_device.h"

class FrameGamepad {
 public:
  // A stick counts as pushed beyond kStickPressed and as let go below
  // kStickReleased; in between it stays as it was.
  static constexpr std::int16_t kStickPressed = 16384;
  static constexpr std::int16_t kStickReleased = 12000;

  // All must outlive the gamepad. `clock` is the tick count the device
  // stamps its events with.
  FrameGamepad(GameState& game, FrameActions& actions, FrameKeyboard& keyboard,
               const TickClock& clock);
  FrameGamepad(const FrameGamepad&) = delete;
  FrameGamepad& operator=(const FrameGamepad&) = delete;

  // Starts listening for controllers, those plugged in now and later.
  // False when SDL's controller support cannot start.
  bool SetupGamepads();
  void ReleaseGamepads();
  bool HasGamepads() const { return device_ != nullptr; }
  // Pad events wait to be read by the next frame.
  bool HasPendingInput() const { return device_ && device_->HasPendingData(); }

  // One frame: the controllers' events since the last frame, then the
  // repeats. While none of our windows has the focus the events are
  // dropped and nothing counts as held.
  void ReadAndDispatch();

  // The steps of ReadAndDispatch, open for tests.
  void HandlePadEvent(const platform::PadEvent& event);
  void ApplyRepeat(std::uint32_t now);
  void ReleaseAll();

  // Told of the input taken (a replay's recorder); not owned, may be null.
  InputListener* listener = nullptr;

 private:
  enum Direction : std::size_t { Left, Right, Down, Up, kDirections };
  enum Source : int { Dpad, Stick };

  struct Hold {
    std::set<std::pair<std::int32_t, Source>> by;  // (pad, source) holding it
    std::uint32_t since = 0;                       // when it was first held
    KeyRepeat repeat;
  };

  void OnButton(platform::PadButton button, bool down, std::int32_t pad, std::uint32_t time);
  void OnStick(Direction negative, Direction positive, std::int16_t value, std::int32_t pad,
               std::uint32_t time);
  void Press(Direction direction, std::int32_t pad, Source source, std::uint32_t time);
  void Let(Direction direction, std::int32_t pad, Source source);
  // The key a button stands for in the current mode, if any.
  std::optional<std::uint8_t> ButtonKey(platform::PadButton button) const;
  bool OnLeavingScreen() const;
  void Dispatch(std::uint8_t key, std::uint32_t time);

  GameState& game_;
  FrameActions& actions_;
  FrameKeyboard& keyboard_;
  const TickClock& clock_;
  std::unique_ptr<platform::GamepadDevice> device_;
  std::vector<platform::PadEvent> events_;
  std::array<Hold, kDirections> holds_{};
};

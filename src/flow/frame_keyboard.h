// The keyboard part of the main frame: the buffered device, each key's last
// state and time, the bindings and auto-repeat, and the key handlers of the
// four modes. Once per frame ReadAndDispatch takes the events since the
// last frame, records them, hands each to the current mode's handler and
// then repeats the held movement and turn keys.
//
// Window thread only. The handlers change the game through `game` (moves,
// turns, drops) and through `actions` (everything the frame owns).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "base/hresult.h"
#include "flow/frame_actions.h"
#include "flow/input_listener.h"
#include "flow/key_bindings.h"
#include "flow/player_keys.h"
#include "game/game_state.h"
#include "game/tick_clock.h"
#include "platform/input/input_system.h"
#include "platform/input/keyboard_device.h"
#include "platform/input/letter_keys.h"
#include "platform/window/window_types.h"

class FrameKeyboard {
 public:
  // Events read per frame; the device keeps as many between two reads.
  static constexpr std::uint32_t kEventsPerFrame = 16;

  // All three must outlive the keyboard. `clock` is the tick count the
  // device stamps its events with.
  FrameKeyboard(GameState& game, FrameActions& actions, const TickClock& clock);
  FrameKeyboard(const FrameKeyboard&) = delete;
  FrameKeyboard& operator=(const FrameKeyboard&) = delete;

  // The default bindings (the player keys' too), then ResetKeyRepeat.
  void InitKeyBindings();
  // Every repeat record back to its bound key, waiting for its first repeat.
  void ResetKeyRepeat();

  // Makes the input system and the keyboard for `frame`, buffered for
  // kEventsPerFrame events, not acquired. The first failure is returned at
  // once; what was made by then stays until ReleaseKeyboard.
  HRESULT SetupKeyboard(platform::HWND frame);
  // How the keyboard reads letter keys, now and once it is made.
  void SetLetterKeys(platform::LetterKeys letters);
  platform::LetterKeys Letters() const { return letters_; }
  // Unacquires and drops the keyboard, then the input system.
  void ReleaseKeyboard();
  // Follows the window's activation: unacquired while paused, acquired
  // otherwise. Nothing without a keyboard.
  void Activate(bool paused);
  bool HasKeyboard() const { return keyboard_ != nullptr; }
  // Key events (or lost input) wait to be read by the next frame.
  bool HasPendingInput() const { return keyboard_ && keyboard_->HasPendingData(); }

  // One frame of input; nothing without a keyboard or while none of our
  // windows has the focus. A failed read skips the frame's input.
  void ReadAndDispatch();

  // The events since the last frame for a frame that steers something else
  // with them (a replay being watched): none reaches a handler. 0 without
  // a keyboard or the focus.
  std::uint32_t ReadRawEvents(std::array<platform::DeviceObjectData, kEventsPerFrame>* out);

  // The steps of ReadAndDispatch, open for tests.
  // Reads up to *count events into the event buffer; after lost input it
  // acquires again and refreshes keyState from the whole keyboard.
  HRESULT ReadKeyboardEvents(std::uint32_t* count);
  // keyTime and keyState from the event, before any handler sees it.
  void RecordKeyEvent(const platform::DeviceObjectData& event);
  // The handler of the current mode.
  void DispatchKeyEvent(const platform::DeviceObjectData& event);
  void HandleMenuKey(const platform::DeviceObjectData& event);
  void HandleOptionsKey(const platform::DeviceObjectData& event);
  void HandlePauseKey(const platform::DeviceObjectData& event);
  void HandlePlayKey(const platform::DeviceObjectData& event);
  // Any key leaves the best scores.
  void HandleBestScoresKey(const platform::DeviceObjectData& event);
  // The volume keys; any other key does nothing and answers false.
  bool HandleVolumeKey(std::uint32_t key);
  void ApplyKeyRepeat(std::uint32_t now);
  // The whole keyboard's `state` as read after lost input: a key newly
  // seen down starts its hold at `now`.
  void TakeKeyboardState(const std::array<std::uint8_t, 256>& state, std::uint32_t now);

  // Told of the input taken (a replay's recorder); not owned, may be null.
  InputListener* listener = nullptr;

  std::array<std::uint8_t, 256> keyState{};  // bit 7 while down
  std::array<std::uint32_t, 256> keyTime{};  // stamp of each key's last change
  KeyBindings keyBindings{};
  PlayerKeyBindings playerKeys = kDefaultPlayerKeys;
  std::array<KeyRepeat, kKeyRepeatCount> keyRepeat{};

 private:
  void MoveSideways(ShiftDirection direction);
  void SoftDrop();
  void Rotate(bool clockwise);
  void RunRepeatAction(std::size_t record);
  // The state refresh after lost input; a key newly seen down starts its
  // hold at `now`.
  HRESULT RefreshKeyState(std::uint32_t now);

  GameState& game_;
  FrameActions& actions_;
  const TickClock& clock_;
  std::unique_ptr<platform::InputSystem> input_;
  std::unique_ptr<platform::KeyboardDevice> keyboard_;
  std::array<platform::DeviceObjectData, kEventsPerFrame> events_{};
  platform::LetterKeys letters_ = platform::LetterKeys::ByLabel;
};

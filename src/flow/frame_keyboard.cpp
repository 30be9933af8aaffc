/*
 * Carries key events from the device's buffer to the handler of the current mode. SetupKeyboard
 * makes the device and Activate acquires it; then each frame ReadAndDispatch reads a batch, notes
 * each event in keyState and keyTime, dispatches it, and runs the repeats last. Lost input is
 * dealt with inside the read, which acquires the device again and brings keyState up to date from
 * the whole keyboard. ReadRawEvents shares that read but hands the events to its caller instead.
 */
#include "flow/frame_keyboard.h"

#include <algorithm>

#include "platform/input/input_results.h"
#include "platform/window/window.h"

namespace {

// A lost device is acquired again and read again; should it keep losing
// its input on the spot, the frame gives up instead of spinning.
constexpr int kLostInputRetries = 4;

}  // namespace

FrameKeyboard::FrameKeyboard(GameState& game, FrameActions& actions, const TickClock& clock)
    : game_(game), actions_(actions), clock_(clock) {}

HRESULT FrameKeyboard::SetupKeyboard(platform::HWND frame) {
  using platform::InputSystem;
  if (HRESULT hr = InputSystem::Create(DIRECTINPUT_VERSION, &input_); Failed(hr)) return hr;
  input_->Initialize(DIRECTINPUT_VERSION);
  if (HRESULT hr = input_->CreateDevice(platform::GUID_SysKeyboard, &keyboard_); Failed(hr)) {
    return hr;
  }
  keyboard_->SetLetterKeys(letters_);
  if (HRESULT hr = keyboard_->SetDataFormat(platform::c_dfDIKeyboard); Failed(hr)) return hr;
  if (HRESULT hr = keyboard_->SetCooperativeLevel(frame, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
      Failed(hr)) {
    return hr;
  }
  // DirectInput buffers no events until a size is set, and the size cannot change while the device
  // is acquired, so it is set here, before the first Activate.
  platform::PropertyDword size;
  size.header = {sizeof(platform::PropertyDword), sizeof(platform::PropertyHeader), 0, DIPH_DEVICE};
  size.data = kEventsPerFrame;
  if (HRESULT hr = keyboard_->SetProperty(DIPROP_BUFFERSIZE, size); Failed(hr)) return hr;
  return S_OK;
}

void FrameKeyboard::SetLetterKeys(platform::LetterKeys letters) {
  // Kept even when a device exists, so that one made after a ReleaseKeyboard reads letters the
  // same way.
  letters_ = letters;
  if (keyboard_) keyboard_->SetLetterKeys(letters);
}

// The device goes before the input system that made it. A second call finds both pointers null and
// does nothing.
void FrameKeyboard::ReleaseKeyboard() {
  if (keyboard_) keyboard_->Unacquire();
  keyboard_.reset();
  input_.reset();
}

void FrameKeyboard::Activate(bool paused) {
  if (!keyboard_) return;
  if (paused) {
    keyboard_->Unacquire();
  } else {
    keyboard_->Acquire();
  }
}

void FrameKeyboard::ReadAndDispatch() {
  if (!keyboard_ || platform::GetFocus() == nullptr) return;
  std::uint32_t count = kEventsPerFrame;
  // A failed read also skips the repeats, and the listener is not told of any.
  if (Failed(ReadKeyboardEvents(&count))) return;
  // A handler may close the window and release the keyboard; the events
  // already read are still recorded and dispatched.
  for (std::uint32_t i = 0; i < count; ++i) {
    if (listener) listener->KeyTaken(events_[i]);
    RecordKeyEvent(events_[i]);
    DispatchKeyEvent(events_[i]);
  }
  if (listener) listener->KeyRepeatsRun();
  ApplyKeyRepeat(clock_.Now());
}

// These events change neither keyState nor keyTime and are not reported as KeyTaken; a refresh
// after lost input still updates both arrays and tells the listener. Only the first elements of
// *out, as many as the returned count, are written.
std::uint32_t FrameKeyboard::ReadRawEvents(
    std::array<platform::DeviceObjectData, kEventsPerFrame>* out) {
  if (!keyboard_ || platform::GetFocus() == nullptr) return 0;
  std::uint32_t count = kEventsPerFrame;
  if (Failed(ReadKeyboardEvents(&count))) return 0;
  std::copy(events_.begin(), events_.begin() + count, out->begin());
  return count;
}

HRESULT FrameKeyboard::ReadKeyboardEvents(std::uint32_t* count) {
  if (count == nullptr || !keyboard_) return E_POINTER;
  const std::uint32_t room = std::min(*count, kEventsPerFrame);
  *count = room;
  HRESULT hr =
      keyboard_->GetDeviceData(sizeof(platform::DeviceObjectData), events_.data(), count, 0);
  // The device writes the number it read into *count, so each try has to start from room again.
  // With four retries it is read five times at most; a loss on the fifth read is returned as the
  // failure, and any other result ends the loop at once.
  for (int retry = 0; hr == DIERR_INPUTLOST && retry < kLostInputRetries; ++retry) {
    if (HRESULT acquired = keyboard_->Acquire(); Failed(acquired)) return acquired;
    if (HRESULT refreshed = RefreshKeyState(clock_.Now()); Failed(refreshed)) return refreshed;
    *count = room;
    hr = keyboard_->GetDeviceData(sizeof(platform::DeviceObjectData), events_.data(), count, 0);
  }
  return hr;
}

HRESULT FrameKeyboard::RefreshKeyState(std::uint32_t now) {
  std::array<std::uint8_t, 256> current{};
  if (HRESULT hr =
          keyboard_->GetDeviceState(static_cast<std::uint32_t>(current.size()), current.data());
      Failed(hr)) {
    return hr;
  }
  if (listener) listener->KeyboardRefreshed(current);
  TakeKeyboardState(current, now);
  return S_OK;
}

void FrameKeyboard::TakeKeyboardState(const std::array<std::uint8_t, 256>& state,
                                      std::uint32_t now) {
  // Only a change from up to down stamps the key. One held right through the loss keeps its old
  // time, so its hold is still measured from the real press.
  for (std::size_t key = 0; key < state.size(); ++key) {
    if ((state[key] & 0x80) != 0 && (keyState[key] & 0x80) == 0) keyTime[key] = now;
  }
  keyState = state;
}

void FrameKeyboard::RecordKeyEvent(const platform::DeviceObjectData& event) {
  // The arrays have 256 slots; an event with a higher code is left out here but still reaches the
  // handlers.
  if (event.keyCode >= keyState.size()) return;
  keyTime[event.keyCode] = event.timeStamp;
  keyState[event.keyCode] = static_cast<std::uint8_t>(event.data & 0xFF);
  // A press starts a new hold even when the release before it was lost
  // (a full buffer, or a release and a press within one frame): the repeat
  // counts from this press, not from the old one.
  if (event.data == 0) return;
  for (KeyRepeat& record : keyRepeat) {
    if (record.key != event.keyCode) continue;
    record.waitingForFirst = 1;
    record.count = 0;
  }
}

// The mode is looked up for each event, not once per batch: when one key changes the mode, the
// next event of the same frame already goes to the new mode's handler.
void FrameKeyboard::DispatchKeyEvent(const platform::DeviceObjectData& event) {
  if (!game_.running) {
    if (actions_.MenuScreen() == kOptionsScreen) {
      if (event.data != 0) HandleOptionsKey(event);
    } else if (actions_.MenuScreen() == kBestScoresScreen) {
      HandleBestScoresKey(event);
    } else {
      HandleMenuKey(event);
    }
  } else if (game_.paused) {
    HandlePauseKey(event);
  } else {
    HandlePlayKey(event);
  }
}

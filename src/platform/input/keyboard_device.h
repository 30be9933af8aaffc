// The buffered keyboard: key presses and releases in DIK_ codes, stamped
// with the tick count, kept between reads in a buffer of a size the caller
// sets; and the state of the whole keyboard on request.
//
// The device hears every SDL key event through an event watch. It buffers
// only while it is acquired, and only what arrives for its window while
// that window has the focus (a foreground device). Auto-repeats are not
// changes and are dropped, and so is the press of a key that was already
// down when the window gained the focus (HeldKeys). When the window loses the focus (as soon as
// SDL queues the notice, before it is pumped) the device is unacquired and
// its buffer emptied; the next read answers DIERR_INPUTLOST once, later
// reads DIERR_NOTACQUIRED until Acquire succeeds again. Key events stay
// visible to the window layer as messages as well.
//
// Every operation is for the window thread (it looks at the window layer's
// active window); the event watch may run on any thread SDL pushes events
// from, and shares only the guarded buffer and flags with it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

#include "base/hresult.h"
#include "platform/input/held_keys.h"
#include "platform/input/input_results.h"
#include "platform/input/input_types.h"
#include "platform/input/key_event_buffer.h"
#include "platform/input/letter_keys.h"
#include "platform/window/window_types.h"

union SDL_Event;

namespace platform {

// The largest buffer the device keeps; larger requests get this many.
inline constexpr std::uint32_t kMaxBufferedKeyEvents = 1024;

class KeyboardDevice {
 public:
  KeyboardDevice(const KeyboardDevice&) = delete;
  KeyboardDevice& operator=(const KeyboardDevice&) = delete;
  ~KeyboardDevice();  // stops the event watch; no event is heard after it

  // c_dfDIKeyboard only (DIERR_INVALIDPARAM otherwise). DIERR_ACQUIRED
  // while acquired, as for the other two settings below.
  HRESULT SetDataFormat(const DataFormat& format);

  // DISCL_NONEXCLUSIVE | DISCL_FOREGROUND, DISCL_NOWINKEY allowed and
  // ignored; the other valid levels answer DIERR_UNSUPPORTED, invalid flag
  // sets and stale windows DIERR_INVALIDPARAM. The device follows the focus
  // of the window's top-level window.
  HRESULT SetCooperativeLevel(HWND window, std::uint32_t flags);

  // DIPROP_BUFFERSIZE for the whole device (a header of size 20, header
  // size 16, object 0, DIPH_DEVICE; DIERR_INVALIDPARAM otherwise): the
  // number of events kept between reads, at most kMaxBufferedKeyEvents.
  // 0, the initial size, keeps none. Other properties: DIERR_UNSUPPORTED.
  HRESULT SetProperty(std::uint32_t property, const PropertyDword& value);

  // How letter keys are read from the next event on (by label until
  // told). A key held meanwhile is released as what it was pressed as.
  void SetLetterKeys(LetterKeys letters);

  // Starts buffering, with an empty buffer. DIERR_INVALIDPARAM before the
  // data format and cooperative level are set; DIERR_OTHERAPPHASPRIO while
  // the window is not the active one; DI_NOEFFECT when already acquired.
  HRESULT Acquire();
  // DI_NOEFFECT when not acquired. Clears a pending DIERR_INPUTLOST.
  HRESULT Unacquire();

  // Moves up to *count of the oldest buffered events into `records`, oldest
  // first, and sets *count to the number moved (0 on failure).
  // DI_BUFFEROVERFLOW (a success) when events were dropped since the last
  // read because the buffer was full. recordSize must be
  // sizeof(DeviceObjectData) and flags 0 (DIERR_INVALIDPARAM, as for null
  // pointers); DIERR_NOTBUFFERED with a buffer size of 0; DIERR_INPUTLOST
  // or DIERR_NOTACQUIRED as described above.
  HRESULT GetDeviceData(std::uint32_t recordSize, DeviceObjectData* records, std::uint32_t* count,
                        std::uint32_t flags);

  // True when a read would have something to say: buffered events, or
  // input lost since the last read. A loop that sleeps asks it first.
  bool HasPendingData();

  // Fills kKeyboardStateSize bytes, indexed by DIK_ code: 0x80 for keys held
  // now (read as SetLetterKeys says), 0 for the rest. size must be kKeyboardStateSize
  // (DIERR_INVALIDPARAM); DIERR_INPUTLOST or DIERR_NOTACQUIRED as above.
  HRESULT GetDeviceState(std::uint32_t size, std::uint8_t* state);

 private:
  friend class InputSystem;
  // Joins SDL's event system; null when it cannot start.
  static std::unique_ptr<KeyboardDevice> Create();
  KeyboardDevice() = default;

  static int OnSdlEvent(void* self, SDL_Event* event);
  void HearEvent(const SDL_Event& event);
  // The window layer's view of the focus; it learns of a change only when
  // the event is pumped, the watch as soon as it is queued.
  bool IsActiveWindow() const;
  // With mutex_ held: an acquired device whose window has lost the focus
  // (by either view) is lost. Answers what a read gives now.
  HRESULT ReadableLocked(bool active);

  bool eventsStarted_ = false;
  bool watching_ = false;
  bool formatSet_ = false;
  HWND window_ = nullptr;  // top-level window of the cooperative level

  // Shared with the event watch.
  std::mutex mutex_;
  std::uint32_t sdlWindowId_ = 0;
  bool acquired_ = false;
  bool lost_ = false;       // the focus went while acquired; the next read reports it
  bool wanted_ = false;     // asked for by Acquire and not given back by Unacquire
  bool focusGone_ = false;  // the watch saw the window lose the focus, not regain it
  std::uint32_t sequence_ = 0;
  KeyEventBuffer buffer_;
  HeldKeys heldKeys_;
  LetterKeys letters_ = LetterKeys::ByLabel;
  // The code each key down was pressed as, by SDL scancode; 0 while up.
  std::array<std::uint8_t, 512> pressedAs_{};
};

}  // namespace platform

#include "platform/input/keyboard_device.h"

#include <SDL.h>

#include <algorithm>
#include <span>
#include <utility>

#include "platform/clock/clock.h"
#include "platform/input/key_reading.h"
#include "platform/input/scancode_table.h"
#include "platform/window/window.h"

namespace platform {
namespace {

constexpr std::uint32_t kKnownLevelFlags =
    DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_BACKGROUND | DISCL_NOWINKEY;

// False when neither bit is set as well as when both are, so a caller has to choose one of each
// pair.
bool ExactlyOne(std::uint32_t flags, std::uint32_t a, std::uint32_t b) {
  return ((flags & a) != 0) != ((flags & b) != 0);
}

}  // namespace

std::unique_ptr<KeyboardDevice> KeyboardDevice::Create() {
  std::unique_ptr<KeyboardDevice> device(new KeyboardDevice());
  // Our own hold on the event system keeps SDL's watch list (and its lock)
  // alive for as long as the watch is registered.
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return nullptr;
  // The destructor goes by this flag: a device dropped after a failed start must not release a
  // hold it never took.
  device->eventsStarted_ = true;
  // Comes before the watch is added, since HearEvent may use heldKeys_ from the first event on.
  device->heldKeys_.Start();
  SDL_AddEventWatch(&KeyboardDevice::OnSdlEvent, device.get());
  device->watching_ = true;
  return device;
}

KeyboardDevice::~KeyboardDevice() {
  // SDL calls watches under its list lock, so once this returns no call
  // into this object is running or can start.
  if (watching_) SDL_DelEventWatch(&KeyboardDevice::OnSdlEvent, this);
  // Only after the watch is gone, as HearEvent could otherwise still be using heldKeys_ on another
  // thread.
  heldKeys_.Stop();
  if (eventsStarted_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

int KeyboardDevice::OnSdlEvent(void* self, SDL_Event* event) {
  // Any thread that pushes events comes through here: stay cheap for the
  // rest.
  const Uint32 type = event->type;
  if (type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_WINDOWEVENT ||
      type == SDL_SYSWMEVENT) {
    static_cast<KeyboardDevice*>(self)->HearEvent(*event);
  }
  return 0;
}

void KeyboardDevice::HearEvent(const SDL_Event& event) {
  if (event.type == SDL_SYSWMEVENT) {
    std::lock_guard lock(mutex_);
    heldKeys_.HearSystemEvent(event);
    return;
  }
  if (event.type == SDL_WINDOWEVENT) {
    const Uint8 what = event.window.event;
    if (what != SDL_WINDOWEVENT_FOCUS_LOST && what != SDL_WINDOWEVENT_FOCUS_GAINED) return;
    std::lock_guard lock(mutex_);
    if (event.window.windowID != sdlWindowId_) return;
    focusGone_ = what == SDL_WINDOWEVENT_FOCUS_LOST;
    if (focusGone_ && acquired_) {
      acquired_ = false;
      lost_ = true;
      buffer_.Clear();
    }
    return;
  }
  const SDL_KeyboardEvent& key = event.key;
  // Stamped on our tick clock as the event arrives: the same clock and the
  // same moment as SDL's own stamp, but one that tests can set.
  const std::uint32_t now = TickCount();
  std::lock_guard lock(mutex_);
  // Every key event, repeats too, takes the X event heard just before it.
  const bool change = heldKeys_.Passes(event);
  // A buffered device reports changes; a repeat changes nothing.
  if (!change || key.repeat != 0) return;
  const int scancode = key.keysym.scancode;
  std::uint8_t code = DikOfKey(scancode, key.keysym.sym, letters_);
  if (scancode >= 0 && static_cast<std::size_t>(scancode) < pressedAs_.size()) {
    if (event.type == SDL_KEYDOWN) {
      pressedAs_[scancode] = code;
    } else if (pressedAs_[scancode] != 0) {
      code = std::exchange(pressedAs_[scancode], 0);
    }
  }
  if (code == 0) return;
  if (!acquired_ || key.windowID != sdlWindowId_) return;
  buffer_.Push(DeviceObjectData{code, event.type == SDL_KEYDOWN ? 0x80u : 0u, now, ++sequence_, 0});
}

bool KeyboardDevice::IsActiveWindow() const {
  return window_ != nullptr && GetActiveWindow() == window_;
}

HRESULT KeyboardDevice::ReadableLocked(bool active) {
  if (acquired_ && (!active || focusGone_)) {
    acquired_ = false;
    lost_ = true;
    buffer_.Clear();
  }
  if (lost_) {
    lost_ = false;
    return DIERR_INPUTLOST;
  }
  // Dropped while the owner still wanted it (a read during a moment
  // without the focus, with no deactivation to follow): once the window is
  // active and focused again, it is taken back and reported as lost, so
  // that the owner reads the whole keyboard afresh.
  if (!acquired_ && wanted_ && active && !focusGone_) {
    acquired_ = true;
    buffer_.Clear();
    return DIERR_INPUTLOST;
  }
  return acquired_ ? DI_OK : DIERR_NOTACQUIRED;
}

HRESULT KeyboardDevice::SetDataFormat(const DataFormat& format) {
  if (format != c_dfDIKeyboard) return DIERR_INVALIDPARAM;
  std::lock_guard lock(mutex_);
  if (acquired_) return DIERR_ACQUIRED;
  formatSet_ = true;
  return DI_OK;
}

HRESULT KeyboardDevice::SetCooperativeLevel(HWND window, std::uint32_t flags) {
  if ((flags & ~kKnownLevelFlags) != 0 || !ExactlyOne(flags, DISCL_EXCLUSIVE, DISCL_NONEXCLUSIVE) ||
      !ExactlyOne(flags, DISCL_FOREGROUND, DISCL_BACKGROUND) || !IsWindow(window)) {
    return DIERR_INVALIDPARAM;
  }
  // The flags form a valid level by now, so the answer is DIERR_UNSUPPORTED and not
  // DIERR_INVALIDPARAM; this order keeps the two apart.
  if ((flags & DISCL_NONEXCLUSIVE) == 0 || (flags & DISCL_FOREGROUND) == 0) {
    return DIERR_UNSUPPORTED;
  }
  const HWND top = GetTopLevelWindow(window);
  const std::uint32_t sdlId = GetSdlWindowId(top);
  std::lock_guard lock(mutex_);
  if (acquired_) return DIERR_ACQUIRED;
  window_ = top;
  sdlWindowId_ = sdlId;
  // A loss seen for the previous window says nothing about this one.
  focusGone_ = false;
  return DI_OK;
}

HRESULT KeyboardDevice::SetProperty(std::uint32_t property, const PropertyDword& value) {
  if (property != DIPROP_BUFFERSIZE) return DIERR_UNSUPPORTED;
  const PropertyHeader& header = value.header;
  if (header.size != sizeof(PropertyDword) || header.headerSize != sizeof(PropertyHeader) ||
      header.object != 0 || header.how != DIPH_DEVICE) {
    return DIERR_INVALIDPARAM;
  }
  std::lock_guard lock(mutex_);
  if (acquired_) return DIERR_ACQUIRED;
  // A request for 5000 events gets 1024. Resizing also discards whatever was still buffered.
  buffer_.Resize(std::min(value.data, kMaxBufferedKeyEvents));
  return DI_OK;
}

void KeyboardDevice::SetLetterKeys(LetterKeys letters) {
  std::lock_guard lock(mutex_);
  letters_ = letters;
}

HRESULT KeyboardDevice::Acquire() {
  if (!formatSet_ || window_ == nullptr) return DIERR_INVALIDPARAM;
  const bool active = IsActiveWindow();
  std::lock_guard lock(mutex_);
  wanted_ = true;
  if (!active || focusGone_) {
    acquired_ = false;
    return DIERR_OTHERAPPHASPRIO;
  }
  if (acquired_) return DI_NOEFFECT;
  acquired_ = true;
  lost_ = false;
  buffer_.Clear();
  return DI_OK;
}

HRESULT KeyboardDevice::Unacquire() {
  std::lock_guard lock(mutex_);
  lost_ = false;
  wanted_ = false;
  if (!acquired_) return DI_NOEFFECT;
  acquired_ = false;
  return DI_OK;
}

HRESULT KeyboardDevice::GetDeviceData(std::uint32_t recordSize, DeviceObjectData* records,
                                      std::uint32_t* count, std::uint32_t flags) {
  if (count == nullptr) return DIERR_INVALIDPARAM;
  const std::uint32_t room = *count;
  *count = 0;
  if (records == nullptr || recordSize != sizeof(DeviceObjectData) || flags != 0) {
    return DIERR_INVALIDPARAM;
  }
  const bool active = IsActiveWindow();
  std::lock_guard lock(mutex_);
  // Checked before ReadableLocked, so that DIERR_NOTBUFFERED does not use up a pending
  // DIERR_INPUTLOST.
  if (buffer_.Capacity() == 0) return DIERR_NOTBUFFERED;
  const HRESULT hr = ReadableLocked(active);
  if (Failed(hr)) return hr;
  bool overflowed = false;
  *count = static_cast<std::uint32_t>(buffer_.Take(records, room, &overflowed));
  return overflowed ? DI_BUFFEROVERFLOW : DI_OK;
}

bool KeyboardDevice::HasPendingData() {
  std::lock_guard lock(mutex_);
  return buffer_.Size() > 0 || lost_;
}

HRESULT KeyboardDevice::GetDeviceState(std::uint32_t size, std::uint8_t* state) {
  if (state == nullptr || size != kKeyboardStateSize) return DIERR_INVALIDPARAM;
  const bool active = IsActiveWindow();
  LetterKeys letters = LetterKeys::ByLabel;
  {
    std::lock_guard lock(mutex_);
    const HRESULT hr = ReadableLocked(active);
    if (Failed(hr)) return hr;
    letters = letters_;
  }
  int keys = 0;
  const Uint8* sdlState = SDL_GetKeyboardState(&keys);
  if (letters == LetterKeys::ByPosition) {
    KeyboardStateFromSdl(std::span<const std::uint8_t>(sdlState, static_cast<std::size_t>(keys)),
                         std::span<std::uint8_t, kKeyboardStateSize>(state, kKeyboardStateSize));
    return DI_OK;
  }
  std::fill(state, state + kKeyboardStateSize, std::uint8_t{0});
  for (int scancode = 0; scancode < keys; ++scancode) {
    if (sdlState[scancode] == 0) continue;
    const std::uint8_t code =
        DikOfKey(scancode, SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode)), letters);
    if (code != 0) state[code] = 0x80;
  }
  return DI_OK;
}

}  // namespace platform

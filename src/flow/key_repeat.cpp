// Bindings and auto-repeat of the held movement and turn keys.
#include <algorithm>

#include "flow/frame_keyboard.h"

void FrameKeyboard::InitKeyBindings() {
  keyBindings = kDefaultKeyBindings;
  ResetKeyRepeat();
}

void FrameKeyboard::ResetKeyRepeat() {
  for (std::size_t i = 0; i < keyRepeat.size(); ++i) {
    keyRepeat[i] = KeyRepeat{keyBindings[kRepeatRoles[i]], 0, kRepeatIntervals[i], 1, 0};
  }
}

void FrameKeyboard::ApplyKeyRepeat(std::uint32_t now) {
  if (!game_.running || game_.paused) return;
  for (std::size_t i = 0; i < keyRepeat.size(); ++i) {
    KeyRepeat& record = keyRepeat[i];
    const std::uint8_t key = static_cast<std::uint8_t>(record.key);
    if ((keyState[key] & 0x80) != 0) {
      const std::uint32_t held = now - keyTime[key];
      if (record.waitingForFirst != 0) {
        if (held > kFirstRepeatDelay) {
          record.waitingForFirst = 0;
          record.fire = 1;
        }
      } else if ((held - kFirstRepeatDelay) / std::max(record.interval, 1u) + 1 > record.count) {
        // Frames slower than the interval catch up one repeat per frame.
        record.fire = 1;
      }
    } else {
      record.waitingForFirst = 1;
      record.count = 0;
    }
    if (record.fire != 0) {
      ++record.count;
      record.fire = 0;
      RunRepeatAction(i);
    }
  }
}

void FrameKeyboard::RunRepeatAction(std::size_t record) {
  switch (kRepeatRoles[record]) {
    case KeyMoveLeft:
      MoveSideways(ShiftLeft);
      break;
    case KeyMoveRight:
      MoveSideways(ShiftRight);
      break;
    case KeySoftDrop:
      SoftDrop();
      break;
    case KeyRotateNext:
      Rotate(false);
      break;
    case KeyRotatePrevious:
      Rotate(true);
      break;
    default:
      break;
  }
}

// Bindings and auto-repeat of the held movement and turn keys.
#include <algorithm>

#include "flow/frame_keyboard.h"
#include "flow/repeat_step.h"

void FrameKeyboard::InitKeyBindings() {
  keyBindings = kDefaultKeyBindings;
  playerKeys = kDefaultPlayerKeys;
  ResetKeyRepeat();
}

void FrameKeyboard::ResetKeyRepeat() {
  for (std::size_t i = 0; i < keyRepeat.size(); ++i) {
    // The key is copied here, so a change to keyBindings reaches auto-repeat only through another
    // reset.
    keyRepeat[i] = KeyRepeat{keyBindings[kRepeatRoles[i]], 0, kRepeatIntervals[i], 1, 0};
  }
}

void FrameKeyboard::ApplyKeyRepeat(std::uint32_t now) {
  if (!game_.running || game_.paused) return;
  for (std::size_t i = 0; i < keyRepeat.size(); ++i) {
    KeyRepeat& record = keyRepeat[i];
    const std::uint8_t key = static_cast<std::uint8_t>(record.key);
    // The unsigned difference gives the right hold time across a wrap of the tick count: pressed
    // at 0xFFFFFFF0 and read at 0x10, the key has been held for 32 ms.
    if (RepeatDue(record, (keyState[key] & 0x80) != 0, now - keyTime[key])) RunRepeatAction(i);
  }
}

bool RepeatDue(KeyRepeat& record, bool held, std::uint32_t heldFor) {
  if (held) {
    if (record.waitingForFirst != 0) {
      if (heldFor > kFirstRepeatDelay) {
        record.waitingForFirst = 0;
        // With a 55 ms interval the first repeat comes at 201 ms, the second at 255 and the third
        // at 310. If a slow frame arrives at 420 ms with count 1, the quotient gives 5, so this
        // and the next three frames each fire once.
        record.fire = 1;
      }
    } else if ((heldFor - kFirstRepeatDelay) / std::max(record.interval, 1u) + 1 > record.count) {
      // Frames slower than the interval catch up one repeat per frame.
      record.fire = 1;
    }
  } else {
    record.waitingForFirst = 1;
    record.count = 0;
  }
  if (record.fire == 0) return false;
  ++record.count;
  record.fire = 0;
  return true;
}

void FrameKeyboard::RunRepeatAction(std::size_t record) {
  // The record index selects the role through kRepeatRoles, the same table ResetKeyRepeat uses, so
  // key and action stay paired. Hard drop and store are not in it and act once per press.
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

// One frame of auto-repeat for one held control, shared by the keyboard
// and the gamepad so that both repeat on the same timings.
#pragma once

#include <cstdint>

#include "flow/key_bindings.h"

// Advances `record` for a control that is held for `heldFor` ms, or not
// held; true when its action is due in this frame (the count is then
// already raised). The first repeat comes after kFirstRepeatDelay, the
// next every interval; frames slower than the interval catch up one
// repeat per frame.
bool RepeatDue(KeyRepeat& record, bool held, std::uint32_t heldFor);

/*
 * Keeps key events in a ring over slots_: count_ events from head_ on, wrapping at the end of the
 * vector.
 */
#include "platform/input/key_event_buffer.h"

namespace platform {

void KeyEventBuffer::Resize(std::size_t capacity) {
  slots_.assign(capacity, DeviceObjectData{});
  Clear();
}

void KeyEventBuffer::Clear() {
  head_ = 0;
  count_ = 0;
  overflowed_ = false;
}

void KeyEventBuffer::Push(const DeviceObjectData& event) {
  // Also true at once for a capacity of 0, which keeps the modulo below from dividing by zero.
  if (count_ == slots_.size()) {
    overflowed_ = true;
    return;
  }
  // With 4 slots, head_ 3 and count_ 2, the event goes to slot (3 + 2) % 4 = 1.
  slots_[(head_ + count_) % slots_.size()] = event;
  ++count_;
}

std::size_t KeyEventBuffer::Take(DeviceObjectData* out, std::size_t max, bool* overflowed) {
  std::size_t taken = 0;
  while (taken < max && count_ > 0) {
    out[taken++] = slots_[head_];
    head_ = (head_ + 1) % slots_.size();
    --count_;
  }
  *overflowed = overflowed_;
  overflowed_ = false;
  return taken;
}

}  // namespace platform

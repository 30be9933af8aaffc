// Private to the input layer: the fixed-size queue of key changes between
// two reads. Not synchronised; its owner guards it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/input/input_types.h"

namespace platform {

class KeyEventBuffer {
 public:
  // Empties the buffer and makes room for `capacity` events (0: none kept).
  void Resize(std::size_t capacity);
  void Clear();

  // Appends at the back; when full, the event is dropped and the overflow
  // is remembered until the next Take.
  void Push(const DeviceObjectData& event);

  // Moves up to `max` of the oldest events to `out` and answers how many.
  // *overflowed tells whether events were dropped since the last Take, and
  // the overflow is forgotten.
  std::size_t Take(DeviceObjectData* out, std::size_t max, bool* overflowed);

  std::size_t Capacity() const { return slots_.size(); }
  std::size_t Size() const { return count_; }

 private:
  std::vector<DeviceObjectData> slots_;
  std::size_t head_ = 0;  // oldest event
  std::size_t count_ = 0;
  bool overflowed_ = false;
};

}  // namespace platform

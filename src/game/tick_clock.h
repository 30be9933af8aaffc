// The millisecond tick count the fall of the piece runs on.
#pragma once

#include <cstdint>

// Readings wrap at 2^32; only unsigned differences of two readings are used.
class TickClock {
 public:
  virtual ~TickClock() = default;
  virtual std::uint32_t Now() const = 0;
};

// A replay file as the watch reads it: refused with a reason, or taken
// apart into a replay that writes back to bytes reading as the same.
#include <cstdint>
#include <string_view>

#include "fuzz_input.h"
#include "replay/replay_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzz::kMaxInput) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ReplayRead read = ReadReplay(bytes);
  if (!read.replay) {
    FUZZ_CHECK(!read.error.empty());
    return 0;
  }
  FUZZ_CHECK(!read.replay->ticks.empty());
  FUZZ_CHECK(read.replay->ticks.front().kind == ReplayTick::Frame);
  const ReplayRead again = ReadReplay(WriteReplay(*read.replay));
  FUZZ_CHECK(again.replay.has_value());
  FUZZ_CHECK(*again.replay == *read.replay);
  return 0;
}

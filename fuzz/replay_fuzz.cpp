// A replay file as the watch reads it: refused with a reason, or taken
// apart into a replay that writes back to bytes reading as the same. A
// first byte that is odd makes the file's check match its bytes, so that
// the campaign gets past it to the values behind it.
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "replay/replay_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > fuzz::kMaxInput) return 0;
  std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if ((data[0] & 1) != 0 && bytes.size() >= 4) {
    const std::uint32_t check = ReplayCheck(std::string_view(bytes).substr(0, bytes.size() - 4));
    for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<char>(check >> (8 * i));
  }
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

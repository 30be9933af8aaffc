// The small value types the keyboard device reads and writes.
#pragma once

#include <cstdint>

namespace platform {

// Which device to make; the keyboard is the only one there is.
struct DeviceId {
  std::uint32_t value = 0;
  friend bool operator==(const DeviceId&, const DeviceId&) = default;
};
inline constexpr DeviceId GUID_SysKeyboard{1};

// The layout of the device state: the keyboard's is 256 one-byte keys,
// indexed by key code.
struct DataFormat {
  std::uint32_t dataSize = 0;
  std::uint32_t objectCount = 0;
  friend bool operator==(const DataFormat&, const DataFormat&) = default;
};
inline constexpr std::uint32_t kKeyboardStateSize = 256;
inline constexpr DataFormat c_dfDIKeyboard{kKeyboardStateSize, kKeyboardStateSize};

// One buffered key change.
struct DeviceObjectData {
  std::uint32_t keyCode = 0;    // DIK_ code
  std::uint32_t data = 0;       // 0x80 pressed, 0 released
  std::uint32_t timeStamp = 0;  // tick count (ms) when the change arrived
  std::uint32_t sequence = 0;   // rises by one per event of the device
  std::uint32_t appData = 0;    // always 0
};
static_assert(sizeof(DeviceObjectData) == 20);

struct PropertyHeader {
  std::uint32_t size = 0;        // of the whole property record
  std::uint32_t headerSize = 0;  // of this header
  std::uint32_t object = 0;      // 0 with DIPH_DEVICE
  std::uint32_t how = 0;         // DIPH_DEVICE
};
static_assert(sizeof(PropertyHeader) == 16);

struct PropertyDword {
  PropertyHeader header;
  std::uint32_t data = 0;
};
static_assert(sizeof(PropertyDword) == 20);

}  // namespace platform

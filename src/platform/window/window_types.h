// The small value types of our window layer: handles, message words and
// the queued message.
#pragma once

#include <cstdint>

#include "base/rect.h"

namespace platform {

// Opaque window handle. It carries a serial number and is never
// dereferenced; numbers are not reused, so a handle of a destroyed window
// stays stale for good (IsWindow answers false).
struct WindowHandleTag;
using HWND = WindowHandleTag*;

using UINT = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  std::uint32_t time = 0;  // tick count (ms) when the message was queued
};

constexpr std::uint16_t LoWord(std::uintptr_t v) {
  return static_cast<std::uint16_t>(v & 0xFFFF);
}
constexpr std::uint16_t HiWord(std::uintptr_t v) {
  return static_cast<std::uint16_t>((v >> 16) & 0xFFFF);
}
constexpr WPARAM MakeWParam(std::uint16_t lo, std::uint16_t hi) {
  return static_cast<WPARAM>(lo) | (static_cast<WPARAM>(hi) << 16);
}
constexpr LPARAM MakeLParam(std::uint16_t lo, std::uint16_t hi) {
  return static_cast<LPARAM>(static_cast<std::uint32_t>(lo) |
                             (static_cast<std::uint32_t>(hi) << 16));
}

}  // namespace platform

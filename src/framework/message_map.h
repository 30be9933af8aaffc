// Message maps without macros: a class answers ProcessWindowMessage, often
// by running a table of entries.
#pragma once

#include <cstdint>
#include <span>

#include "platform/window/messages.h"
#include "platform/window/window_types.h"

class CMessageMap {
 public:
  // True when the message was handled (result then holds its answer);
  // false sends it on (to a chained map, then the default procedure).
  virtual bool ProcessWindowMessage(platform::HWND hwnd, platform::UINT message,
                                    platform::WPARAM wParam, platform::LPARAM lParam,
                                    platform::LRESULT& result, std::uint32_t mapId = 0) = 0;

 protected:
  ~CMessageMap() = default;
};

// One entry of a map. The handler runs with `handled` preset to true and
// may clear it to pass the message on to the entries after it.
template <class T>
struct MessageMapEntry {
  using Handler = platform::LRESULT (T::*)(platform::UINT message, platform::WPARAM wParam,
                                           platform::LPARAM lParam, bool& handled);
  platform::UINT message = 0;
  Handler handler = nullptr;
  // For WM_COMMAND: the command identifier (low word of wParam) to match;
  // -1 matches any.
  std::int32_t command = -1;
};

// Runs the entries matching the message in order; true (with result set)
// at the first handler that keeps `handled`.
template <class T>
bool RunMessageMap(T& target, std::span<const MessageMapEntry<T>> entries, platform::UINT message,
                   platform::WPARAM wParam, platform::LPARAM lParam, platform::LRESULT& result) {
  for (const MessageMapEntry<T>& entry : entries) {
    if (entry.message != message || entry.handler == nullptr) continue;
    if (message == platform::WM_COMMAND && entry.command >= 0 &&
        platform::LoWord(wParam) != static_cast<std::uint32_t>(entry.command)) {
      continue;
    }
    bool handled = true;
    const platform::LRESULT answer = (target.*entry.handler)(message, wParam, lParam, handled);
    if (handled) {
      result = answer;
      return true;
    }
  }
  return false;
}

// Told of every input the frame's handlers take, in the order they take
// it, so that a recorder can give the same input back later.
#pragma once

#include <array>
#include <cstdint>

#include "platform/input/gamepad_device.h"
#include "platform/input/keyboard_device.h"

class InputListener {
 public:
  // A key event, before its handler sees it.
  virtual void KeyTaken(const platform::DeviceObjectData& event) = 0;
  // The keyboard's repeats are about to run.
  virtual void KeyRepeatsRun() = 0;
  // After lost input, the whole keyboard was read again.
  virtual void KeyboardRefreshed(const std::array<std::uint8_t, 256>& state) = 0;
  virtual void PadTaken(const platform::PadEvent& event) = 0;
  virtual void PadRepeatsRun() = 0;
  // No window of ours has the focus: every hold is let go.
  virtual void PadsLetGo() = 0;

 protected:
  ~InputListener() = default;
};

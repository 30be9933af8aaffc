// The input system: the factory of the keyboard device. Window thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "base/hresult.h"
#include "platform/input/input_results.h"
#include "platform/input/input_types.h"
#include "platform/input/keyboard_device.h"

namespace platform {

class InputSystem {
 public:
  // DIRECTINPUT_VERSION only: DIERR_OLDDIRECTINPUTVERSION below it,
  // DIERR_BETADIRECTINPUTVERSION above it; DIERR_GENERIC when SDL's event
  // system cannot start; DIERR_INVALIDPARAM for a null `out`.
  static HRESULT Create(std::uint32_t version, std::unique_ptr<InputSystem>* out);

  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;
  ~InputSystem();

  // Checks the version as Create does; there is nothing else to set up.
  HRESULT Initialize(std::uint32_t version);

  // A new, unacquired keyboard with no data format, cooperative level or
  // buffer. GUID_SysKeyboard only (DIERR_DEVICENOTREG otherwise);
  // DIERR_GENERIC when SDL's event system cannot start. The device may
  // outlive this object.
  HRESULT CreateDevice(const DeviceId& device, std::unique_ptr<KeyboardDevice>* out);

 private:
  InputSystem() = default;
};

}  // namespace platform

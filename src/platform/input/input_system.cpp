/*
 * Hands out the input system and its keyboards through owned pointers, emptying a non-null `out`
 * before any later check can fail. The object's only resource is one hold on SDL's event system,
 * taken in Create and given back by the destructor.
 */
#include "platform/input/input_system.h"

#include <SDL.h>

namespace platform {
namespace {

HRESULT CheckVersion(std::uint32_t version) {
  if (version < DIRECTINPUT_VERSION) return DIERR_OLDDIRECTINPUTVERSION;
  if (version > DIRECTINPUT_VERSION) return DIERR_BETADIRECTINPUTVERSION;
  return DI_OK;
}

}  // namespace

HRESULT InputSystem::Create(std::uint32_t version, std::unique_ptr<InputSystem>* out) {
  if (out == nullptr) return DIERR_INVALIDPARAM;
  out->reset();
  const HRESULT hr = CheckVersion(version);
  if (Failed(hr)) return hr;
  // Fail here, where the game expects it, rather than at the first device.
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return DIERR_GENERIC;
  // Made only once SDL_InitSubSystem has succeeded, because the destructor calls SDL_QuitSubSystem
  // unconditionally and SDL counts the two against each other.
  out->reset(new InputSystem());
  return DI_OK;
}

InputSystem::~InputSystem() {
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

HRESULT InputSystem::Initialize(std::uint32_t version) {
  return CheckVersion(version);
}

HRESULT InputSystem::CreateDevice(const DeviceId& device, std::unique_ptr<KeyboardDevice>* out) {
  if (out == nullptr) return DIERR_INVALIDPARAM;
  out->reset();
  if (device != GUID_SysKeyboard) return DIERR_DEVICENOTREG;
  *out = KeyboardDevice::Create();
  return *out != nullptr ? DI_OK : DIERR_GENERIC;
}

}  // namespace platform

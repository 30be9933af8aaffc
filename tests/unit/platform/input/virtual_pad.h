// A game controller that exists only for the test: SDL's virtual joystick
// with every button and axis of the standard layout, which SDL's
// controller database then knows as a game controller. Its changes reach
// the program at the next pump of SDL's events.
#pragma once

#include <SDL.h>

namespace inputtest {

class VirtualPad {
 public:
  VirtualPad() {
    started_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Virtual pad";
    const int index = started_ ? SDL_JoystickAttachVirtualEx(&desc) : -1;
    if (index >= 0) {
      joystick_ = SDL_JoystickOpen(index);
      id_ = SDL_JoystickGetDeviceInstanceID(index);
    }
  }
  ~VirtualPad() {
    Unplug();
    if (started_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool Attached() const { return joystick_ != nullptr; }
  SDL_JoystickID Id() const { return id_; }

  void Button(SDL_GameControllerButton button, bool down) {
    if (joystick_) SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
  }
  void Axis(SDL_GameControllerAxis axis, Sint16 value) {
    if (joystick_) SDL_JoystickSetVirtualAxis(joystick_, axis, value);
  }
  void Unplug() {
    if (!joystick_) return;
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
      if (SDL_JoystickGetDeviceInstanceID(index) == id_) SDL_JoystickDetachVirtual(index);
    }
  }

 private:
  bool started_ = false;
  SDL_Joystick* joystick_ = nullptr;
  SDL_JoystickID id_ = -1;
};

}  // namespace inputtest

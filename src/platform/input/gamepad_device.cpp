/*
 * Collects controller changes from SDL into a bounded buffer until they are read. An SDL event
 * watch turns button, axis and unplug events into PadEvents; plugging in or out also sets a flag.
 * Controllers are opened and closed outside the watch: at creation, in Read when the flag is set,
 * and at destruction. The mutex guards the buffer and the flag, but not the controller list.
 */
#include "platform/input/gamepad_device.h"

#include <SDL.h>

#include <algorithm>

#include "platform/clock/clock.h"

namespace platform {

void GamepadDevice::ControllerCloser::operator()(_SDL_GameController* controller) const {
  SDL_GameControllerClose(controller);
}

std::unique_ptr<GamepadDevice> GamepadDevice::Create() {
  // Whether the window has the focus is the game's own question, asked
  // the same way as for the keyboard; SDL's guess from its keyboard focus
  // would silence controllers on displays that report no focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  std::unique_ptr<GamepadDevice> device(new GamepadDevice());
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
  // From here the destructor must also quit the subsystem; the two flags let it undo only the
  // steps that were done.
  device->started_ = true;
  // Watching starts before the first scan, so a controller plugged in between sets the flag
  // instead of being missed.
  SDL_AddEventWatch(&GamepadDevice::OnSdlEvent, device.get());
  device->watching_ = true;
  device->OpenNew();
  return device;
}

GamepadDevice::~GamepadDevice() {
  // SDL calls watches under its list lock: once removed, none runs.
  if (watching_) SDL_DelEventWatch(&GamepadDevice::OnSdlEvent, this);
  // Closed by hand, since members are otherwise destroyed after this body, when SDL's controller
  // support has stopped.
  controllers_.clear();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int GamepadDevice::OnSdlEvent(void* self, SDL_Event* event) {
  switch (event->type) {
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      static_cast<GamepadDevice*>(self)->HearEvent(*event);
      break;
    default:
      break;
  }
  return 0;
}

void GamepadDevice::HearEvent(const SDL_Event& event) {
  PadEvent pad;
  pad.timeStamp = TickCount();
  switch (event.type) {
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      pad.kind = event.type == SDL_CONTROLLERBUTTONDOWN ? PadEvent::ButtonDown : PadEvent::ButtonUp;
      pad.control = event.cbutton.button;
      pad.pad = event.cbutton.which;
      break;
    case SDL_CONTROLLERAXISMOTION:
      pad.kind = PadEvent::AxisMotion;
      pad.control = event.caxis.axis;
      pad.value = event.caxis.value;
      pad.pad = event.caxis.which;
      break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      pad.kind = PadEvent::Unplugged;
      pad.pad = event.cdevice.which;
      // This lock ends with the case's block; still held, it would deadlock with the one taken
      // below.
      std::lock_guard lock(mutex_);
      plugged_ = true;
      break;
    }
    default: {  // added: opened at the next read
      std::lock_guard lock(mutex_);
      plugged_ = true;
      return;
    }
  }
  std::lock_guard lock(mutex_);
  if (buffer_.size() >= kMaxBufferedEvents) buffer_.pop_front();
  buffer_.push_back(pad);
}

void GamepadDevice::OpenNew() {
  const int count = SDL_NumJoysticks();
  for (int index = 0; index < count; ++index) {
    if (!SDL_IsGameController(index)) continue;
    // Indices shift as devices come and go, but the instance id stays with a connected controller,
    // so it shows which are already open.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    const bool open = std::any_of(controllers_.begin(), controllers_.end(), [&](const auto& c) {
      return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c.get())) == id;
    });
    if (open) continue;
    if (SDL_GameController* controller = SDL_GameControllerOpen(index)) {
      controllers_.emplace_back(controller);
    }
  }
}

void GamepadDevice::CloseGone() {
  std::erase_if(controllers_,
                [](const auto& c) { return !SDL_GameControllerGetAttached(c.get()); });
}

bool GamepadDevice::HasPendingData() {
  std::lock_guard lock(mutex_);
  return !buffer_.empty() || plugged_;
}

void GamepadDevice::Read(std::vector<PadEvent>* out) {
  bool plugged = false;
  {
    std::lock_guard lock(mutex_);
    out->assign(buffer_.begin(), buffer_.end());
    buffer_.clear();
    plugged = plugged_;
    plugged_ = false;
  }
  // Done after the lock is released: an event raised during these calls may enter HearEvent, which
  // takes the same mutex.
  if (plugged) {
    CloseGone();
    OpenNew();
  }
}

}  // namespace platform

/*
 * Translates gamepad events into key events for the keyboard handler, so that a pad plays through
 * the same bindings as the keys. ReadAndDispatch reads the device, handles the events in order and
 * then runs the auto-repeat. Directions go through holds_, which records for each one the pads and
 * sources holding it; buttons keep no state and are looked up by the state of the game when
 * pressed. Until SetupGamepads has succeeded, reading does nothing.
 */
#include "flow/frame_gamepad.h"

#include "flow/repeat_step.h"
#include "platform/window/window.h"

namespace {

using platform::PadButton;

// The key role each direction plays, and which repeat.
constexpr std::array<KeyRole, 4> kDirectionRoles{KeyMoveLeft, KeyMoveRight, KeySoftDrop,
                                                 KeyHardDrop};
// Relies on the hard drop being last in kDirectionRoles: the loops over the first three leave it
// out.
constexpr std::size_t kRepeatingDirections = 3;  // not the hard drop

}  // namespace

FrameGamepad::FrameGamepad(GameState& game, FrameActions& actions, FrameKeyboard& keyboard,
                           const TickClock& clock)
    : game_(game), actions_(actions), keyboard_(keyboard), clock_(clock) {
  for (std::size_t i = 0; i < kRepeatingDirections; ++i) {
    holds_[i].repeat.interval = kRepeatIntervals[i];
  }
}

bool FrameGamepad::SetupGamepads() {
  device_ = platform::GamepadDevice::Create();
  return device_ != nullptr;
}

void FrameGamepad::ReleaseGamepads() {
  device_.reset();
  ReleaseAll();
}

void FrameGamepad::ReadAndDispatch() {
  if (!device_) return;
  device_->Read(&events_);
  // Without focus the events just read go unhandled and the holds are emptied, so a direction held
  // on leaving does not go on repeating if its release is missed.
  if (platform::GetFocus() == nullptr) {
    if (listener) listener->PadsLetGo();
    ReleaseAll();
    return;
  }
  for (const platform::PadEvent& event : events_) {
    if (listener) listener->PadTaken(event);
    HandlePadEvent(event);
  }
  if (listener) listener->PadRepeatsRun();
  // Runs after the events, so a direction released in this batch no longer repeats.
  ApplyRepeat(clock_.Now());
}

void FrameGamepad::HandlePadEvent(const platform::PadEvent& event) {
  using platform::PadAxis;
  using platform::PadEvent;
  switch (event.kind) {
    case PadEvent::ButtonDown:
    case PadEvent::ButtonUp:
      OnButton(static_cast<PadButton>(event.control), event.kind == PadEvent::ButtonDown, event.pad,
               event.timeStamp);
      break;
    case PadEvent::AxisMotion:
      if (event.control == static_cast<std::uint8_t>(PadAxis::LeftX)) {
        OnStick(Left, Right, event.value, event.pad, event.timeStamp);
      } else if (event.control == static_cast<std::uint8_t>(PadAxis::LeftY)) {
        OnStick(Up, Down, event.value, event.pad, event.timeStamp);
      }
      break;
    case PadEvent::Unplugged:
      // Drops the pad's D-pad and stick holds alike, since no release need follow; directions held
      // by other pads stay held.
      for (Hold& hold : holds_) {
        std::erase_if(hold.by, [&](const auto& holder) { return holder.first == event.pad; });
      }
      break;
  }
}

void FrameGamepad::OnButton(PadButton button, bool down, std::int32_t pad, std::uint32_t time) {
  std::optional<Direction> direction;
  if (button == PadButton::DpadLeft) direction = Left;
  if (button == PadButton::DpadRight) direction = Right;
  if (button == PadButton::DpadDown) direction = Down;
  if (button == PadButton::DpadUp) direction = Up;
  // Releases are handled before the screen check, so a hold ends whatever screen is showing.
  if (!down) {
    if (direction) Let(*direction, pad, Dpad);
    return;
  }
  // Returns before Press, so a direction used to leave the screen is not recorded as held.
  if (OnLeavingScreen()) {
    Dispatch(0, time);  // any key leaves
    return;
  }
  if (direction) {
    Press(*direction, pad, Dpad, time);
  } else if (const auto key = ButtonKey(button)) {
    Dispatch(*key, time);
  }
}

void FrameGamepad::OnStick(Direction negative, Direction positive, std::int16_t value,
                           std::int32_t pad, std::uint32_t time) {
  // The opposite direction is let go first because a stick can swing across between two events
  // without reporting the centre. A value that meets none of the three conditions changes nothing,
  // which keeps a stick resting near a threshold from pressing again and again.
  if (value <= -kStickPressed) {
    Let(positive, pad, Stick);
    Press(negative, pad, Stick, time);
  } else if (value >= kStickPressed) {
    Let(negative, pad, Stick);
    Press(positive, pad, Stick, time);
  } else if (value > -kStickReleased && value < kStickReleased) {
    Let(negative, pad, Stick);
    Let(positive, pad, Stick);
  }
}

void FrameGamepad::Press(Direction direction, std::int32_t pad, Source source, std::uint32_t time) {
  Hold& hold = holds_[direction];
  // Only the first holder presses. With D-pad left held, pushing the stick left adds a holder but
  // neither moves again nor restarts the repeat, and left stays held until both let go.
  const bool wasHeld = !hold.by.empty();
  hold.by.insert({pad, source});
  if (wasHeld) return;
  hold.since = time;
  hold.repeat.waitingForFirst = 1;
  hold.repeat.count = 0;
  // Directions act in play only; the menus have no cursor.
  if (game_.running && !game_.paused)
    Dispatch(keyboard_.keyBindings[kDirectionRoles[direction]], time);
}

void FrameGamepad::Let(Direction direction, std::int32_t pad, Source source) {
  holds_[direction].by.erase({pad, source});
}

void FrameGamepad::ReleaseAll() {
  for (Hold& hold : holds_) hold.by.clear();
}

void FrameGamepad::ApplyRepeat(std::uint32_t now) {
  if (!game_.running || game_.paused) return;
  for (std::size_t i = 0; i < kRepeatingDirections; ++i) {
    Hold& hold = holds_[i];
    // hold.since is an event's time stamp and now comes from clock_, so both must count on the
    // same clock.
    if (RepeatDue(hold.repeat, !hold.by.empty(), now - hold.since)) {
      Dispatch(keyboard_.keyBindings[kDirectionRoles[i]], now);
    }
  }
}

bool FrameGamepad::OnLeavingScreen() const {
  const std::int32_t screen = actions_.MenuScreen();
  return !game_.running && (screen == kOptionsScreen || screen == kBestScoresScreen);
}

// The same button changes meaning with the state: Start begins, pauses or continues a game. An
// empty result means the button does nothing there.
std::optional<std::uint8_t> FrameGamepad::ButtonKey(PadButton button) const {
  const KeyBindings& keys = keyboard_.keyBindings;
  if (!game_.running) {
    if (button == PadButton::Start) return keys[KeyStart];
    if (button == PadButton::Y) return keyboard_.playerKeys[KeyBestScores];
  } else if (game_.paused) {
    if (button == PadButton::Start) return keys[KeyContinue];
    if (button == PadButton::Back) return keys[KeyQuitToTitle];
  } else {
    switch (button) {
      case PadButton::Start:
        return keys[KeyPause];
      case PadButton::A:
        return keys[KeyRotatePrevious];  // a quarter turn clockwise
      case PadButton::B:
        return keys[KeyRotateNext];
      case PadButton::LeftShoulder:
      case PadButton::RightShoulder:
        return keys[KeyStore];
      default:
        break;
    }
  }
  return std::nullopt;
}

// Sends presses only: letting go just edits the holds, and repeats are further presses from
// ApplyRepeat.
void FrameGamepad::Dispatch(std::uint8_t key, std::uint32_t time) {
  keyboard_.DispatchKeyEvent(platform::DeviceObjectData{key, 0x80, time, 0, 0});
}

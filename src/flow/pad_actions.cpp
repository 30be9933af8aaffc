/*
 * Describes the gamepad's bindable actions in the same KeyAction form as the keys, with button
 * numbers in place of key codes, so the settings can treat both alike. One table, in PadRole
 * order, supplies the actions and the default buttons; a second turns button numbers into names
 * and back for PadButtonNames.
 */
#include "flow/pad_actions.h"

#include "flow/key_actions.h"
#include "platform/input/gamepad_device.h"

namespace {

using platform::PadButton;

// KeyAction keeps its default as a byte, so the enum value has to be narrowed to fit the table.
constexpr std::uint8_t Button(PadButton button) {
  return static_cast<std::uint8_t>(button);
}

// Same order as PadRole.
constexpr std::array<KeyAction, kPadRoleCount> kActions{{
    {"start", Button(PadButton::Start), kInMenus},
    {"pause", Button(PadButton::Start), kInPlay},
    {"continue", Button(PadButton::Start), kInPause},
    {"quit", Button(PadButton::Back), kInPause},
    {"best_scores", Button(PadButton::Y), kInMenus},
    {"settings", Button(PadButton::X), kInMenus | kInPause},
    {"turn_clockwise", Button(PadButton::A), kInPlay},
    {"turn_counterclockwise", Button(PadButton::B), kInPlay},
    {"store", Button(PadButton::LeftShoulder), kInPlay},
    {"store_too", Button(PadButton::RightShoulder), kInPlay},
}};

// Indexed by PadButton; the d-pad is not bound.
constexpr std::string_view kButtonNames[] = {
    "A",
    "B",
    "X",
    "Y",
    "Back",
    "Guide",
    "Start",
    "Left Stick",
    "Right Stick",
    "Left Shoulder",
    "Right Shoulder",
};

}  // namespace

PadBindingTable DefaultPadButtons() {
  PadBindingTable buttons{};
  // The table's position is the role, so buttons[PadQuit] becomes Back. An entry out of order
  // would give its button to another role.
  for (std::size_t i = 0; i < kActions.size(); ++i) buttons[i] = kActions[i].defaultKey;
  return buttons;
}

std::span<const KeyAction> PadActions() {
  return kActions;
}

// The position of the match is the button's number: "Back" gives 4 and "Start" gives 6. A name
// outside the table gives no value.
std::optional<std::uint8_t> PadButtonNames::Code(std::string_view name) const {
  for (std::size_t i = 0; i < std::size(kButtonNames); ++i) {
    if (SameName(name, kButtonNames[i])) return static_cast<std::uint8_t>(i);
  }
  return std::nullopt;
}

std::string PadButtonNames::Name(std::uint8_t code) const {
  // The names cover 0 to 10; a higher code such as 11 shows as "Button 11".
  if (code < std::size(kButtonNames)) return std::string(kButtonNames[code]);
  return "Button " + std::to_string(code);
}

const PadButtonNames& PadNames() {
  static const PadButtonNames names;
  return names;
}

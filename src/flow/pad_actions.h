// What the gamepad's buttons do, as the settings file binds them in [pad]:
// each action with its default button and the modes it acts in (the same
// modes as the keys'). The d-pad and the left stick are not bound: they
// always move, and choose on the settings screen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "settings/settings.h"

enum PadRole : std::size_t {
  PadStart = 0,      // title, game over
  PadPause,          // play
  PadContinue,       // pause
  PadQuit,           // pause: quit to the title
  PadBestScores,     // title, game over
  PadSettings,       // title, game over, pause
  PadTurnClockwise,  // play
  PadTurnCounterclockwise,
  PadStore,  // play, either of two buttons
  PadStoreToo,
  kPadRoleCount,
};

using PadBindingTable = std::array<std::uint8_t, kPadRoleCount>;

// The buttons as the pad's own names number them (platform::PadButton).
PadBindingTable DefaultPadButtons();
std::span<const KeyAction> PadActions();

// The names a player writes for the buttons ("A", "Start", "Left Shoulder").
class PadButtonNames : public KeyNames {
 public:
  std::optional<std::uint8_t> Code(std::string_view name) const override;
  std::string Name(std::uint8_t code) const override;
};
const PadButtonNames& PadNames();

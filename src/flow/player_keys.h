// Keys the original game left unbound: the best scores on the menus, and
// the volumes everywhere but the options and best-scores screens (where
// any key leaves).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/input/dik_codes.h"

enum PlayerKeyRole : std::size_t {
  KeyBestScores = 0,  // title, game over
  KeyMuteMusic = 1,   // menus, pause, play: mutes and unmutes
  KeyMuteEffects = 2,
  KeyVolumeDown = 3,  // both volumes by kVolumeStep
  KeyVolumeUp = 4,
};

inline constexpr std::size_t kPlayerKeyCount = 5;
using PlayerKeyBindings = std::array<std::uint8_t, kPlayerKeyCount>;

inline constexpr PlayerKeyBindings kDefaultPlayerKeys{
    platform::DIK_H, platform::DIK_M, platform::DIK_N, platform::DIK_MINUS, platform::DIK_EQUALS};

inline constexpr int kVolumeStep = 10;  // percent

// Keys the original game left unbound: the best scores on the menus, the
// settings on the menus and the pause, and the volumes everywhere but the
// options, best-scores and settings screens (where keys leave or choose).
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
  KeySettings = 5,  // title, game over, pause
};

inline constexpr std::size_t kPlayerKeyCount = 6;
using PlayerKeyBindings = std::array<std::uint8_t, kPlayerKeyCount>;

inline constexpr PlayerKeyBindings kDefaultPlayerKeys{platform::DIK_H,      platform::DIK_M,
                                                      platform::DIK_N,      platform::DIK_MINUS,
                                                      platform::DIK_EQUALS, platform::DIK_T};

inline constexpr int kVolumeStep = 10;  // percent

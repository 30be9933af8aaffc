// The keyboard's fixed tables: which key plays which role, and the
// auto-repeat of the held movement and turn keys.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/input/dik_codes.h"

// Index of each role in the binding table.
enum KeyRole : std::size_t {
  KeyContinue = 0,     // paused
  KeyExit = 1,         // title, game over, paused
  KeyOptions = 2,      // title, game over
  KeyPause = 3,        // playing
  KeyQuitToTitle = 4,  // paused
  KeyStart = 5,        // title, game over
  KeyMoveLeft = 6,     // playing, and below
  KeyMoveRight = 7,
  KeySoftDrop = 8,
  KeyHardDrop = 9,
  KeyRotatePrevious = 10,
  KeyRotateNext = 11,
  KeyStore = 12,
};

inline constexpr std::size_t kKeyRoleCount = 13;
using KeyBindings = std::array<std::uint8_t, kKeyRoleCount>;

// S is both start (menus) and a turn key (play); no mode has both handlers.
inline constexpr KeyBindings kDefaultKeyBindings{
    platform::DIK_C, platform::DIK_X,    platform::DIK_O,     platform::DIK_P,    platform::DIK_Q,
    platform::DIK_S, platform::DIK_LEFT, platform::DIK_RIGHT, platform::DIK_DOWN, platform::DIK_UP,
    platform::DIK_S, platform::DIK_A,    platform::DIK_SPACE,
};

struct KeyRepeat {
  std::uint32_t key = 0;
  std::uint32_t count = 0;     // repeats fired since the press
  std::uint32_t interval = 0;  // ms between repeats after the first
  std::uint8_t waitingForFirst = 1;
  std::uint8_t fire = 0;
};

inline constexpr std::size_t kKeyRepeatCount = 5;
// The roles that repeat, in the order they are processed each frame, and
// their intervals.
inline constexpr std::array<KeyRole, kKeyRepeatCount> kRepeatRoles{
    KeyMoveLeft, KeyMoveRight, KeySoftDrop, KeyRotateNext, KeyRotatePrevious};
inline constexpr std::array<std::uint32_t, kKeyRepeatCount> kRepeatIntervals{55, 55, 55, 75, 75};
// A held key repeats for the first time once held longer than this.
inline constexpr std::uint32_t kFirstRepeatDelay = 200;

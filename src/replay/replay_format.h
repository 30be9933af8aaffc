// The bytes of a replay file (docs/replay-format.md): written whole, read
// with every count and length checked against the bytes really there, so
// that a damaged, cut or hostile file is refused and never read past.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "replay/replay.h"

inline constexpr std::string_view kReplayMagic{"MVREPLAY", 8};
// Larger files are not replays of this game (hours of play take a few MB).
inline constexpr std::size_t kMaxReplayBytes = 32u << 20;

std::string WriteReplay(const Replay& replay);

struct ReplayRead {
  std::optional<Replay> replay;  // nothing when refused
  std::string error;             // why, in a few words for the player
  bool newer = false;            // refused as made by a newer game
};
ReplayRead ReadReplay(std::string_view bytes);

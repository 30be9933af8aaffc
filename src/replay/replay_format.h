// The bytes of a replay file (docs/replay-format.md): written whole, read
// with every count and length checked against the bytes really there, so
// that a damaged, cut or hostile file is refused and never read past.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "replay/replay.h"

inline constexpr std::string_view kReplayMagic{"MVREPLAY", 8};
// Larger files are not replays of this game (an hour of play takes under
// 2 MB); what a file may make in memory stays a small multiple of it.
inline constexpr std::size_t kMaxReplayBytes = 8u << 20;

std::string WriteReplay(const Replay& replay);

// The check that ends a file: CRC-32 (zlib's) of the bytes before it.
std::uint32_t ReplayCheck(std::string_view bytes);

struct ReplayRead {
  std::optional<Replay> replay;  // nothing when refused
  std::string error;             // why, in a few words for the player
  bool newer = false;            // refused as made by a newer game
};
ReplayRead ReadReplay(std::string_view bytes);

// One recorded game: where it started (the rules' draw, the keys held)
// and every frame after it, with the time the rules read and the input
// they took, until the game was over. Plain data; no SDL, no files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/rules_clock.h"

// A key or controller event as the frame's handlers took it, or one of the
// frame's steps that read the input without an event.
struct ReplayEvent {
  enum Kind : std::uint8_t {
    Key,         // code: the key; down; time
    Pad,         // padKind, control, value, pad; time
    KeyRepeat,   // the keyboard's repeats ran
    PadRepeat,   // the controllers' repeats ran
    PadRelease,  // the controllers' holds were let go (no focus)
    KeyRefresh,  // after lost input, the whole keyboard: `keysDown`
  };
  static constexpr Kind kLastKind = KeyRefresh;

  Kind kind = Key;
  std::uint8_t code = 0;  // the key code, or the pad's control
  bool down = false;
  std::uint8_t padKind = 0;  // platform::PadEvent::Kind
  std::int16_t value = 0;
  std::int32_t pad = 0;
  std::uint32_t time = 0;              // the event's stamp on the tick count
  std::vector<std::uint8_t> keysDown;  // KeyRefresh: the codes held, ascending
  friend bool operator==(const ReplayEvent&, const ReplayEvent&) = default;
};

// One reading of the rules' clock.
struct ReplayTick {
  enum Kind : std::uint8_t {
    Frame,       // a frame of the game loop: its events, then the frame update
    Inner,       // a frame the game-over tumble ran on its own
    Activate,    // the window became active again (the game resumes)
    Deactivate,  // the window lost the focus (the game pauses)
  };
  static constexpr Kind kLastKind = Deactivate;

  Kind kind = Frame;
  FrameTime time;
  std::vector<ReplayEvent> events;  // Frame only
  friend bool operator==(const ReplayTick&, const ReplayTick&) = default;
};

// A key held when the game started, and when it went down.
struct HeldKey {
  std::uint8_t code = 0;
  std::uint32_t since = 0;
  friend bool operator==(const HeldKey&, const HeldKey&) = default;
};

// Where one of the keyboard's repeats stood when the game started.
struct RepeatState {
  std::uint32_t key = 0;
  std::uint32_t count = 0;
  bool waitingForFirst = true;
  friend bool operator==(const RepeatState&, const RepeatState&) = default;
};

struct Replay {
  static constexpr std::uint32_t kVersion = 1;
  // Where the draw stands is found again by drawing this far from the
  // seed: the game starts a new seed long before (see RuleDraw).
  static constexpr std::uint64_t kMaxDrawn = std::uint64_t{1} << 24;

  std::string skin;  // the skin's folder name, for the player to know
  std::string when;  // "YYYY-MM-DD HH:MM:SS", local time of the game's end
  // The rules' draw before the game dealt its first piece.
  std::uint32_t seed = 0;
  std::uint64_t drawn = 0;
  std::uint32_t nextPieceId = 1;
  // The key of every action, as the player had bound them: the keys
  // recorded mean what they meant then.
  std::vector<std::uint8_t> keys;
  std::vector<HeldKey> heldKeys;
  std::vector<RepeatState> repeats;
  std::vector<ReplayTick> ticks;  // the first is the frame the game started in
  // What the game ended with; a replay that does not end so is damaged.
  std::int32_t score = 0;
  std::uint32_t rows = 0;
  friend bool operator==(const Replay&, const Replay&) = default;
};

// A real game state, the settable clock, a keyboard with its default
// bindings and a frame that records what it is asked: what the gamepad's
// and the player keys' tests drive.
#pragma once

#include <gtest/gtest.h>

#include "app/platform_clocks.h"
#include "flow/frame_keyboard.h"
#include "game/game_state.h"
#include "platform/clock/settable_clock.h"
#include "player_actions.h"

namespace shelltest {

class PlayerInputTest : public ::testing::Test {
 protected:
  void SetUp() override { keyboard.InitKeyBindings(); }

  // A T piece in open space at the top, not falling, so every move, turn
  // and drop fits.
  void Play() {
    game.running = true;
    game.paused = false;
    game.currentKind = PieceKind::T;
    game.column = 3;
    game.rotation = 0;
    game.y = 0.0;
    game.falling = false;
  }

  platform::SettableClock clock{5000};
  platform::ScopedClockOverride clockOverride{clock};
  PlatformTickClock ticks;
  GameState game{ticks};
  PlayerRecordingActions actions;
  FrameKeyboard keyboard{game, actions, ticks};
};

}  // namespace shelltest

// The flow tests' view: the one view fixture on the default skin from the
// build folder, ready to play, and the images the tests add.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/game_state.h"
#include "gfx/surface_factories.h"
#include "gfx/surface_ops.h"
#include "platform/clock/clock.h"
#include "support/view_fixture.h"
#include "view/morvelan_view.h"

namespace flow_test {

// A new off-screen image filled with one raw colour.
inline std::unique_ptr<DDOffScreenSurface> Solid(CMorvelanView& view, int width, int height,
                                                 std::uint32_t colour) {
  auto surface = NewOffScreenSurface(view.device.get(), width, height);
  if (surface) FillSurface(surface.get(), nullptr, colour);
  return surface;
}

class PlayTest : public test_support::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    StartWithSkinOf(std::string(MORVELAN_RUNTIME_DIR) + "/morvelan");
  }

  // A t piece (rotation 0, cells in box rows 1 and 2) over a stack whose
  // top is row 1 under its middle: it rests at -2, its upper cell at row -1.
  void TOverTheStack() {
    for (std::int32_t c = 4; c <= 6; ++c) game.well.At(1, c) = {1, 7};
    for (std::int32_t r = 2; r < WellRows; ++r) game.well.At(r, 5) = {1, 8};
    game.currentKind = PieceKind::T;
    game.rotation = 0;
    game.column = 3;
  }
  // That t piece falling at row -2: it comes to rest sticking out above
  // the well, and its landing ends the game.
  void TStuckAboveTheWell() {
    TOverTheStack();
    game.y = -2.0;
    game.falling = true;
    game.startTick = platform::TickCount();
  }
};

}  // namespace flow_test

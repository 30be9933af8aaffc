// The frames around a key press: a frame first waits for its beat and only
// then reads the keys, composes and shows, so that a key pressed while it
// waits is in the very picture that follows, not in the one after.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

#include "game_session.h"
#include "platform/input/dik_codes.h"

namespace integration {
namespace {

// Frames paced by the test's own clock: a wait for a beat moves it on to
// the beat, and what the test armed happens during that wait.
class PacedSession : public GameSession {
 protected:
  void BeforeWindow() override {
    seam->PaceWith([this] { return paceNow; },
                   [this](std::int64_t deadline) {
                     ++waits;
                     paceNow = std::max(paceNow, deadline);
                     if (duringWait) std::exchange(duringWait, nullptr)();
                   });
  }

  std::int64_t paceNow = 1'000'000'000;
  int waits = 0;
  std::function<void()> duringWait;
};

TEST_F(PacedSession, AKeyPressedWhileAFrameWaitsIsShownByThatFrame) {
  Tap(SDL_SCANCODE_S);
  PlacePiece(PieceKind::Block, 3, 2.0);  // cells in columns 4 and 5
  Frames(2);
  const std::uint32_t block = BlockColour(PieceKind::Block);
  const int row = static_cast<int>(Game().CurrentY()) + 1;
  ASSERT_EQ(ShownCell(3, row), BackgroundAt(3, row));
  ASSERT_EQ(ShownCell(5, row), block);

  const int shown = seam->FramesShown();
  const int waited = waits;
  duringWait = [&] { Key(SDL_SCANCODE_LEFT, true); };
  Frames(1);
  EXPECT_EQ(waits, waited + 1) << "one wait, before the frame";
  EXPECT_EQ(seam->FramesShown(), shown + 1);
  EXPECT_EQ(Game().column, 2) << "the key was read after the wait";
  EXPECT_EQ(ShownCell(3, row), block) << "and the picture after the press shows it";
  EXPECT_EQ(ShownCell(5, row), BackgroundAt(5, row));

  // The release during the next wait: read by that frame, nothing moves.
  duringWait = [&] { Key(SDL_SCANCODE_LEFT, false); };
  Frames(1);
  EXPECT_EQ(waits, waited + 2);
  EXPECT_EQ(seam->FramesShown(), shown + 2);
  EXPECT_EQ(frame->keyboard.keyState[platform::DIK_LEFT], 0);
  EXPECT_EQ(Game().column, 2);
  EXPECT_EQ(ShownCell(3, row), block);
}

}  // namespace
}  // namespace integration

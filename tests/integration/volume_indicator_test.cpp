// The volume keys' indicator on the real view through the real loop: it
// shows in the frame after the key, only in its own corner, and the frames
// after it went are the frames before it, pixel for pixel; a still screen
// shows two frames for it (its coming and its going) and no more.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "game_session.h"

namespace integration {
namespace {

// A copy of the last frame shown, RGB.
struct Picture {
  int w = 0;
  int h = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * w + x)]; }
};

class VolumeIndicatorTest : public GameSession {
 protected:
  Picture Take() const {
    Picture p;
    const SDL_Surface* shot = seam->LastFrame();
    if (shot == nullptr) return p;
    p.w = shot->w;
    p.h = shot->h;
    for (int y = 0; y < shot->h; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(shot->pixels) + y * shot->pitch;
      for (int x = 0; x < shot->w; ++x) {
        p.pixels.push_back(reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF);
      }
    }
    return p;
  }

  // Pixels that differ from `before`, inside the indicator's area and out.
  static std::pair<int, int> Differences(const Picture& before, const Picture& after) {
    const Rect& a = VolumeIndicator::kArea;
    int inside = 0;
    int outside = 0;
    if (before.w != after.w || before.h != after.h) return {0, -1};
    for (int y = 0; y < before.h; ++y) {
      for (int x = 0; x < before.w; ++x) {
        if (before.At(x, y) == after.At(x, y)) continue;
        const bool in = x >= a.left && x < a.right && y >= a.top && y < a.bottom;
        ++(in ? inside : outside);
      }
    }
    return {inside, outside};
  }

  // The screen at rest, a volume key, the frames of the indicator, then
  // rest again; `still` screens must show exactly two frames for it.
  void ShowAndGo(const char* screen, SDL_Scancode key, bool still) {
    Frames(6);
    const Picture before = Take();
    ASSERT_FALSE(before.pixels.empty()) << screen;
    const int shown = seam->FramesShown();
    Tap(key);
    const auto [inside, outside] = Differences(before, Take());
    EXPECT_GT(inside, 200) << screen << ": the indicator shows after the key";
    EXPECT_EQ(outside, 0) << screen << ": and nowhere else";
    if (still) {
      EXPECT_EQ(seam->FramesShown(), shown + 1) << screen;
      EXPECT_EQ(frame->WantsToWait(), 1) << screen << ": the loop sleeps while it shows";
    }
    // A little under its second it still shows; then it goes.
    Frames(static_cast<int>(VolumeIndicator::kShownMs / driver.msPerFrame) - 4);
    EXPECT_GT(Differences(before, Take()).first, 200) << screen << ": shown for about a second";
    if (still) {
      EXPECT_EQ(frame->WantsToWait(), 1) << screen << ": asleep until its timer comes";
      platform::LRESULT result = 0;
      View().ProcessWindowMessage(View().hwnd, platform::WM_TIMER, 0, 0, result);
      EXPECT_EQ(frame->WantsToWait(), 0) << screen << ": which wakes the loop";
    }
    Frames(10);
    const auto [left, elsewhere] = Differences(before, Take());
    EXPECT_EQ(left, 0) << screen << ": no trace of it";
    EXPECT_EQ(elsewhere, 0) << screen;
    if (still) {
      EXPECT_EQ(seam->FramesShown(), shown + 2) << screen << ": its coming and its going only";
      EXPECT_TRUE(View().IsStill()) << screen;
    }
  }
};

TEST_F(VolumeIndicatorTest, ComesAfterTheKeyAndLeavesNoTraceOnEveryScreenTheKeysWork) {
  ShowAndGo("title", SDL_SCANCODE_MINUS, true);
  ShowAndGo("title, music muted", SDL_SCANCODE_M, true);
  ShowAndGo("title, effects muted", SDL_SCANCODE_N, true);
  View().SetMenuScreen(kGameOverScreen);
  ShowAndGo("game over", SDL_SCANCODE_EQUALS, true);

  Tap(SDL_SCANCODE_S);
  // A piece that hangs where it is, so that play frames repeat.
  Game().SetSpeed(0.0);
  Frames(70);  // the first piece's glide is over
  ShowAndGo("play", SDL_SCANCODE_EQUALS, false);
  Tap(SDL_SCANCODE_P);
  ShowAndGo("pause", SDL_SCANCODE_MINUS, true);
}

TEST_F(VolumeIndicatorTest, SaysWhichVolumeItsLevelAndMute) {
  Tap(SDL_SCANCODE_MINUS);
  const Settings& settings = frame->playerSettings.Current();
  EXPECT_EQ(settings.musicVolume, 90);
  Tap(SDL_SCANCODE_M);
  EXPECT_TRUE(settings.musicMuted);
  // The two pictures differ: one line of both levels, then the music muted.
  Frames(80);
  const Picture rest = Take();
  Tap(SDL_SCANCODE_MINUS);
  const Picture both = Take();
  Frames(80);
  Tap(SDL_SCANCODE_M);
  const Picture unmuted = Take();
  Frames(80);
  Tap(SDL_SCANCODE_M);
  const Picture muted = Take();
  EXPECT_GT(Differences(both, muted).first, 0);
  EXPECT_GT(Differences(unmuted, muted).first, 0) << "muted or not";
  EXPECT_EQ(Differences(rest, muted).second, 0);
}

}  // namespace
}  // namespace integration

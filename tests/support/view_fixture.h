// The view as the game builds it: a top-level frame with the view as its
// child over the whole client area (and sized with it), the presented
// frames kept by a display seam, a game state, and the fake clock behind
// every clock. The skin is the test's choice: a temporary one written by
// the test, or the one the build placed beside the executable.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/game_state.h"
#include "platform/display/display_seam.h"
#include "platform/window/window_system.h"
#include "support/fake_clock.h"
#include "support/surface_pixels.h"
#include "support/temp_skin.h"
#include "support/test_frame.h"
#include "view/morvelan_view.h"

namespace test_support {

class ViewTest : public testing::Test {
 protected:
  // The view reads its skin from `skin` until told otherwise.
  void SetUp() override {
    ASSERT_TRUE(windows_.Ok());
    frameHandle_ = CreateTestFrame(platform::WS_CAPTION | platform::WS_SYSMENU |
                                       platform::WS_MINIMIZEBOX | platform::WS_VISIBLE,
                                   &viewHandle_);
    ASSERT_NE(frameHandle_, nullptr);
    const Rect rect{0, 0, 800, 600};
    viewHandle_ = view.Create(frameHandle_, &rect, "", CMorvelanView::kWindowStyle);
    ASSERT_NE(viewHandle_, nullptr);
    view.SetDisplaySeam(seam);
    const std::wstring exe = skin.ExecutablePath();
    view.executablePath = [exe] { return std::optional<std::wstring>(exe); };
  }

  // The temporary skin's default images and layout, written and loaded
  // through a windowed display.
  void StartWithDefaultSkin() {
    skin.WriteImages();
    skin.WriteLayout();
    ASSERT_EQ(view.InitWindowed(), S_OK);
  }

  // The skin beside `executable` (the build's), loaded through a windowed
  // display, with the view on the game state: ready to play.
  void StartWithSkinOf(const std::string& executable) {
    view.executablePath = [executable] {
      return std::optional<std::wstring>(std::wstring(executable.begin(), executable.end()));
    };
    view.gameState = &game;
    ASSERT_EQ(view.InitWindowed(), S_OK);
    ASSERT_NE(view.workSurface, nullptr);
  }

  int FramesShown() const { return seam->FramesShown(); }
  // One pixel of the last frame shown; 0xFFFFFFFF outside it or before it.
  std::uint32_t Shown(int x, int y) const { return ShownAt(*seam, x, y); }

  FakeClock clock{1000};
  GameState game{clock};
  platform::WindowSystem windows_;
  platform::HWND frameHandle_ = nullptr;
  platform::HWND viewHandle_ = nullptr;
  std::shared_ptr<platform::DisplaySeam> seam = std::make_shared<platform::DisplaySeam>();
  TempSkin skin;
  CMorvelanView view;
};

}  // namespace test_support

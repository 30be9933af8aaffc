#include <gtest/gtest.h>

#include <utility>

#include "gfx/surface_ops.h"
#include "platform/video/blt_flags.h"
#include "platform/window/message_box.h"
#include "view/animation.h"
#include "view_test_support.h"

namespace {

using view_test::PixelAt;
using view_test::ViewTest;

std::uint32_t ColourKeyOf(const DDSurface* surface) {
  platform::ColorKey key{1, 1};
  if (Failed(surface->Interface()->GetColorKey(platform::DDCKEY_SRCBLT, &key))) return 0xDEAD;
  return key.low;
}

TEST_F(ViewTest, CreatingTheSurfacesResetsCachesAndLeavesAnEmptyWellTransparent) {
  view_.drawnScore = 55;
  view_.SetDrawnKind(BoxRecord::kStore, PieceKind::T);
  view_.SetDrawnKind(0, PieceKind::S);
  view_.SetDrawnKind(1, PieceKind::S);
  view_.SetDrawnKind(2, PieceKind::S);
  view_.ClearBoardDirty();
  view_.backgroundDirty = false;
  StartWithDefaultSkin();

  EXPECT_EQ(view_.drawnScore, -1);
  EXPECT_EQ(view_.DrawnKind(BoxRecord::kStore), PieceKind::None);
  for (PieceKind kind : view_.DrawnPreviewKinds()) EXPECT_EQ(kind, PieceKind::None);
  EXPECT_TRUE(view_.BoardDirty());
  EXPECT_TRUE(view_.backgroundDirty);

  ASSERT_NE(view_.workSurface, nullptr);
  EXPECT_EQ(view_.workSurface->Desc().width, 800u);
  EXPECT_EQ(view_.workSurface->Desc().height, 600u);
  ASSERT_NE(view_.wellSurface, nullptr);
  EXPECT_EQ(view_.wellSurface->Desc().width, 200u);
  EXPECT_EQ(view_.wellSurface->Desc().height, 400u);
  EXPECT_EQ(ColourKeyOf(view_.wellSurface.get()), 0u);
  for (int y = 0; y < 400; y += 37) {
    for (int x = 0; x < 200; x += 23) ASSERT_EQ(PixelAt(view_.wellSurface.get(), x, y), 0u);
  }
  EXPECT_NE(view_.scoreFont, nullptr);  // a missing face falls back to another
  EXPECT_EQ(view_.entryRect, (Rect{360, 0, 440, 80}));
}

TEST_F(ViewTest, CreatingTheSurfacesDrawsTheWellOfTheGame) {
  view_.gameState = &state_;
  state_.well.At(19, 0) = {5, 7};
  StartWithDefaultSkin();
  EXPECT_EQ(PixelAt(view_.wellSurface.get(), 10, 390), 0xB3BCB8u);  // block fill
  EXPECT_EQ(PixelAt(view_.wellSurface.get(), 30, 390), 0u);
}

TEST_F(ViewTest, ABrokenLayoutFailsTheDisplayAndLeavesNothingBehind) {
  skin_.WriteImages();
  skin_.Set("images", "options", "", true);
  skin_.WriteLayout();
  EXPECT_EQ(view_.InitWindowed(), E_FAIL);
  EXPECT_EQ(view_.workSurface, nullptr);
  EXPECT_EQ(view_.wellSurface, nullptr);
  EXPECT_EQ(view_.titleImage, nullptr);
  EXPECT_EQ(view_.device, nullptr);
  EXPECT_EQ(view_.primary, nullptr);
}

TEST_F(ViewTest, NoExecutablePathFailsTheDisplay) {
  skin_.WriteImages();
  skin_.WriteLayout();
  view_.executablePath = [] { return std::optional<std::wstring>(); };
  EXPECT_EQ(view_.InitWindowed(), E_FAIL);
  EXPECT_EQ(view_.device, nullptr);
}

TEST_F(ViewTest, APathLostBeforeTheSoundsIsShownAndFails) {
  skin_.WriteImages();
  skin_.WriteLayout();
  const std::wstring exe = skin_.ExecutablePath();
  int reads = 0;
  // The surfaces and the layout read the path; the sounds read it last.
  view_.executablePath = [exe, &reads]() -> std::optional<std::wstring> {
    if (++reads > 2) return std::nullopt;
    return exe;
  };
  platform::MessageBoxCapture boxes;
  EXPECT_EQ(view_.InitWindowed(), -1);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text,
            "Could not identify application resources.  Morvelan will now exit.");
  EXPECT_EQ(boxes.Shown()[0].caption, "Error");
  EXPECT_EQ(boxes.Shown()[0].type, platform::MB_ICONERROR);
}

TEST_F(ViewTest, TheBuiltSkinGivesEverySoundAndReleaseDropsThemAll) {
  const std::wstring exe = (std::filesystem::path(MORVELAN_BUILT_SKIN) / "morvelan").wstring();
  view_.executablePath = [exe] { return std::optional<std::wstring>(exe); };
  ASSERT_EQ(view_.InitWindowed(), S_OK);
  // How many copies of each can sound at once.
  const std::pair<const std::unique_ptr<DSSound>*, std::uint32_t> sounds[] = {
      {&view_.bangSound, 2u},     {&view_.dropsSound, 10u}, {&view_.fadeSound, 1u},
      {&view_.setPieceSound, 3u}, {&view_.tumbleSound, 4u}, {&view_.gameOverSound, 4u}};
  for (const auto& [sound, buffers] : sounds) {
    ASSERT_NE(*sound, nullptr);
    EXPECT_EQ((*sound)->BufferCount(), buffers);
  }

  view_.staticCount = 2;
  EXPECT_EQ(view_.ReleaseSurfaces(), S_OK);
  EXPECT_EQ(view_.bangSound, nullptr);
  EXPECT_EQ(view_.gameOverSound, nullptr);
  EXPECT_EQ(view_.backgroundImage, nullptr);
  EXPECT_EQ(view_.blockImages[7], nullptr);
  EXPECT_EQ(view_.scoreFont, nullptr);
  EXPECT_EQ(view_.device, nullptr);
  EXPECT_EQ(view_.staticCount, 0u);
}

// The frame keeps the size the player gave it; the caption comes and goes
// with full screen.
TEST_F(ViewTest, WindowedStyleKeepsThePlayersSizeAndFullScreenDropsTheCaption) {
  StartWithDefaultSkin();
  platform::SetWindowPos(frameHandle_, nullptr, 0, 0, 640, 480,
                         platform::SWP_NOMOVE | platform::SWP_NOZORDER);
  platform::SetWindowLong(
      frameHandle_, platform::GWL_STYLE,
      platform::GetWindowLong(frameHandle_, platform::GWL_STYLE) & ~platform::WS_CAPTION);
  EXPECT_EQ(view_.ApplyWindowStyle(), S_OK);
  Rect client;
  ASSERT_TRUE(platform::GetClientRect(frameHandle_, &client));
  EXPECT_EQ(client, (Rect{0, 0, 640, 480}));
  EXPECT_EQ(platform::GetWindowLong(frameHandle_, platform::GWL_STYLE) & platform::WS_CAPTION,
            platform::WS_CAPTION);

  view_.windowed = false;
  EXPECT_EQ(view_.ApplyWindowStyle(), S_OK);
  EXPECT_EQ(platform::GetWindowLong(frameHandle_, platform::GWL_STYLE) & platform::WS_CAPTION, 0u);
  view_.windowed = true;
}

// Minimised, the message goes on; at any other size the back and work
// images stay the 800 x 600 picture, which the display scales.
TEST_F(ViewTest, SizesKeepTheSurfacesAndMinimisingGoesOn) {
  StartWithDefaultSkin();
  const DDSurface* oldBack = view_.back.get();
  const DDSurface* oldWork = view_.workSurface.get();
  view_.backgroundDirty = false;

  platform::LRESULT result = 7;
  EXPECT_FALSE(view_.ProcessWindowMessage(viewHandle_, platform::WM_SIZE, platform::SIZE_MINIMIZED,
                                          platform::MakeLParam(0, 0), result));
  EXPECT_EQ(view_.back.get(), oldBack);
  EXPECT_EQ(view_.workSurface.get(), oldWork);

  for (const auto& [w, h] : {std::pair{640, 480}, std::pair{1600, 1200}}) {
    result = 7;
    EXPECT_TRUE(view_.ProcessWindowMessage(
        viewHandle_, platform::WM_SIZE, platform::SIZE_RESTORED,
        platform::MakeLParam(static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h)),
        result));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(view_.back.get(), oldBack);
    EXPECT_EQ(view_.workSurface.get(), oldWork);
  }
  EXPECT_EQ(view_.back->Desc().width, 800u);
  EXPECT_EQ(view_.workSurface->Desc().height, 600u);
  EXPECT_FALSE(view_.backgroundDirty);
  // The handled flag is the dispatcher's own again.
  EXPECT_TRUE(view_.messageHandled);
}

TEST_F(ViewTest, PaintShowsTheBackSurfaceInTheWindow) {
  StartWithDefaultSkin();
  FillSurface(view_.back.get(), nullptr, 0x00C0FFEE);
  const int shown = seam_->FramesShown();
  platform::LRESULT result = 7;
  EXPECT_TRUE(view_.ProcessWindowMessage(viewHandle_, platform::WM_PAINT, 0, 0, result));
  EXPECT_EQ(result, 0);
  ASSERT_EQ(seam_->FramesShown(), shown + 1);
  const SDL_Surface* frame = seam_->LastFrame();
  const auto* pixels = static_cast<const std::uint32_t*>(frame->pixels);
  EXPECT_EQ(pixels[(frame->h / 2) * (frame->pitch / 4) + frame->w / 2] & 0xFFFFFF, 0xC0FFEEu);
}

// A cover in full screen must be repaired as in a window: nothing else
// brings back what it took (a still screen is not drawn again).
TEST_F(ViewTest, FullScreenPaintShowsTheBackSurfaceAndSizesChangeNothing) {
  skin_.WriteImages();
  skin_.WriteLayout();
  ASSERT_EQ(view_.InitFullScreen(32), S_OK);
  EXPECT_EQ(view_.workSurface->Desc().width, 800u);
  EXPECT_EQ(view_.workSurface->Desc().height, 600u);
  const DDSurface* oldBack = view_.back.get();
  FillSurface(view_.back.get(), nullptr, 0x00C0FFEE);
  const int shown = seam_->FramesShown();
  platform::LRESULT result = 7;
  EXPECT_TRUE(view_.ProcessWindowMessage(viewHandle_, platform::WM_PAINT, 0, 0, result));
  ASSERT_EQ(seam_->FramesShown(), shown + 1);
  const SDL_Surface* frame = seam_->LastFrame();
  const auto* pixels = static_cast<const std::uint32_t*>(frame->pixels);
  EXPECT_EQ(pixels[(frame->h / 2) * (frame->pitch / 4) + frame->w / 2] & 0xFFFFFF, 0xC0FFEEu);
  EXPECT_TRUE(view_.ProcessWindowMessage(viewHandle_, platform::WM_SIZE, platform::SIZE_RESTORED,
                                         platform::MakeLParam(300, 200), result));
  EXPECT_EQ(seam_->FramesShown(), shown + 1);
  EXPECT_EQ(view_.back.get(), oldBack);
  EXPECT_EQ(view_.workSurface->Desc().width, 800u);
}

TEST_F(ViewTest, AnswersOnlyItsThreeMessagesOnMapZero) {
  platform::LRESULT result = 7;
  EXPECT_TRUE(view_.ProcessWindowMessage(viewHandle_, platform::WM_ERASEBKGND, 0, 0, result));
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(view_.ProcessWindowMessage(viewHandle_, platform::WM_PAINT, 0, 0, result, 1));
  EXPECT_FALSE(view_.ProcessWindowMessage(viewHandle_, platform::WM_KEYDOWN, 0, 0, result));
  EXPECT_FALSE(view_.ProcessWindowMessage(viewHandle_, platform::WM_CLOSE, 0, 0, result));
}

TEST_F(ViewTest, SizeBeforeAnyDeviceLeavesTheSurfacesMissing) {
  platform::LRESULT result = 7;
  EXPECT_TRUE(view_.ProcessWindowMessage(viewHandle_, platform::WM_SIZE, platform::SIZE_RESTORED,
                                         platform::MakeLParam(800, 600), result));
  EXPECT_EQ(view_.back, nullptr);
  EXPECT_EQ(view_.workSurface, nullptr);
}

// Counts its deletions; never finishes by itself.
class CountedAnimation : public Animation {
 public:
  explicit CountedAnimation(int* deletions) : deletions_(deletions) {}
  ~CountedAnimation() override { ++*deletions_; }
  HRESULT Update(DDSurface*, double) override { return S_OK; }

 private:
  int* deletions_;
};

TEST_F(ViewTest, DestroyingTheViewDeletesEachAnimationOnceWithoutItsActions) {
  int deletions = 0;
  auto view = std::make_unique<CMorvelanView>();
  view->gameState = &state_;
  state_.falling = false;
  for (int i = 0; i < 3; ++i) {
    view->animations.push_back(std::make_unique<CountedAnimation>(&deletions));
    view->animations.back()->completionActions = kResumeFall;
  }
  view.reset();
  EXPECT_EQ(deletions, 3);
  EXPECT_FALSE(state_.falling);
}

TEST_F(ViewTest, AModeChangeFinishesRunningAnimationsBeforeTheirImagesGo) {
  view_.gameState = &state_;
  StartWithDefaultSkin();
  int deletions = 0;
  view_.animations.push_back(std::make_unique<CountedAnimation>(&deletions));
  view_.animations.back()->completionActions = kResumeFall;
  state_.falling = false;
  ASSERT_EQ(view_.InitWindowed(), S_OK);
  EXPECT_EQ(deletions, 1);
  EXPECT_TRUE(view_.animations.empty());
  EXPECT_TRUE(state_.falling) << "the piece a glide held falls again";
}

}  // namespace

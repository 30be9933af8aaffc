/*
 * Takes the view from the making of its surfaces, images and sounds to their release, and sends it
 * window messages in between. A test first prepares what a start reads (skin files, the executable
 * path, sometimes the game), then starts the display and looks at pixels, pointers and the count
 * of frames shown. That order matters: the path and the skin must be in place before InitWindowed,
 * and the game must be attached before it if the first well image is to hold its cells. The last
 * tests compare two ways an animation can end: dropped with the view, or finished by a mode
 * change.
 */
#include <gtest/gtest.h>

#include <utility>

#include "gfx/surface_ops.h"
#include "platform/video/blt_flags.h"
#include "platform/window/message_box.h"
#include "support/view_fixture.h"
#include "view/animation.h"

namespace {

using test_support::PixelAt;
using test_support::ViewTest;

// Returns the low end of the source colour key. The key starts as {1, 1} and a failed query gives
// 0xDEAD, so neither an untouched key nor an error can pass for the expected key 0.
std::uint32_t ColourKeyOf(const DDSurface* surface) {
  platform::ColorKey key{1, 1};
  if (Failed(surface->Interface()->GetColorKey(platform::DDCKEY_SRCBLT, &key))) return 0xDEAD;
  return key.low;
}

TEST_F(ViewTest, CreatingTheSurfacesResetsCachesAndLeavesAnEmptyWellTransparent) {
  // Values that a fresh start must not keep: without them the checks below could pass on defaults
  // alone. A drawn score of -1 and kinds of None match nothing drawn yet, so the first frame has
  // to draw them.
  view.drawnScore = 55;
  view.SetDrawnKind(BoxRecord::kStore, PieceKind::T);
  view.SetDrawnKind(0, PieceKind::S);
  view.SetDrawnKind(1, PieceKind::S);
  view.SetDrawnKind(2, PieceKind::S);
  view.ClearBoardDirty();
  view.backgroundDirty = false;
  StartWithDefaultSkin();

  EXPECT_EQ(view.drawnScore, -1);
  EXPECT_EQ(view.DrawnKind(BoxRecord::kStore), PieceKind::None);
  for (PieceKind kind : view.DrawnPreviewKinds()) EXPECT_EQ(kind, PieceKind::None);
  EXPECT_TRUE(view.BoardDirty());
  EXPECT_TRUE(view.backgroundDirty);

  ASSERT_NE(view.workSurface, nullptr);
  EXPECT_EQ(view.workSurface->Desc().width, 800u);
  EXPECT_EQ(view.workSurface->Desc().height, 600u);
  ASSERT_NE(view.wellSurface, nullptr);
  EXPECT_EQ(view.wellSurface->Desc().width, 200u);
  EXPECT_EQ(view.wellSurface->Desc().height, 400u);
  EXPECT_EQ(ColourKeyOf(view.wellSurface.get()), 0u);
  // The steps of 37 and 23 are no multiples of the 20-pixel cell, so the 11 x 9 samples fall on
  // differing places within the cells, edges as well as middles.
  for (int y = 0; y < 400; y += 37) {
    for (int x = 0; x < 200; x += 23) ASSERT_EQ(PixelAt(view.wellSurface.get(), x, y), 0u);
  }
  EXPECT_NE(view.scoreFont, nullptr);  // a missing face falls back to another
  EXPECT_EQ(view.entryRect, (Rect{360, 0, 440, 80}));
}

TEST_F(ViewTest, CreatingTheSurfacesDrawsTheWellOfTheGame) {
  // Attached before the start, because the test makes no render call of its own: the pixel can
  // only come from the creation of the surfaces. Row 19, column 0 covers x 0..19 and y 380..399,
  // so (10, 390) is inside the block and (30, 390) is in the empty cell beside it.
  view.gameState = &game;
  game.well.At(19, 0) = {5, 7};
  StartWithDefaultSkin();
  EXPECT_EQ(PixelAt(view.wellSurface.get(), 10, 390), 0xB3BCB8u);  // block fill
  EXPECT_EQ(PixelAt(view.wellSurface.get(), 30, 390), 0u);
}

TEST_F(ViewTest, ABrokenLayoutFailsTheDisplayAndLeavesNothingBehind) {
  skin.WriteImages();
  // Changed before WriteLayout, so that the layout on disk has the broken entry when InitWindowed
  // reads it. The images themselves are written normally, which leaves the layout as the cause of
  // the failure.
  skin.Set("images", "options", "", true);
  skin.WriteLayout();
  EXPECT_EQ(view.InitWindowed(), E_FAIL);
  EXPECT_EQ(view.workSurface, nullptr);
  EXPECT_EQ(view.wellSurface, nullptr);
  EXPECT_EQ(view.titleImage, nullptr);
  EXPECT_EQ(view.device, nullptr);
  EXPECT_EQ(view.primary, nullptr);
}

TEST_F(ViewTest, NoExecutablePathFailsTheDisplay) {
  skin.WriteImages();
  skin.WriteLayout();
  // An empty optional means that the path could not be found. It must end as E_FAIL with no
  // device, not as a display without pictures.
  view.executablePath = [] { return std::optional<std::wstring>(); };
  EXPECT_EQ(view.InitWindowed(), E_FAIL);
  EXPECT_EQ(view.device, nullptr);
}

TEST_F(ViewTest, APathLostBeforeTheSoundsIsShownAndFails) {
  skin.WriteImages();
  skin.WriteLayout();
  const std::wstring exe = skin.ExecutablePath();
  int reads = 0;
  // The surfaces and the layout read the path; the sounds read it last.
  view.executablePath = [exe, &reads]() -> std::optional<std::wstring> {
    // Reads 1 and 2 return the path and read 3 returns nothing, so the start gets past the
    // surfaces and the layout before it fails. One more read of the path in an earlier step would
    // move the failure and break this test.
    if (++reads > 2) return std::nullopt;
    return exe;
  };
  // Has to exist before InitWindowed, which is where the box is raised. This failure returns -1
  // where the two tests above get E_FAIL.
  platform::MessageBoxCapture boxes;
  EXPECT_EQ(view.InitWindowed(), -1);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text,
            "Could not identify application resources.  Morvelan will now exit.");
  EXPECT_EQ(boxes.Shown()[0].caption, "Error");
  EXPECT_EQ(boxes.Shown()[0].type, platform::MB_ICONERROR);
}

TEST_F(ViewTest, TheBuiltSkinGivesEverySoundAndReleaseDropsThemAll) {
  // Names an executable inside the built skin's directory, so the view finds its resources there
  // and not in the fixture's own skin.
  const std::wstring exe = (std::filesystem::path(MORVELAN_BUILT_SKIN) / "morvelan").wstring();
  view.executablePath = [exe] { return std::optional<std::wstring>(exe); };
  ASSERT_EQ(view.InitWindowed(), S_OK);
  // How many copies of each can sound at once.
  const std::pair<const std::unique_ptr<DSSound>*, std::uint32_t> sounds[] = {
      {&view.bangSound, 2u},     {&view.dropsSound, 10u}, {&view.fadeSound, 1u},
      {&view.setPieceSound, 3u}, {&view.tumbleSound, 4u}, {&view.gameOverSound, 4u}};
  // The table holds the addresses of the view's unique_ptrs, which cannot be copied. The assertion
  // stops the test before a missing sound would be dereferenced.
  for (const auto& [sound, buffers] : sounds) {
    ASSERT_NE(*sound, nullptr);
    EXPECT_EQ((*sound)->BufferCount(), buffers);
  }

  // Set by hand so that the release has something to put back to 0.
  view.staticCount = 2;
  EXPECT_EQ(view.ReleaseSurfaces(), S_OK);
  EXPECT_EQ(view.bangSound, nullptr);
  EXPECT_EQ(view.gameOverSound, nullptr);
  EXPECT_EQ(view.backgroundImage, nullptr);
  EXPECT_EQ(view.blockImages[7], nullptr);
  EXPECT_EQ(view.scoreFont, nullptr);
  EXPECT_EQ(view.device, nullptr);
  EXPECT_EQ(view.staticCount, 0u);
}

// The frame keeps the size the player gave it; the caption comes and goes
// with full screen.
TEST_F(ViewTest, WindowedStyleKeepsThePlayersSizeAndFullScreenDropsTheCaption) {
  StartWithDefaultSkin();
  platform::SetWindowPos(frameHandle_, nullptr, 0, 0, 640, 480,
                         platform::SWP_NOMOVE | platform::SWP_NOZORDER);
  // Takes away only the caption bits, so that ApplyWindowStyle has to bring them back while it
  // leaves the 640 x 480 size alone.
  platform::SetWindowLong(
      frameHandle_, platform::GWL_STYLE,
      platform::GetWindowLong(frameHandle_, platform::GWL_STYLE) & ~platform::WS_CAPTION);
  EXPECT_EQ(view.ApplyWindowStyle(), S_OK);
  Rect client;
  ASSERT_TRUE(platform::GetClientRect(frameHandle_, &client));
  EXPECT_EQ(client, (Rect{0, 0, 640, 480}));
  // In Win32 WS_CAPTION is made of two bits, so the masked style is compared with the whole mask;
  // a test for non-zero would accept half a caption.
  EXPECT_EQ(platform::GetWindowLong(frameHandle_, platform::GWL_STYLE) & platform::WS_CAPTION,
            platform::WS_CAPTION);

  // Only the flag changes, the display itself stays windowed. It is set back below so that flag
  // and display agree again when the fixture takes over.
  view.windowed = false;
  EXPECT_EQ(view.ApplyWindowStyle(), S_OK);
  EXPECT_EQ(platform::GetWindowLong(frameHandle_, platform::GWL_STYLE) & platform::WS_CAPTION, 0u);
  view.windowed = true;
}

// Minimised, the message goes on; at any other size the back and work
// images stay the 800 x 600 picture, which the display scales.
TEST_F(ViewTest, SizesKeepTheSurfacesAndMinimisingGoesOn) {
  StartWithDefaultSkin();
  const DDSurface* oldBack = view.back.get();
  const DDSurface* oldWork = view.workSurface.get();
  view.backgroundDirty = false;

  platform::LRESULT result = 7;
  EXPECT_FALSE(view.ProcessWindowMessage(viewHandle_, platform::WM_SIZE, platform::SIZE_MINIMIZED,
                                         platform::MakeLParam(0, 0), result));
  EXPECT_EQ(view.back.get(), oldBack);
  EXPECT_EQ(view.workSurface.get(), oldWork);

  for (const auto& [w, h] : {std::pair{640, 480}, std::pair{1600, 1200}}) {
    // Set to 7 again for each size, so that the 0 expected below must have been written by this
    // very call.
    result = 7;
    EXPECT_TRUE(view.ProcessWindowMessage(
        viewHandle_, platform::WM_SIZE, platform::SIZE_RESTORED,
        platform::MakeLParam(static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h)),
        result));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(view.back.get(), oldBack);
    EXPECT_EQ(view.workSurface.get(), oldWork);
  }
  EXPECT_EQ(view.back->Desc().width, 800u);
  EXPECT_EQ(view.workSurface->Desc().height, 600u);
  EXPECT_FALSE(view.backgroundDirty);
  // The handled flag is the dispatcher's own again.
  EXPECT_TRUE(view.messageHandled);
}

TEST_F(ViewTest, PaintShowsTheBackSurfaceInTheWindow) {
  StartWithDefaultSkin();
  // Written straight into the back surface, with no frame drawn. The colour can reach the window
  // only if WM_PAINT shows that surface, and it must do so exactly once.
  FillSurface(view.back.get(), nullptr, 0x00C0FFEE);
  const int shown = seam->FramesShown();
  platform::LRESULT result = 7;
  EXPECT_TRUE(view.ProcessWindowMessage(viewHandle_, platform::WM_PAINT, 0, 0, result));
  EXPECT_EQ(result, 0);
  ASSERT_EQ(seam->FramesShown(), shown + 1);
  const SDL_Surface* frame = seam->LastFrame();
  EXPECT_EQ(Shown(frame->w / 2, frame->h / 2), 0xC0FFEEu);
}

// A cover in full screen must be repaired as in a window: nothing else
// brings back what it took (a still screen is not drawn again).
TEST_F(ViewTest, FullScreenPaintShowsTheBackSurfaceAndSizesChangeNothing) {
  skin.WriteImages();
  skin.WriteLayout();
  ASSERT_EQ(view.InitFullScreen(32), S_OK);
  EXPECT_EQ(view.workSurface->Desc().width, 800u);
  EXPECT_EQ(view.workSurface->Desc().height, 600u);
  const DDSurface* oldBack = view.back.get();
  FillSurface(view.back.get(), nullptr, 0x00C0FFEE);
  const int shown = seam->FramesShown();
  platform::LRESULT result = 7;
  EXPECT_TRUE(view.ProcessWindowMessage(viewHandle_, platform::WM_PAINT, 0, 0, result));
  ASSERT_EQ(seam->FramesShown(), shown + 1);
  const SDL_Surface* frame = seam->LastFrame();
  EXPECT_EQ(Shown(frame->w / 2, frame->h / 2), 0xC0FFEEu);
  // In full screen a size is still answered, but it shows no frame and keeps the surfaces,
  // although 300 x 200 differs from the picture.
  EXPECT_TRUE(view.ProcessWindowMessage(viewHandle_, platform::WM_SIZE, platform::SIZE_RESTORED,
                                        platform::MakeLParam(300, 200), result));
  EXPECT_EQ(seam->FramesShown(), shown + 1);
  EXPECT_EQ(view.back.get(), oldBack);
  EXPECT_EQ(view.workSurface->Desc().width, 800u);
}

TEST_F(ViewTest, AnswersOnlyItsThreeMessagesOnMapZero) {
  platform::LRESULT result = 7;
  EXPECT_TRUE(view.ProcessWindowMessage(viewHandle_, platform::WM_ERASEBKGND, 0, 0, result));
  EXPECT_EQ(result, 0);
  // The last argument picks the message map and is 0 when left out. The same WM_PAINT that map 0
  // answers must be passed on for map 1.
  EXPECT_FALSE(view.ProcessWindowMessage(viewHandle_, platform::WM_PAINT, 0, 0, result, 1));
  EXPECT_FALSE(view.ProcessWindowMessage(viewHandle_, platform::WM_KEYDOWN, 0, 0, result));
  EXPECT_FALSE(view.ProcessWindowMessage(viewHandle_, platform::WM_CLOSE, 0, 0, result));
}

// A size can arrive before InitWindowed has run. It counts as handled, but must cope with null
// surfaces and must not create them.
TEST_F(ViewTest, SizeBeforeAnyDeviceLeavesTheSurfacesMissing) {
  platform::LRESULT result = 7;
  EXPECT_TRUE(view.ProcessWindowMessage(viewHandle_, platform::WM_SIZE, platform::SIZE_RESTORED,
                                        platform::MakeLParam(800, 600), result));
  EXPECT_EQ(view.back, nullptr);
  EXPECT_EQ(view.workSurface, nullptr);
}

// Counts its deletions; never finishes by itself.
class CountedAnimation : public Animation {
 public:
  // The counter belongs to the test and is written from the destructor, so it must outlive the
  // animation.
  explicit CountedAnimation(int* deletions) : deletions_(deletions) {}
  ~CountedAnimation() override { ++*deletions_; }
  HRESULT Update(DDSurface*, double) override { return S_OK; }

 private:
  int* deletions_;
};

TEST_F(ViewTest, DestroyingTheViewDeletesEachAnimationOnceWithoutItsActions) {
  int deletions = 0;
  // A view of its own hides the fixture's, so that the test can destroy it at a chosen moment and
  // count afterwards. A count above 3 would mean that an animation was deleted twice.
  auto view = std::make_unique<CMorvelanView>();
  view->gameState = &game;
  game.falling = false;
  for (int i = 0; i < 3; ++i) {
    view->animations.push_back(std::make_unique<CountedAnimation>(&deletions));
    // An action that would set game.falling if it ran. Destruction must skip it, so the flag stays
    // false.
    view->animations.back()->completionActions = kResumeFall;
  }
  view.reset();
  EXPECT_EQ(deletions, 3);
  EXPECT_FALSE(game.falling);
}

TEST_F(ViewTest, AModeChangeFinishesRunningAnimationsBeforeTheirImagesGo) {
  view.gameState = &game;
  StartWithDefaultSkin();
  int deletions = 0;
  view.animations.push_back(std::make_unique<CountedAnimation>(&deletions));
  view.animations.back()->completionActions = kResumeFall;
  game.falling = false;
  // A second start on a running display is the mode change. Unlike destruction it carries out the
  // completion actions: if the animation were merely dropped, kResumeFall would be lost and the
  // piece would stay held.
  ASSERT_EQ(view.InitWindowed(), S_OK);
  EXPECT_EQ(deletions, 1);
  EXPECT_TRUE(view.animations.empty());
  EXPECT_TRUE(game.falling) << "the piece a glide held falls again";
}

}  // namespace

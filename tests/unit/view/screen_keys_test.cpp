// Which images of the still screens let the key colour (green) show what
// lies behind them and which are copied whole, as the player sees it in
// the presented frame. Every image of the skin has a patch of pure green
// and a colour of its own; the keys are the ones the layout gives them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/view_fixture.h"

namespace {

using test_support::BackgroundColour;
using test_support::kGreen;
using test_support::WriteBmp;

constexpr std::uint32_t kTitle = 0x503010;
constexpr std::uint32_t kStart = 0x601020;
constexpr std::uint32_t kOptions = 0x602030;
constexpr std::uint32_t kExit = 0x603040;
constexpr std::uint32_t kGameOver = 0x704050;
constexpr std::uint32_t kPause = 0x805060;
constexpr std::uint32_t kOptionScreen = 0x906070;

// Each image: its own colour with a 20 x 20 green patch whose top-left
// corner lies at (px, py) of the image.
struct SkinImage {
  const char* key;
  int width, height;
  std::uint32_t colour;
  int px, py;
};
constexpr SkinImage kImages[] = {
    {"title", 300, 120, kTitle, 10, 10},        // at (250, 180)
    {"start", 100, 40, kStart, 40, 10},         // title (350, 330), game over (350, 246)
    {"options", 100, 40, kOptions, 40, 10},     // title (350, 400), game over (350, 332)
    {"exit", 100, 40, kExit, 40, 10},           // title (350, 470), game over (350, 418)
    {"gameover", 400, 50, kGameOver, 100, 20},  // at (200, 150)
    {"pause", 200, 100, kPause, 60, 40},        // at (300, 250)
    {"optionscreen", 800, 600, kOptionScreen, 100, 100},
};

struct Probe {
  const char* what;
  int x, y;
  std::uint32_t colour;
};

class ScreenKeysTest : public test_support::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    skin.WriteImages();
    for (const SkinImage& image : kImages) {
      WriteBmp(skin.Bin() / "skin" / (std::string(image.key) + ".bmp"), image.width, image.height,
               [&image](int x, int y) {
                 const bool patch =
                     x >= image.px && x < image.px + 20 && y >= image.py && y < image.py + 20;
                 return patch ? kGreen : image.colour;
               });
    }
    // The background is opaque too: a green patch of its own at (700, 20).
    WriteBmp(skin.Bin() / "skin" / "background.bmp", 800, 600, [](int x, int y) {
      return x >= 700 && x < 720 && y >= 20 && y < 40 ? kGreen : BackgroundColour(x, y);
    });
    skin.WriteLayout();
    view.gameState = &game;
    ASSERT_EQ(view.InitWindowed(), S_OK);
  }

  void ShowAndCheck(const char* screen, const std::vector<Probe>& probes) {
    view.InvalidateView();
    const int before = seam->FramesShown();
    ASSERT_EQ(view.UpdateFrame(), S_OK) << screen;
    ASSERT_EQ(seam->FramesShown(), before + 1) << screen;
    for (const Probe& p : probes) {
      EXPECT_EQ(Shown(p.x, p.y), p.colour)
          << screen << ", " << p.what << std::hex << ": shown " << Shown(p.x, p.y);
    }
  }
};

TEST_F(ScreenKeysTest, TitleHeadingIsOpaqueAndItsMenuKeyed) {
  view.SetMenuScreen(kTitleScreen);
  ShowAndCheck("title", {
                            {"heading", 300, 250, kTitle},
                            {"heading's green", 265, 195, kGreen},
                            {"start", 360, 335, kStart},
                            {"start's green shows the black fill", 395, 345, 0},
                            {"options", 360, 405, kOptions},
                            {"options' green", 395, 415, 0},
                            {"exit", 360, 475, kExit},
                            {"exit's green", 395, 485, 0},
                        });
}

TEST_F(ScreenKeysTest, GameOverHeadingAndMenuAreKeyedOverTheOpaqueBackground) {
  view.SetMenuScreen(kGameOverScreen);
  ShowAndCheck("game over", {
                                {"background", 5, 590, BackgroundColour(5, 590)},
                                {"background's green", 705, 25, kGreen},
                                {"heading", 210, 155, kGameOver},
                                {"heading's green", 305, 175, BackgroundColour(305, 175)},
                                {"start", 360, 250, kStart},
                                {"start's green", 395, 261, BackgroundColour(395, 261)},
                                {"options", 360, 336, kOptions},
                                {"options' green", 395, 347, BackgroundColour(395, 347)},
                                {"exit", 360, 422, kExit},
                                {"exit's green", 395, 433, BackgroundColour(395, 433)},
                            });
}

TEST_F(ScreenKeysTest, PauseImageIsKeyedOverTheOpaqueBackground) {
  game.running = true;
  game.paused = true;
  ShowAndCheck("pause", {
                            {"background", 5, 590, BackgroundColour(5, 590)},
                            {"background's green", 705, 25, kGreen},
                            {"pause image", 305, 255, kPause},
                            {"pause image's green", 365, 295, BackgroundColour(365, 295)},
                        });
}

TEST_F(ScreenKeysTest, OptionsScreenIsCopiedWhole) {
  view.SetMenuScreen(kOptionsScreen);
  ShowAndCheck("options", {
                              {"options screen", 5, 5, kOptionScreen},
                              {"options screen's green", 105, 105, kGreen},
                          });
}

}  // namespace

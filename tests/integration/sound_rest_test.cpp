// The sound output on every screen, through the real loop on SDL's dummy
// driver: at rest (its device closed) on the still screens, open while
// something sounds, the music on the pause screen included; muting the
// music lets it rest, and unmuting opens it again at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "game_session.h"
#include "temp_folder.h"

namespace integration {
namespace {

class SoundRestTest : public GameSession {
 protected:
  void BeforeWindow() override {
    // The mute key writes the settings: not the player's own.
    frame->options.settingsFile = folder.Path() / "settings.ini";
    frame->options.scoresFile = folder.Path() / "scores";
  }
  void SetUp() override {
    GameSession::SetUp();
    device = frame->soundManager.Device();
    ASSERT_NE(device, nullptr) << "the dummy driver gives an output";
    device->SetRestDelay(std::chrono::milliseconds(50));
  }
  // The keeper closes the output on its own thread: the loop may sleep.
  bool Rests() const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (device->OutputOpen()) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  // Still open a while after it could have rested.
  bool StaysOpen() const {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return device->OutputOpen();
  }

  paths_test::TempFolder folder;
  platform::SoundDevice* device = nullptr;
};

TEST_F(SoundRestTest, RestsOnStillScreensAndOpensForWhatSounds) {
  Frames(3);
  EXPECT_TRUE(Rests()) << "title";

  Tap(SDL_SCANCODE_O);
  ASSERT_EQ(View().menuScreen, kOptionsScreen);
  EXPECT_TRUE(device->OutputOpen()) << "the menu key's sound";
  EXPECT_TRUE(Rests()) << "options";
  Tap(SDL_SCANCODE_O);
  Tap(SDL_SCANCODE_H);
  ASSERT_EQ(View().menuScreen, kBestScoresScreen);
  EXPECT_TRUE(Rests()) << "best scores";
  Tap(SDL_SCANCODE_O);

  Tap(SDL_SCANCODE_S);
  ASSERT_TRUE(Game().running);
  Frames(3);
  EXPECT_TRUE(StaysOpen()) << "play: the music";
  Tap(SDL_SCANCODE_P);
  ASSERT_TRUE(Game().paused);
  EXPECT_TRUE(StaysOpen()) << "pause: the music, turned down, still sounds";
  Tap(SDL_SCANCODE_M);
  EXPECT_TRUE(Rests()) << "pause with the music muted";
  Tap(SDL_SCANCODE_M);
  EXPECT_TRUE(device->OutputOpen()) << "unmuted: heard at once";
  Tap(SDL_SCANCODE_Q);
  ASSERT_FALSE(Game().running);
  EXPECT_TRUE(Rests()) << "back on the title, the music stopped";
}

// No output at all: the game says so once, in one line, and plays on.
class NoSoundTest : public GameSession {
 protected:
  void BeforeWindow() override {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    frame->options.settingsFile = folder.Path() / "settings.ini";
    frame->options.scoresFile = folder.Path() / "scores";
    ::testing::internal::CaptureStderr();
  }
  void TearDown() override {
    GameSession::TearDown();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  paths_test::TempFolder folder;
};

TEST_F(NoSoundTest, SaysOnceThatThereIsNoSoundAndPlaysOn) {
  Tap(SDL_SCANCODE_S);
  Tap(SDL_SCANCODE_LEFT);
  Frames(3);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(Game().running);
  EXPECT_EQ(said.rfind("morvelan: no sound (", 0), 0u) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(frame->soundManager.Device(), nullptr);
}

}  // namespace
}  // namespace integration

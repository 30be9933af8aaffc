// A game that ends is in the best scores file however the game-over is
// left: a key or a window event that comes while the columns still fall
// is handled after them, and the game that ended is already saved.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "game_session.h"
#include "scores/score_file.h"
#include "temp_folder.h"

namespace integration {
namespace {

namespace fs = std::filesystem;

struct LeaveCase {
  const char* name;
  std::function<void(platform::HWND)> leave;
  bool windowGoes;
  bool newGame;  // the way out starts the next game at once
};
void PrintTo(const LeaveCase& c, std::ostream* os) {
  *os << c.name;
}

void PushKey(platform::HWND window, SDL_Scancode scancode) {
  for (const bool down : {true, false}) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = platform::GetSdlWindowId(window);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    SDL_PushEvent(&e);
  }
}

void PushWindowEvent(platform::HWND window, SDL_WindowEventID what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = platform::GetSdlWindowId(window);
  e.window.event = what;
  SDL_PushEvent(&e);
}

class EndedGame : public GameSession, public ::testing::WithParamInterface<LeaveCase> {
 protected:
  void BeforeWindow() override { frame->options.scoresFile = ScoresFile(); }
  fs::path ScoresFile() const { return folder.Path() / "scores"; }

  paths_test::TempFolder folder;
};

TEST_P(EndedGame, IsSavedBeforeTheGameOverIsLeft) {
  Tap(SDL_SCANCODE_S);
  ASSERT_TRUE(Game().running);
  Game().score = 37;
  Game().rowsCleared = 5;

  // The way out comes while the tumble runs (the game is over, the
  // game-over screen not yet shown), as a player's hurried key does.
  bool sent = false;
  const platform::HWND window = frame->hwnd;
  LookAtEveryReading duringTheTumble([&] {
    if (sent || Game().running || View().menuScreen == kGameOverScreen) return;
    sent = true;
    GetParam().leave(window);
  });
  StuckAboveTheWell();
  Frames(1);
  StartTicker();
  const bool ended = FramesUntil([&] { return !Game().running; }, 200);
  StopTicker();
  ASSERT_TRUE(ended);
  ASSERT_TRUE(sent);
  const int code = Frames(3);
  EXPECT_EQ(code != FrameDriver::kStepDone, GetParam().windowGoes);
  if (!GetParam().windowGoes) {
    EXPECT_EQ(Game().running, GetParam().newGame);
  }

  const ParsedScores saved = ParseScores(paths_test::ReadBytes(ScoresFile()));
  ASSERT_EQ(saved.status, ParsedScores::Good);
  ASSERT_EQ(saved.table.Entries().size(), 1u);
  EXPECT_EQ(saved.table.Entries()[0].score, 37);
  EXPECT_EQ(saved.table.Entries()[0].rows, 5u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EndedGame,
    ::testing::Values(
        LeaveCase{"StartPressed", [](platform::HWND w) { PushKey(w, SDL_SCANCODE_S); }, false,
                  true},
        LeaveCase{"ExitPressed", [](platform::HWND w) { PushKey(w, SDL_SCANCODE_X); }, true, false},
        LeaveCase{"WindowClosed",
                  [](platform::HWND w) { PushWindowEvent(w, SDL_WINDOWEVENT_CLOSE); }, true, false},
        LeaveCase{"FocusLost",
                  [](platform::HWND w) { PushWindowEvent(w, SDL_WINDOWEVENT_FOCUS_LOST); }, false,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace integration

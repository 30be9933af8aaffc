// Process entry: the window framework, the game clock, the game loop and
// the main frame, torn down in the reverse order. The exit code is 0 after
// a game, 1 when the game could not start (the reason is shown and written
// to standard error); the command line is not used.
#include <memory>

#include "app/app_module.h"
#include "app/game_loop.h"
#include "app/main_frame.h"
#include "app/platform_clocks.h"
#include "app/startup_failure.h"
#include "app/timer/game_timer.h"
#include "platform/window/window_styles.h"

namespace {

int RunGame() {
  auto loop = std::make_unique<CGameLoop>();
  AppModule().AddMessageLoop(loop.get());
  UsePlatformTimerReadings();
  SelectGameTimer();
  GameTimer(TimerStart);

  int exitCode = 0;
  auto frame = std::make_unique<CMainFrame>();
  if (frame->CreateMainWindow() == nullptr) {
    exitCode = ReportStartupFailure(frame->StartFailure());
  } else {
    frame->SetWindowPos(nullptr, 0, 0, 0, 0,
                        platform::SWP_SHOWWINDOW | platform::SWP_NOZORDER | platform::SWP_NOMOVE |
                            platform::SWP_NOSIZE);
    loop->Run();
  }
  // Also after a failed creation: the table must not keep a loop that is
  // about to go.
  AppModule().RemoveMessageLoop();
  frame.reset();
  loop.reset();
  return exitCode;
}

}  // namespace

int main() {
  if (Failed(AppModule().Init())) {
    return ReportStartupFailure({"Morvelan cannot start.", AppModule().InitFailure()});
  }
  const int exitCode = RunGame();
  AppModule().Term();
  return exitCode;
}

// Process entry: the window framework, the game clock, the game loop and
// the main frame, torn down in the reverse order. The exit code is 0
// whatever happened; the command line is not used.
#include <memory>

#include "app/app_module.h"
#include "app/app_resources.h"
#include "app/game_loop.h"
#include "app/main_frame.h"
#include "app/platform_clocks.h"
#include "app/timer/game_timer.h"
#include "platform/window/window_class.h"
#include "platform/window/window_styles.h"

namespace {

void RunGame() {
  auto loop = std::make_unique<CGameLoop>();
  AppModule().AddMessageLoop(loop.get());
  UsePlatformTimerReadings();
  SelectGameTimer();
  GameTimer(TimerStart);

  auto frame = std::make_unique<CMainFrame>();
  if (frame->CreateMainWindow() != nullptr) {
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
}

}  // namespace

int main() {
  platform::SetWindowClass(AppId());  // before the video starts, which reads it
  AppModule().Init();                 // without video the window cannot be made, and we end
  RunGame();
  AppModule().Term();
  return 0;
}

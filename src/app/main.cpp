// Process entry: the command line, then the window framework, the game
// clock, the game loop and the main frame, torn down in the reverse order.
// The exit code is 0 after a game, 1 when the game could not start (the
// reason is shown and written to standard error; a skin named on the
// command line that does not load is one), 2 for a command line refused;
// --check-skin answers 0 or 1 for the skin it checked.
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/game_loop.h"
#include "app/game_options.h"
#include "app/main_frame.h"
#include "app/platform_clocks.h"
#include "app/skin_check_run.h"
#include "app/startup_failure.h"
#include "base/text.h"
#include "cli/command_line.h"
#include "framework/app_module.h"
#include "framework/app_resources.h"
#include "platform/paths/wide_text.h"
#include "platform/window/window_class.h"
#include "platform/window/window_styles.h"
#include "timer/game_timer.h"

namespace {

constexpr int kBadCommandLine = 2;

int RunGame(const GameOptions& options) {
  auto loop = std::make_unique<CGameLoop>();
  AppModule().AddMessageLoop(loop.get());
  UsePlatformTimerReadings();
  SelectGameTimer();
  GameTimer(TimerStart);

  int exitCode = 0;
  auto frame = std::make_unique<CMainFrame>();
  frame->options = options;
  if (frame->CreateMainWindow() == nullptr) {
    exitCode = ReportStartupFailure(frame->StartFailure());
  } else {
    frame->SetWindowPos(nullptr, 0, 0, 0, 0,
                        platform::SWP_SHOWWINDOW | platform::SWP_NOZORDER | platform::SWP_NOMOVE |
                            platform::SWP_NOSIZE);
    // The title at once, before the messages of the new window: its first
    // paint would show the window black first and hold the title back.
    frame->RunFrame();
    std::string refused;
    if (options.replayFile && !frame->WatchReplay(*options.replayFile, &refused)) {
      exitCode =
          ReportStartupFailure({"The replay cannot be watched.",
                                EscapeControls(options.replayFile->string()) + ": " + refused});
      frame->DestroyWindow();
    } else {
      loop->Run();
      exitCode = frame->ExitCode();
    }
  }
  // Also after a failed creation: the table must not keep a loop that is
  // about to go.
  AppModule().RemoveMessageLoop();
  frame.reset();
  loop.reset();
  return exitCode;
}

int Refuse(std::string_view program, const std::string& error) {
  std::fputs(RefusalText(program, error).c_str(), stderr);
  return kBadCommandLine;
}

}  // namespace

int main(int argc, char** argv) {
  // glibc raises the size from which a block gets pages of its own each
  // time such a block is freed; surfaces made after that come from the
  // heap, cleared and held whole however little of them is drawn. The
  // first threshold kept, they stay apart and cost only what is drawn.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  const std::string_view program = argc > 0 ? std::string_view(argv[0]) : "morvelan";
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const CommandLine line = ParseCommandLine(arguments);
  switch (line.action) {
    case CommandLine::ShowHelp:
      std::fputs(UsageText(program).c_str(), stdout);
      return 0;
    case CommandLine::ShowVersion:
      std::puts("morvelan " MORVELAN_VERSION);
      return 0;
    case CommandLine::Refuse:
      return Refuse(program, line.error);
    case CommandLine::CheckSkin:
      return RunSkinCheck(line.checkFolder, OptionsForRun(line, std::nullopt).settingsFile, stdout);
    case CommandLine::Play:
      break;
  }

  std::optional<std::wstring> skin;
  if (line.skinFolder) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(*line.skinFolder, error);
    if (error) {
      return ReportStartupFailure(
          {"The skin does not load.", *line.skinFolder + ": " + error.message()});
    }
    // A folder without a layout.ini fails as any skin that does not load:
    // the frame names what is missing, and where it looked.
    skin = platform::ToWide(folder.string());
  }

  GameOptions options = OptionsForRun(line, std::move(skin));
  if (const char* tap = std::getenv("MORVELAN_FRAME_TAP"); tap != nullptr && *tap != '\0') {
    options.frameTapSocket = tap;
    const char* way = std::getenv("MORVELAN_FRAME_TAP_WAY");
    options.frameTapTexture = way != nullptr && std::string_view(way) == "texture";
  }
  if (const std::string note = UnkeptFilesNote(options); !note.empty()) {
    std::fprintf(stderr, "morvelan: %s\n", note.c_str());
  }
  platform::SetWindowClass(AppId());  // before the video starts, which reads it
  if (Failed(AppModule().Init())) {
    return ReportStartupFailure({"Morvelan cannot start.", AppModule().InitFailure()});
  }
  const int exitCode = RunGame(options);
  AppModule().Term();
  return exitCode;
}

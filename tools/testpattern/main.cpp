// Opens a window like the game's and presents the test pattern through the
// game's display, so that checks on a real X server can read it back from
// the screen. Prints "ready" once the first frame is on the screen; ends
// after --frames frames, on the close box, Escape, or SIGINT/SIGTERM.
// Exit code: 0 when it ran, 1 when SDL failed, 2 for bad arguments.
#include <SDL.h>

#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/display/display.h"
#include "platform/display/sdl_render_handles.h"
#include "tools/testpattern/test_pattern.h"

namespace {

struct WindowDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};

// SDL itself is the one process-wide resource; this scope owns it.
struct SdlVideo {
  bool ok = SDL_Init(SDL_INIT_VIDEO) == 0;
  ~SdlVideo() { SDL_Quit(); }
};

bool WantsToEnd() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) return true;
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) return true;
  }
  return false;
}

int Run(const testpattern::Options& options) {
  SdlVideo sdl;
  if (!sdl.ok) {
    std::fprintf(stderr, "testpattern: %s\n", SDL_GetError());
    return 1;
  }
  std::unique_ptr<SDL_Window, WindowDeleter> window(SDL_CreateWindow(
      "Morvelan", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 800, 600, SDL_WINDOW_SHOWN));
  if (!window) {
    std::fprintf(stderr, "testpattern: %s\n", SDL_GetError());
    return 1;
  }
  auto display = platform::Display::Create(window.get());
  if (!display) {
    std::fprintf(stderr, "testpattern: no renderer: %s\n", SDL_GetError());
    return 1;
  }
  Uint32 format = SDL_PIXELFORMAT_RGB888;
  if (options.fullScreenBits != 0) {
    if (Failed(display->SetFullScreen(800, 600, options.fullScreenBits))) {
      std::fprintf(stderr, "testpattern: full-screen at %d bpp refused\n", options.fullScreenBits);
      return 1;
    }
    if (options.fullScreenBits == 24) format = SDL_PIXELFORMAT_BGR24;
  }
  platform::SdlSurfacePtr picture(
      SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, format));
  if (!picture || !testpattern::DrawPattern(picture.get())) {
    std::fprintf(stderr, "testpattern: no picture: %s\n", SDL_GetError());
    return 1;
  }
  for (int shown = 0; options.frames == 0 || shown < options.frames; ++shown) {
    if (WantsToEnd()) break;
    if (Failed(display->Show(picture.get()))) {
      std::fprintf(stderr, "testpattern: presentation failed: %s\n", SDL_GetError());
      return 1;
    }
    if (shown == 0) {
      std::puts("ready");
      std::fflush(stdout);
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const auto options = testpattern::ParseOptions(args);
  if (!options) {
    std::fprintf(stderr,
                 "usage: morvelan-testpattern [--frames N] [--fullscreen 32|24] [--size WxH]\n");
    return 2;
  }
  return Run(*options);
}

// The limit probe: the least a full 800 x 600 frame at 60 Hz can cost.
// The frame is copied into SDL's window surface with framebuffer
// acceleration off (on X11: shared memory, no GL) and shown; a sleep to an
// absolute deadline paces it at 60 frames a second. Runs for the seconds
// given (default: until closed); prints "ready" after the first frame.
#include <SDL.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 0.0;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("limit probe", 0, 0, 800, 600, SDL_WINDOW_SHOWN);
  SDL_Surface* screen = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!screen) {
    std::fprintf(stderr, "limit probe: %s\n", SDL_GetError());
    return 1;
  }
  std::vector<std::uint32_t> frame(800 * 600, 0x808080);
  constexpr long kPeriodNs = 1000000000L / 60;
  timespec next{};
  clock_gettime(CLOCK_MONOTONIC, &next);
  const timespec start = next;
  for (int n = 0;; ++n) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) return 0;
    }
    const int bar = (n * 4) % 800;
    for (int y = 0; y < 600; ++y) frame[y * 800 + bar] ^= 0xFFFFFF;
    SDL_ConvertPixels(800, 600, SDL_PIXELFORMAT_RGB888, frame.data(), 800 * 4,
                      screen->format->format, screen->pixels, screen->pitch);
    SDL_UpdateWindowSurface(window);
    if (n == 0) {
      std::puts("ready");
      std::fflush(stdout);
    }
    next.tv_nsec += kPeriodNs;
    if (next.tv_nsec >= 1000000000L) {
      next.tv_nsec -= 1000000000L;
      ++next.tv_sec;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    if (seconds > 0 &&
        (next.tv_sec - start.tv_sec) + (next.tv_nsec - start.tv_nsec) / 1e9 >= seconds) {
      break;
    }
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

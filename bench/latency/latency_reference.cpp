// The latency reference: the plainest SDL program that answers a key on
// the screen. An 800 x 600 window shown through its unaccelerated window
// surface at 60 Hz; every frame polls its events once, and a key press
// changes the colour of a 200 x 400 rectangle at 300, 60 (where the
// game's well is). Runs until closed.
#include <SDL.h>
#include <time.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace {

constexpr std::int64_t kPeriod = 1'000'000'000 / 60;

std::int64_t Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

void SleepUntil(std::int64_t deadline) {
  const timespec t{static_cast<time_t>(deadline / 1'000'000'000),
                   static_cast<long>(deadline % 1'000'000'000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
  }
}

}  // namespace

int main() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("latency reference", 0, 0, 800, 600, SDL_WINDOW_SHOWN);
  if (!window || !SDL_GetWindowSurface(window)) {
    std::fprintf(stderr, "latency_reference: %s\n", SDL_GetError());
    return 1;
  }
  bool lit = false;
  std::int64_t next = Now();
  for (;;) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) return 0;
      if (event.type == SDL_KEYDOWN && event.key.repeat == 0) lit = !lit;
    }
    SDL_Surface* screen = SDL_GetWindowSurface(window);
    if (!screen) return 1;
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0x30, 0x30, 0x40));
    const SDL_Rect box{300, 60, 200, 400};
    SDL_FillRect(screen, &box,
                 lit ? SDL_MapRGB(screen->format, 0xE0, 0x90, 0x20)
                     : SDL_MapRGB(screen->format, 0x20, 0x60, 0xC0));
    SDL_UpdateWindowSurface(window);
    next += kPeriod;
    const std::int64_t now = Now();
    if (next < now) next = now;
    SleepUntil(next);
  }
}

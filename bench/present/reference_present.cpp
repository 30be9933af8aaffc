// The reference: the plainest SDL program that shows what the game shows.
// An 800 x 600 window; every frame uploads a whole streaming texture and
// presents it with vsync. Runs for the seconds given (default: until
// closed); prints "ready" once the first frame is presented.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 0.0;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("reference", 0, 0, 800, 600, SDL_WINDOW_SHOWN);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
  SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                                      SDL_TEXTUREACCESS_STREAMING, 800, 600)
                                  : nullptr;
  if (!texture) {
    std::fprintf(stderr, "reference: %s\n", SDL_GetError());
    return 1;
  }
  // Grey with a bar that moves, so that every frame is a new picture.
  std::vector<std::uint32_t> frame(800 * 600, 0x808080);
  const Uint64 start = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  for (int n = 0;; ++n) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) return 0;
    }
    const int bar = (n * 4) % 800;
    for (int y = 0; y < 600; ++y) frame[y * 800 + bar] ^= 0xFFFFFF;
    SDL_UpdateTexture(texture, nullptr, frame.data(), 800 * 4);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    if (n == 0) {
      std::puts("ready");
      std::fflush(stdout);
    }
    if (seconds > 0 && (SDL_GetPerformanceCounter() - start) / frequency >= seconds) break;
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

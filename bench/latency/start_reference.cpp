// The start-up reference: an 800 x 600 SDL window that presents one
// filled frame through its unaccelerated window surface, then shows it
// again whenever it is exposed, until closed.
#include <SDL.h>

#include <cstdio>

int main() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("start reference", 0, 0, 800, 600, SDL_WINDOW_SHOWN);
  SDL_Surface* screen = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!screen) {
    std::fprintf(stderr, "start_reference: %s\n", SDL_GetError());
    return 1;
  }
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0x80, 0x80, 0x80));
  SDL_UpdateWindowSurface(window);
  SDL_Event event;
  while (SDL_WaitEvent(&event)) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
      SDL_UpdateWindowSurface(window);
    }
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

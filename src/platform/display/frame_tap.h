// Test hook of the end-to-end checks: every frame handed to the screen is
// also sent, as the game composed it, to a checker listening on a Unix
// socket, and the game waits for the checker's word before it goes on. The
// checker thus reads the window back from the X server while it holds
// exactly that frame, and compares the two without the display's help.
//
// The message of one frame, in the machine's byte order: eight 32-bit
// words (kMagic, width, height, bytes per pixel, red, green and blue
// masks, the frame's number from 0), then the rows, top first, packed.
// The checker answers one byte. A checker that goes away ends the tap;
// the game plays on.
#pragma once

#include <SDL2/SDL_surface.h>

#include <cstdint>
#include <memory>
#include <string>

#include "base/hresult.h"
#include "platform/video/screen.h"

namespace platform {

class FrameTap {
 public:
  static constexpr std::uint32_t kMagic = 0x3146564D;  // "MVF1"

  // Connects to the checker at `socketPath`; null when none listens.
  static std::shared_ptr<FrameTap> Connect(const std::string& socketPath);
  ~FrameTap();
  FrameTap(const FrameTap&) = delete;
  FrameTap& operator=(const FrameTap&) = delete;

  // A screen that shows through `inner` and then hands each frame shown
  // to the tap. Keeps both alive.
  static std::shared_ptr<Screen> Wrap(std::shared_ptr<Screen> inner, std::shared_ptr<FrameTap> tap);

  // Sends `frame` and waits for the answer; false once the checker is gone.
  bool Send(SDL_Surface* frame);

 private:
  explicit FrameTap(int socket) : socket_(socket) {}
  bool SendAll(const void* data, std::size_t size);
  void Close();

  int socket_ = -1;
  std::uint32_t sent_ = 0;
};

}  // namespace platform

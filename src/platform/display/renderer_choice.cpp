/*
 * Two separate checks for GL without a graphics processor: one asks the X server for its
 * extensions, the other searches the renderer's name. Doubt counts as hardware in both.
 */
#include "platform/display/renderer_choice.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <string>

#include "base/text.h"

namespace platform {

bool MayHaveHardwareGl(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL reads the version to learn which layout of the structure the caller has, so it is set
  // before the call.
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    return true;
  }
  int opcode = 0, event = 0, error = 0;
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
    if (XQueryExtension(info.info.x11.display, extension, &opcode, &event, &error)) return true;
  }
  return false;
#else
  (void)window;
  return true;
#endif
}

bool IsSoftwareGl(std::string_view glRenderer) {
  std::string name(glRenderer);
  std::transform(name.begin(), name.end(), name.begin(), LowerAscii<char>);
  for (std::string_view soft : {"llvmpipe", "softpipe", "swrast"}) {
    if (name.find(soft) != std::string::npos) return true;
  }
  return false;
}

}  // namespace platform

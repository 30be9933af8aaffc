#include "platform/display/renderer_choice.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace platform {

bool IsSoftwareGl(std::string_view glRenderer) {
  std::string name(glRenderer);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (std::string_view soft : {"llvmpipe", "softpipe", "swrast"}) {
    if (name.find(soft) != std::string::npos) return true;
  }
  return false;
}

}  // namespace platform

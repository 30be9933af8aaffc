// How the display tells a renderer that draws on a graphics processor from
// one that only looks like it: Mesa's software rasterisers answer to GL
// like a driver, and only the renderer's name gives them away.
#pragma once

#include <string_view>

namespace platform {

// llvmpipe, softpipe and swrast (any case): GL drawn on the processor.
bool IsSoftwareGl(std::string_view glRenderer);

}  // namespace platform

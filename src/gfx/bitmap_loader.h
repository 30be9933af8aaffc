// Skin images from Windows bitmap files.
#pragma once

#include <filesystem>
#include <memory>

#include "gfx/dd_surface.h"

// Reads the file as a packed DIB behind its 14-byte file header (signature
// and pixel offset are not looked at) into a new off-screen surface in the
// device's format, as wide as biWidth and as high as |biHeight|, without a
// colour key. Null for a missing, unreadable or malformed file. The file is
// mapped, never copied, and closed again on every path.
std::unique_ptr<DDOffScreenSurface> LoadBitmapSurface(platform::VideoDevice* device,
                                                      const std::filesystem::path& path);

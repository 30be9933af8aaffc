// Skin images from Windows bitmap files.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "gfx/dd_surface.h"

// Reads the file (found as FindFile finds it, opened as OpenRegularFile
// opens it) as a DIB behind its 14-byte file header, with the rows where
// the file header's pixel offset says (ParseBmpFile), into a new off-screen
// surface in the device's format, as wide as biWidth and as high as
// |biHeight|, without a colour key. Null for a missing, unreadable or
// malformed file, with `*why` (when given) saying what is wrong in a few
// words ("missing", "not a bitmap (bit count 64)"). The file is mapped,
// never copied, and closed again on every path.
std::unique_ptr<DDOffScreenSurface> LoadBitmapSurface(platform::VideoDevice* device,
                                                      std::wstring_view path,
                                                      std::string* why = nullptr);

// Whether LoadBitmapSurface would find, open and accept the file at
// `path`: everything but making its surface and decoding its pixels. False
// with `*why` as LoadBitmapSurface would say it.
bool CheckBitmapFile(std::wstring_view path, std::string* why = nullptr);

// Skin images from Windows bitmap files.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gfx/dd_surface.h"
#include "gfx/dib_decoder.h"

// Reads the file (found as FindFile finds it, opened as OpenRegularFile
// opens it) as a DIB behind its 14-byte file header, with the rows where
// the file header's pixel offset says (ParseBmpFile), into a new off-screen
// surface in the device's format, as wide as biWidth and as high as
// |biHeight|, without a colour key. Null for a missing, unreadable or
// malformed file, with `*why` (when given) saying what is wrong in a few
// words ("missing", "not a bitmap (bit count 64)"). The file is read
// (BitmapFile), its bytes kept no longer than the decoding, and closed
// again on every path.
//
// With `budget`, a bitmap that would take more than *budget bytes decoded
// (DecodedBytes) is refused before anything is decoded, and one that loads
// takes its bytes off *budget.
std::unique_ptr<DDOffScreenSurface> LoadBitmapSurface(platform::VideoDevice* device,
                                                      std::wstring_view path,
                                                      std::string* why = nullptr,
                                                      std::uint64_t* budget = nullptr);

// The layout of the bitmap file at `path` as LoadBitmapSurface would read
// it, from its headers alone; none, with `*why`, where it would fail so.
std::optional<DibInfo> ReadBitmapInfo(std::wstring_view path, std::string* why = nullptr);

// The memory a bitmap of this layout takes decoded: 4 bytes a pixel.
std::uint64_t DecodedBytes(const DibInfo& info);

// `bytes` in whole MiB for a message, rounded up: "257 MB".
std::string MegabytesText(std::uint64_t bytes);

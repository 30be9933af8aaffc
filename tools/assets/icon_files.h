// The desktop's icons: the window icon's picture as PNG files at the sizes
// the icon theme asks for, and as a scalable SVG drawing.
#pragma once

#include <array>
#include <string>

#include "image.h"

inline constexpr std::array<int, 8> IconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

Image PaintIcon(int size);
std::string IconSvg();

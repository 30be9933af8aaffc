// Writes the whole default skin into one folder: layout.ini, Skin/*.bmp,
// Sounds/*.wav, Sounds/Morvelan.mp3, and the desktop icons in icons/.
#pragma once

#include <filesystem>

// Throws std::runtime_error (or a filesystem error) naming what failed.
void WriteAssets(const std::filesystem::path& folder);

// The skin checker: reads a skin folder as the game would load it and
// lists every problem it finds, without a window or a sound device. The
// same list serves `morvelan --check-skin` and the live reload's message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "skin_check/skin_problem.h"

struct SkinCheckOptions {
  // Where Sounds/ is played from when not beside layout.ini; none: a skin
  // without a Sounds folder plays the game's own, which are not checked.
  std::optional<std::wstring> soundFolder;
  // What the fifteen images may take decoded together (settings.ini's
  // skin_megabytes).
  std::uint64_t memoryBytes = std::uint64_t{256} << 20;
};

struct SkinReport {
  // layout.ini's problems by line, then those of the sounds.
  std::vector<SkinProblem> problems;

  // Whether the game would load the skin: no problem stops it.
  bool Loads() const;
  // One line: how many problems, and whether the skin loads.
  std::string Summary() const;
};

// Reads `folder`'s layout.ini, the bitmaps it names (headers, sizes, and
// the pixels of the colour-keyed ones) and the sounds. Never fails: what
// cannot be read is a problem in the report.
SkinReport CheckSkin(const std::wstring& folder, const SkinCheckOptions& options = {});

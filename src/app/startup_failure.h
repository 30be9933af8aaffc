// Why the game could not start, for the player: shown in a message box and
// written to standard error, and the process ends non-zero. The frame or
// the entry composes it; the reason itself comes from the layer that
// failed (the skin loader, the window system).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct StartupFailure {
  // The first line: what did not work ("The skin does not load.").
  std::string what;
  // What exactly, naming the file ("Skin/t.bmp: not a bitmap (bit count 64)").
  std::string detail{};
  // The folders the game looked in for its data, one line each.
  std::vector<std::string> placesLooked{};
  // The box was shown already (by the code that failed): standard error only.
  bool shown = false;

  // The lines above, joined; the same text goes to the box and to stderr.
  std::string Text() const;
};

// Writes the failure to standard error and shows it in SDL's message box
// (when a box can be shown at all: without a display it cannot), wrapped
// to kBoxColumns. Answers the process's exit code for it: 1.
int ReportStartupFailure(const StartupFailure& failure);

// The widest line of a failure box, in characters: SDL sizes the box to its
// longest line and never wraps, and a deep path would make it wider than
// the screen.
inline constexpr std::size_t kBoxColumns = 64;

// `text` with every line longer than `columns` characters broken after its
// last blank, '/', '\' or ',' within them, or at `columns` where there is
// none. Lines already short enough and the line breaks stay as they are.
std::string WrapForBox(std::string_view text, std::size_t columns);

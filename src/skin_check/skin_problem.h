// One thing wrong with a skin, for the person who made it: which file,
// which line of it, and what.
#pragma once

#include <cstddef>
#include <string>

struct SkinProblem {
  // As the skin maker knows it, relative to the skin's folder ("layout.ini",
  // "Skin/t.bmp", "Sounds/move.wav"), in UTF-8 with no control character.
  std::string file;
  std::size_t line = 0;  // from 1; 0: the file as a whole
  std::string what;
  // The skin does not load for it (the game refuses to start with it);
  // otherwise it loads but shows or plays something other than meant.
  bool stopsLoading = false;

  // "file:line: what", or "file: what" without a line.
  std::string Text() const {
    return file + (line != 0 ? ":" + std::to_string(line) : std::string()) + ": " + what;
  }
};

// The window's size, place and maximised state between runs, as the frame
// uses them: read once before the window is made, followed while it is a
// window on the desktop, and written atomically, under the file's lock,
// when they changed: soon after each change (the frame waits for a moving
// window to settle), so that a game ended from outside (a hang-up, the X
// server gone) keeps them, and at the end. Window thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/window/window_types.h"
#include "player_file/player_file.h"
#include "window_geometry/window_geometry.h"

class RememberedWindow {
 public:
  // Files larger than this are not the game's.
  static constexpr std::size_t kMaxFileBytes = 4096;

  explicit RememberedWindow(std::ostream& log)
      : log_(log), file_(std::nullopt, kMaxFileBytes, log) {}

  // Reads `file` (none: the default, never saved). A missing file, one not
  // understood, and a geometry that lies on none of `monitors` give the
  // default (800 x 600 at the screen's corner); one that cannot be read
  // too, and it is then never written over. Problems go to the log.
  void Load(std::optional<std::filesystem::path> file, const std::vector<Rect>& monitors);

  // What the window opens with, then what it has become.
  const WindowGeometry& Current() const { return current_; }

  // Takes the size and place of the top-level window `frame` as they are
  // now, or only that it is maximised (its normal size stays the one from
  // before). A minimised window is left alone. Call it only while the
  // window is not full screen.
  void Follow(platform::HWND frame);

  // The same for a window whose client area is `client` inside a frame of
  // `borders`. A window back from full screen moves before the window
  // manager has put its frame back: frameless for that moment, it is taken
  // to have the frame it had before.
  void FollowPlace(const Rect& client, const Rect& borders);

  // Whether the geometry differs from what was last read or written.
  bool Unsaved() const { return file_.Writable() && current_ != saved_; }

  // Writes the file when Unsaved, unless it holds this geometry already
  // (written by another copy of the game); a failed write is reported,
  // once a run.
  void Save();

 private:
  std::ostream& log_;
  PlayerFile file_;
  bool reported_ = false;
  WindowGeometry saved_;
  WindowGeometry current_;
  Rect frameBorders_;
};

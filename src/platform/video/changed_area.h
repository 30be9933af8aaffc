// The parts of a picture that changed since some moment: a few rectangles,
// or the whole picture. Kept small on purpose: past its room the rectangles
// melt into their bounding box, which is never less than what changed.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "platform/video/geometry.h"

namespace platform {

class ChangedArea {
 public:
  static constexpr std::size_t kMaxRects = 8;

  // Everything: what a new picture, or one of unknown history, is.
  static ChangedArea All() {
    ChangedArea a;
    a.all_ = true;
    return a;
  }

  // Empty rectangles add nothing.
  void Add(const Rect& rect);
  void Add(const ChangedArea& other);
  void AddAll() { all_ = true; }
  void Clear() {
    all_ = false;
    count_ = 0;
  }

  bool IsAll() const { return all_; }
  bool Empty() const { return !all_ && count_ == 0; }
  // Meaningless while IsAll().
  std::span<const Rect> Rects() const { return {rects_.data(), count_}; }

 private:
  bool all_ = false;
  std::size_t count_ = 0;
  std::array<Rect, kMaxRects> rects_{};
};

// `rect` cut to 0, 0, width, height (an empty rectangle when nothing is left).
Rect ClipRect(const Rect& rect, int width, int height);

// Runs `part` (taking a Rect, answering false to stop) on each rectangle of
// `changed` cut to a `width` x `height` picture, leaving out what is then
// empty; once on the whole picture when `changed` is all. False when
// `part` stopped.
template <class Part>
bool ForEachChangedPart(const ChangedArea& changed, int width, int height, Part&& part) {
  if (changed.IsAll()) return part(Rect{0, 0, width, height});
  for (const Rect& r : changed.Rects()) {
    const Rect clipped = ClipRect(r, width, height);
    if (IsEmpty(clipped)) continue;
    if (!part(clipped)) return false;
  }
  return true;
}

}  // namespace platform

#include "platform/video/changed_area.h"

#include <algorithm>

namespace platform {
namespace {

// Touching counts: two strips side by side are better as one.
bool Meets(const Rect& a, const Rect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace

void ChangedArea::Add(const Rect& rect) {
  if (all_ || IsEmpty(rect)) return;
  Rect merged = rect;
  // Whatever meets the new one melts into it, and so on outwards.
  for (bool again = true; again;) {
    again = false;
    for (std::size_t i = 0; i < count_; ++i) {
      if (!Meets(rects_[i], merged)) continue;
      merged = Bounds(rects_[i], merged);
      rects_[i] = rects_[--count_];
      again = true;
      break;
    }
  }
  if (count_ == kMaxRects) {
    for (std::size_t i = 1; i < count_; ++i) rects_[0] = Bounds(rects_[0], rects_[i]);
    rects_[0] = Bounds(rects_[0], merged);
    count_ = 1;
    return;
  }
  rects_[count_++] = merged;
}

void ChangedArea::Add(const ChangedArea& other) {
  if (other.all_) {
    all_ = true;
    return;
  }
  for (const Rect& r : other.Rects()) Add(r);
}

Rect ClipRect(const Rect& rect, int width, int height) {
  Rect r{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, width),
         std::min(rect.bottom, height)};
  if (IsEmpty(r)) return {};
  return r;
}

}  // namespace platform

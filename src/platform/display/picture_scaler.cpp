/*
 * Scales a picture, or a part of it, onto a target rectangle by table lookup. ScalePart checks its
 * input, has one Axis for columns and one for rows work out which picture pixels a target position
 * shows, asks both which positions the part reaches, and hands that range to the nearest or the
 * linear loop. The tables depend on the sizes of the whole picture and target, so a part narrows
 * the range without shifting a sample. Linear pixels travel as 64-bit values, blended across by
 * BlendRow and then down in ScaleLinear.
 */
#include "platform/display/picture_scaler.h"

#include <algorithm>
#include <cstring>

#include "platform/video/changed_area.h"

namespace platform {

namespace {

constexpr std::uint64_t kLanes = 0x00FF00FF00FF00FFull;

// The four bytes of a pixel, 16 bits apart, so that one multiplication
// weighs all of them: 255 x 256 still fits a lane.
std::uint64_t Spread(std::uint32_t p) {
  // Bytes 0 and 2 stay in the low half, bytes 1 and 3 move to the high half: 0xAABBCCDD becomes
  // 0x00AA00CC00BB00DD.
  return (p & 0x00FF00FFu) | (std::uint64_t{p & 0xFF00FF00u} << 24);
}

// Undoes Spread; each lane must already be back within 0..255.
std::uint32_t Gather(std::uint64_t v) {
  return static_cast<std::uint32_t>(v & 0x00FF00FFu) |
         (static_cast<std::uint32_t>(v >> 24) & 0xFF00FF00u);
}

// The two weights add up to 256, so no lane carries into the next. The shift drops each lane's
// fraction into the lane below, where the mask clears it. Results round down: 100 and 200 with
// weight 64 give (19200 + 12800) / 256 = 125.
std::uint64_t Blend(std::uint64_t a, std::uint64_t b, std::uint32_t weightOfB) {
  return ((a * (256 - weightOfB) + b * weightOfB) >> 8) & kLanes;
}

// The pitch counts bytes and may exceed the row's pixels, so the step is taken on a byte pointer.
const std::uint32_t* RowOf(const SDL_Surface* s, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                std::ptrdiff_t{y} * s->pitch);
}

std::uint32_t* RowOf(SDL_Surface* s, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                          std::ptrdiff_t{y} * s->pitch);
}

}  // namespace

void PictureScaler::Axis::Prepare(int fromSize, int toSize, bool isSmooth) {
  // Parts scaled between the same sizes with the same filter reuse the tables.
  if (from == fromSize && to == toSize && smooth == isSmooth) return;
  from = fromSize;
  to = toSize;
  smooth = isSmooth;
  first.resize(static_cast<std::size_t>(to));
  second.resize(static_cast<std::size_t>(to));
  weight.resize(static_cast<std::size_t>(to));
  // 64 bits, because scaling 2160 to 3840 takes the product below to about 4.2 billion.
  const std::int64_t f = from, t = to;
  for (std::int64_t i = 0; i < t; ++i) {
    std::int64_t a = 0, b = 0, w = 0;
    if (smooth) {
      // The centre of target pixel i, in 1/256 of a picture pixel, measured
      // from the centre of picture pixel 0.
      const std::int64_t at = (2 * i + 1) * f * 256 / (2 * t) - 128;
      // Left of the first centre, pixel 0 is shown alone. Scaling 2 to 4, `at` runs -64, 64, 192,
      // 320: pixel 0, then 0 and 1 with weights 64 and 192, then pixel 1 alone through the clamp
      // below.
      if (at > 0) {
        a = at >> 8;
        w = at & 255;
        b = a + 1;
      }
      if (b >= f) {
        a = b = f - 1;
        w = 0;
      }
      // A neighbour without weight is not shown, so Reach must not count this position for it.
      if (w == 0) b = a;
    } else {
      a = b = i * f / t;
    }
    const auto k = static_cast<std::size_t>(i);
    first[k] = static_cast<std::int32_t>(a);
    second[k] = static_cast<std::int32_t>(b);
    weight[k] = static_cast<std::uint16_t>(w);
  }
}

// A position belongs to the range when its `second` is at least `begin` and its `first` is below
// `end`. Smoothly from 2 to 4, `first` is 0 0 0 1 and `second` 0 1 1 1, so picture pixel 1 reaches
// positions 1 to 3.
void PictureScaler::Axis::Reach(int begin, int end, int* lo, int* hi) const {
  // Both tables rise with the target position.
  *lo = static_cast<int>(std::partition_point(second.begin(), second.end(),
                                              [begin](std::int32_t s) { return s < begin; }) -
                         second.begin());
  *hi = static_cast<int>(
      std::partition_point(first.begin(), first.end(), [end](std::int32_t s) { return s < end; }) -
      first.begin());
  if (*hi < *lo) *hi = *lo;
}

SDL_Rect PictureScaler::ScalePart(const SDL_Surface* picture, const SDL_Rect& part,
                                  SDL_Surface* screen, const SDL_Rect& target, bool smooth) {
  const SDL_Rect none{target.x, target.y, 0, 0};
  // The loops write without clipping, so a target that leaves the screen is refused whole.
  if (picture == nullptr || screen == nullptr || picture->format->BytesPerPixel != 4 ||
      screen->format->BytesPerPixel != 4 || picture->w <= 0 || picture->h <= 0 || target.w <= 0 ||
      target.h <= 0 || target.x < 0 || target.y < 0 || target.x + target.w > screen->w ||
      target.y + target.h > screen->h) {
    return none;
  }
  const Rect inside = ClipRect(FromSdl(part), picture->w, picture->h);
  if (IsEmpty(inside)) return none;

  columns_.Prepare(picture->w, target.w, smooth);
  rows_.Prepare(picture->h, target.h, smooth);
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  columns_.Reach(inside.left, inside.right, &x0, &x1);
  rows_.Reach(inside.top, inside.bottom, &y0, &y1);
  // Shrinking can skip the part altogether: nearest from 4 to 2 shows pixels 0 and 2, so a part
  // holding just pixel 1 writes nothing.
  if (x0 >= x1 || y0 >= y1) return none;
  if (smooth) {
    ScaleLinear(picture, screen, target, x0, x1, y0, y1);
  } else {
    ScaleNearest(picture, screen, target, x0, x1, y0, y1);
  }
  return SDL_Rect{target.x + x0, target.y + y0, x1 - x0, y1 - y0};
}

void PictureScaler::ScaleNearest(const SDL_Surface* picture, SDL_Surface* screen,
                                 const SDL_Rect& target, int x0, int x1, int y0, int y1) const {
  const std::size_t bytes = static_cast<std::size_t>(x1 - x0) * 4;
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* out = RowOf(screen, target.y + y) + target.x;
    const auto row = static_cast<std::size_t>(y);
    // A row that shows the same picture row as the one above is its copy.
    if (y > y0 && rows_.first[row] == rows_.first[row - 1]) {
      std::memcpy(out + x0, RowOf(screen, target.y + y - 1) + target.x + x0, bytes);
      continue;
    }
    const std::uint32_t* in = RowOf(picture, rows_.first[row]);
    const std::int32_t* from = columns_.first.data();
    for (int x = x0; x < x1; ++x) out[x] = in[from[x]];
  }
}

void PictureScaler::BlendRow(const SDL_Surface* picture, int row, int x0, int x1,
                             std::vector<std::uint64_t>* out) const {
  // Locals, read once: the tables are not written here.
  const std::uint32_t* in = RowOf(picture, row);
  const std::int32_t* first = columns_.first.data();
  const std::int32_t* second = columns_.second.data();
  const std::uint16_t* weight = columns_.weight.data();
  std::uint64_t* to = out->data();
  for (int x = x0; x < x1; ++x) {
    const std::uint64_t a = Spread(in[first[x]]);
    const std::uint32_t w = weight[x];
    to[x - x0] = w == 0 ? a : Blend(a, Spread(in[second[x]]), w);
  }
}

void PictureScaler::ScaleLinear(const SDL_Surface* picture, SDL_Surface* screen,
                                const SDL_Rect& target, int x0, int x1, int y0, int y1) {
  const auto span = static_cast<std::size_t>(x1 - x0);
  upper_.resize(span);
  lower_.resize(span);
  // The picture rows now blended into upper_ and lower_; next to every
  // screen row shares one or both with the row before.
  int upperRow = -1, lowerRow = -1;
  for (int y = y0; y < y1; ++y) {
    const auto k = static_cast<std::size_t>(y);
    const int a = rows_.first[k], b = rows_.second[k];
    // Going down, the new upper row is often the old lower one; swapping the buffers and their row
    // numbers then saves a blend.
    if (upperRow != a) {
      if (lowerRow == a) {
        std::swap(upper_, lower_);
        std::swap(upperRow, lowerRow);
      } else {
        BlendRow(picture, a, x0, x1, &upper_);
        upperRow = a;
      }
    }
    std::uint32_t* out = RowOf(screen, target.y + y) + target.x + x0;
    const std::uint32_t w = rows_.weight[k];
    if (w == 0) {
      for (std::size_t x = 0; x < span; ++x) out[x] = Gather(upper_[x]);
      continue;
    }
    if (lowerRow != b) {
      BlendRow(picture, b, x0, x1, &lower_);
      lowerRow = b;
    }
    for (std::size_t x = 0; x < span; ++x) out[x] = Gather(Blend(upper_[x], lower_[x], w));
  }
}

}  // namespace platform

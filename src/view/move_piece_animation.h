// A piece picture gliding in a straight line from one rectangle to another
// in 0.4 s: the queue moving up after a landing, and the exchange with the
// store.
#pragma once

#include <cstdint>

#include "game/piece_kind.h"
#include "gfx/dd_surface.h"
#include "view/animation.h"

// The glide's rectangles are kept as position and size.
struct GlideRect {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

class MovePieceAnimation : public Animation {
 public:
  // The single-precision 0.4 the glide has always lasted.
  static constexpr double kDuration = static_cast<double>(0.4f);

  // `image` is borrowed (one of the view's block images) and must outlive
  // the glide. E_INVALIDARG for a null image, E_FAIL when set up already.
  HRESULT SetUp(const GlideRect& from, const GlideRect& to, DDOffScreenSurface* image,
                PieceKind kind);

  // 1 before the start time. Draws the piece (entry orientation, centred)
  // along the way; the update after the time has run out draws nothing and
  // finishes. A glide never set up finishes at its first update.
  HRESULT Update(DDSurface* target, double now) override;

  // The rectangle drawn for `elapsed`: linear, each step truncated toward
  // zero.
  Rect RectAt(double elapsed) const;

  DDOffScreenSurface* image = nullptr;
  PieceKind kind = PieceKind::None;
  std::int32_t rotation = 0;
  GlideRect from;
  GlideRect to;
  double duration = 0.0;
};

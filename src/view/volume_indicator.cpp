/*
 * Draws a framed panel with the music level, the effects level or both over a frame, for a limited
 * time after a change. Show stores the levels and the starting tick; DrawOver and MsLeft then test
 * their own tick against that state, so callers must pass ticks of the same clock. DrawOver also
 * retires the panel once its time is up.
 */
#include "view/volume_indicator.h"

#include <algorithm>
#include <string>

#include "gfx/surface_ops.h"
#include "view/screen_text.h"

namespace {

// The score font's purple, for the frame, the bars and the text alike.
constexpr std::uint32_t kInk = (kFontTextRed << 16) | (kFontTextGreen << 8) | kFontTextBlue;
constexpr std::int32_t kBorder = 2;
constexpr std::int32_t kNameX = 10;
constexpr std::int32_t kBarX = 112;
constexpr std::int32_t kSegments = 10;  // one for every 10 percent
constexpr std::int32_t kSegmentWidth = 6;
constexpr std::int32_t kSegmentStep = 8;
constexpr std::int32_t kSegmentHeight = 14;
constexpr std::int32_t kValueRight = 254;
constexpr std::int32_t kLineHeight = 20;  // the small font's cell
constexpr std::int32_t kLineStep = 26;

// Takes the rectangle by value so that callers can pass a braced temporary, while FillSurface
// needs an address.
void Fill(DDSurface* target, Rect r, std::uint32_t colour) {
  FillSurface(target, &r, colour);
}

void DrawLine(DDSurface* target, const DDFontSurface* font, std::uint32_t panel, std::int32_t y,
              std::string_view name, int level, bool muted) {
  const Rect& area = VolumeIndicator::kArea;
  Text(font, target, area.left + kNameX, y, name);
  // Rounds to the nearest ten: level 4 lights no segment, 5 lights one, 94 nine and 95 all ten.
  const int lit = (std::clamp(level, 0, 100) + 5) / 10;
  const std::int32_t top = y + (kLineHeight - kSegmentHeight) / 2;
  for (std::int32_t i = 0; i < kSegments; ++i) {
    const std::int32_t left = area.left + kBarX + i * kSegmentStep;
    const Rect segment{left, top, left + kSegmentWidth, top + kSegmentHeight};
    Fill(target, segment, kInk);
    // Unlit segments are hollow; muted, all are: the level stays for later.
    if (muted || i >= lit) {
      Fill(target, {segment.left + 1, segment.top + 1, segment.right - 1, segment.bottom - 1},
           panel);
    }
  }
  const std::string value = muted ? "OFF" : std::to_string(std::clamp(level, 0, 100));
  // Subtracting the text width keeps the right edge fixed, whether the value has one digit or
  // three.
  Text(font, target, area.left + kValueRight - TextWidth(font, value), y, value);
}

}  // namespace

// A second call while the panel is up replaces the levels and restarts its time.
void VolumeIndicator::Show(const VolumeLevels& levels, VolumeShown which, std::uint32_t now) {
  levels_ = levels;
  which_ = which;
  since_ = now;
  shown_ = true;
  changed_ = true;
}

std::uint32_t VolumeIndicator::MsLeft(std::uint32_t now) const {
  // The unsigned difference stays right when the tick counter wraps between the two readings.
  return ShownAt(now) ? kShownMs - (now - since_) : 0;
}

void VolumeIndicator::DrawOver(DDSurface* target, const DDFontSurface* font, std::uint32_t panel,
                               std::uint32_t now) {
  // The flags are settled before the target is checked, so a call without a surface still updates
  // them.
  changed_ = false;
  onScreen_ = ShownAt(now);
  if (!onScreen_) {
    shown_ = false;
    return;
  }
  if (target == nullptr) return;
  const Rect& a = kArea;
  Fill(target, a, kInk);
  Fill(target, {a.left + kBorder, a.top + kBorder, a.right - kBorder, a.bottom - kBorder}, panel);
  const std::int32_t middle = (a.top + a.bottom - kLineHeight) / 2;
  switch (which_) {
    case VolumeShown::Music:
      DrawLine(target, font, panel, middle, "MUSIC", levels_.music, levels_.musicMuted);
      break;
    case VolumeShown::Effects:
      DrawLine(target, font, panel, middle, "EFFECTS", levels_.effects, levels_.effectsMuted);
      break;
    case VolumeShown::Both:
      // The two lines sit 13 pixels above and below the middle position, which leaves 6 pixels
      // between their 20-pixel cells.
      DrawLine(target, font, panel, middle - kLineStep / 2, "MUSIC", levels_.music,
               levels_.musicMuted);
      DrawLine(target, font, panel, middle + kLineStep / 2, "EFFECTS", levels_.effects,
               levels_.effectsMuted);
      break;
  }
}

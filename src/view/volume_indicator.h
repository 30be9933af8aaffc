// The sign the volume keys give: which volume changed, its level and
// whether it is muted, in a small panel at the bottom of the screen for
// about a second. It keeps only what to show and when; the view draws it
// over the back surface of each frame it is shown in, so that the frame
// after it, drawn as usual, leaves no trace of it.
#pragma once

#include <cstdint>

#include "base/rect.h"
#include "gfx/dd_surface.h"
#include "gfx/font_surface.h"

struct VolumeLevels {
  int music = 100;  // percent
  bool musicMuted = false;
  int effects = 100;
  bool effectsMuted = false;
};

// Which of the two volumes a key changed.
enum class VolumeShown { Music, Effects, Both };

class VolumeIndicator {
 public:
  static constexpr std::uint32_t kShownMs = 1000;
  // On the 800 x 600 screen below the menus, and in play below the well,
  // between the boxes of the default skin.
  static constexpr Rect kArea{268, 528, 532, 588};

  // Shows `levels` from tick `now`, for kShownMs again.
  void Show(const VolumeLevels& levels, VolumeShown which, std::uint32_t now);
  bool ShownAt(std::uint32_t now) const { return shown_ && now - since_ < kShownMs; }
  // What the screen last got differs from what it should show at `now`:
  // the indicator came, changed or went, and a frame must say so.
  bool WantsFrame(std::uint32_t now) const { return changed_ || ShownAt(now) != onScreen_; }
  // Milliseconds until it goes; 0 when it is not shown.
  std::uint32_t MsLeft(std::uint32_t now) const;

  // Over `target` when shown at `now` (with `font` on a panel of the raw
  // pixel `panel`), and remembers that the frame being made shows it or
  // not. Drawing failures are ignored; without a font only the panel shows;
  // a null target draws nothing.
  void DrawOver(DDSurface* target, const DDFontSurface* font, std::uint32_t panel,
                std::uint32_t now);

 private:
  VolumeLevels levels_;
  VolumeShown which_ = VolumeShown::Both;
  std::uint32_t since_ = 0;
  bool shown_ = false;
  bool changed_ = false;
  bool onScreen_ = false;
};

// The volume indicator in the view's frames, and the small font it shares
// with the list of the keys in force.
#include "platform/clock/clock.h"
#include "view/morvelan_view.h"
#include "view/score_box_colour.h"

namespace {

constexpr std::int32_t kSmallFontHeight = 20;
// Where the skin has no score box colour to offer: the default skin's.
constexpr std::uint32_t kPlainPanel = 0xE8E0F0;

}  // namespace

const DDFontSurface* CMorvelanView::SmallFont() {
  if (!keysFont && device) {
    FontDescription font;
    font.height = kSmallFontHeight;
    font.weight = 700;
    font.faceName = "Breman";
    keysFont = CreateFontSurface(device.get(), font);
  }
  return keysFont.get();
}

void CMorvelanView::ShowVolumes(const VolumeLevels& levels, VolumeShown which) {
  volumeIndicator.Show(levels, which, Ticks());
}

void CMorvelanView::DrawVolumeIndicator(DDSurface* target, bool wake) {
  if (!target) return;
  const std::uint32_t now = Ticks();
  if (!volumeIndicator.ShownAt(now) && !volumeIndicator.WantsFrame(now)) return;
  const std::uint32_t panel =
      ScoreBoxColour(backgroundImage.get(), scoreRect).value_or(kPlainPanel);
  volumeIndicator.DrawOver(target, SmallFont(), panel, now);
  if (wake) WakeForIndicator();
}

void CMorvelanView::WakeForIndicator() {
  // A still screen sleeps until a message comes: one must come when the
  // indicator is to go, or it would stay.
  if (const std::uint32_t left = volumeIndicator.MsLeft(Ticks()); left > 0 && hwnd) {
    indicatorTimer_.Start(hwnd, left + 1);
  }
}

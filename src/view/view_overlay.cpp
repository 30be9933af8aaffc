// The overlay line over the frames shown: drawn onto the back surface just
// before it is shown and the pixels under it put back at once after.
#include <algorithm>

#include "gfx/font_surface.h"
#include "gfx/surface_factories.h"
#include "gfx/surface_ops.h"
#include "platform/video/blt_flags.h"
#include "view/morvelan_view.h"

namespace {

constexpr std::int32_t kMargin = 4;
constexpr std::uint32_t kOverlayBackdrop = 0x101010;

}  // namespace

HRESULT CMorvelanView::PresentWithOverlay(const platform::ChangedArea& changed) {
  missedPresent_ = false;
  platform::ChangedArea area = changed;
  // Where it stood last time is shown again without it.
  if (overlayShown_.Width() > 0) area.Add(overlayShown_);
  overlayShown_ = {};
  DDFontSurface* font = scoreFont.get();
  if (overlayText.empty() || !font || !back || !device) return DDrawWindowT::Present(area);

  const Rect text = StringBounds(font, 0, 0, overlayText.c_str());
  const std::int32_t width =
      static_cast<std::int32_t>(std::min<std::int64_t>(text.Width() + 2 * kMargin, kClientWidth));
  const std::int32_t height =
      static_cast<std::int32_t>(std::min<std::int64_t>(text.Height() + 2 * kMargin, kClientHeight));
  const Rect box{0, kClientHeight - height, width, kClientHeight};
  if (!overlayUnder_ || static_cast<std::int32_t>(overlayUnder_->Desc().width) < width ||
      static_cast<std::int32_t>(overlayUnder_->Desc().height) < height) {
    overlayUnder_ = NewOffScreenSurface(device.get(), width, height);
  }
  if (!overlayUnder_) return DDrawWindowT::Present(area);
  BltFastSurface(overlayUnder_.get(), 0, 0, back.get(), &box, platform::DDBLTFAST_WAIT);
  FillSurface(back.get(), &box, kOverlayBackdrop);
  DrawString(font, back.get(), box.left + kMargin - text.left, box.top + kMargin - text.top,
             overlayText.c_str());
  area.Add(box);
  const HRESULT hr = DDrawWindowT::Present(area);
  const Rect under{0, 0, width, height};
  BltFastSurface(back.get(), box.left, box.top, overlayUnder_.get(), &under,
                 platform::DDBLTFAST_WAIT);
  overlayShown_ = box;
  return hr;
}

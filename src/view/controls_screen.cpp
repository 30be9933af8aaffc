// The controls screen when the keys in force are not the ones the skin's
// picture shows: they are listed on a panel over it, below its heading,
// in a smaller cut of the score font.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "gfx/surface_ops.h"
#include "view/morvelan_view.h"
#include "view/score_box_colour.h"
#include "view/screen_text.h"

namespace {

// Below the picture's heading, which stays in sight.
constexpr Rect kPanel{16, 128, 784, 584};
constexpr std::int32_t kColumnLefts[] = {56, 420};
constexpr std::int32_t kFirstRowY = 146;
constexpr std::int32_t kRowStep = 26;
constexpr std::int32_t kHeadingGap = 6;  // above every heading but the first
constexpr std::int32_t kKeyGap = 16;     // between the widest key and the actions
constexpr std::int32_t kHintY = 540;
// Where the skin has no score box colour to offer: the default skin's.
constexpr std::uint32_t kPlainPanel = 0xE8E0F0;

void DrawColumn(const DDFontSurface* font, DDSurface* target, std::int32_t left,
                const std::vector<ControlsRow>& rows) {
  std::int32_t keyWidth = 0;
  for (const ControlsRow& row : rows) keyWidth = std::max(keyWidth, TextWidth(font, row.key));
  std::int32_t y = kFirstRowY;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ControlsRow& row = rows[i];
    if (row.key.empty()) {
      if (i > 0) y += kHeadingGap;
      Text(font, target, left, y, row.what);
    } else {
      Text(font, target, left, y, row.key);
      Text(font, target, left + keyWidth + kKeyGap, y, row.what);
    }
    y += kRowStep;
  }
}

}  // namespace

HRESULT CMorvelanView::DrawKeysInForce(DDSurface* target) {
  if (!target) return E_INVALIDARG;
  if (keysInForce.Empty()) return S_OK;
  const DDFontSurface* font = SmallFont();
  const std::uint32_t panel =
      ScoreBoxColour(backgroundImage.get(), scoreRect).value_or(kPlainPanel);
  FillSurface(target, &kPanel, panel);
  DrawColumn(font, target, kColumnLefts[0], keysInForce.left);
  DrawColumn(font, target, kColumnLefts[1], keysInForce.right);
  constexpr std::string_view hint = "PRESS ANY KEY TO RETURN";
  Text(font, target, (kPanel.left + kPanel.right - TextWidth(font, hint)) / 2, kHintY, hint);
  return S_OK;
}

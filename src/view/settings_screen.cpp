// The settings screen: the rows around the one chosen, on the skin's
// picture for it when it has one, else on a panel over its background,
// in a smaller cut of the score font.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "gfx/bitmap_loader.h"
#include "gfx/surface_ops.h"
#include "platform/paths/path_limits.h"
#include "platform/paths/path_text.h"
#include "platform/profile/profile.h"
#include "platform/video/blt_flags.h"
#include "view/morvelan_view.h"
#include "view/score_box_colour.h"
#include "view/screen_text.h"

namespace {

// The rows' panel; the default skin's picture has it where the rows go.
constexpr Rect kPanel{40, 92, 760, 584};
// Drawn without a picture: the panel reaches up around the title.
constexpr Rect kDrawnPanel{40, 14, 760, 584};
constexpr std::int32_t kTitleY = 30;
constexpr std::int32_t kFirstRowY = 108;
constexpr std::int32_t kRowStep = 26;
constexpr std::size_t kRowsShown = 16;
constexpr std::int32_t kHeadingX = 76;
constexpr std::int32_t kLabelX = 112;
constexpr std::int32_t kValueX = 470;
constexpr std::int32_t kMoreX = 716;
constexpr std::int32_t kMessageY = 526;
constexpr std::int32_t kHintY = 554;
constexpr std::int32_t kFontHeight = 20;
constexpr std::uint32_t kPlainPanel = 0xE8E0F0;
// The skin's own picture is at most a screen: more is not a settings screen.
constexpr std::uint64_t kPictureBytes = std::uint64_t{800} * 600 * 4;

// The panel's colour a shade darker: the bar behind the chosen row.
std::uint32_t Shaded(std::uint32_t colour) {
  std::uint32_t shaded = 0;
  for (int shift : {0, 8, 16}) {
    const std::uint32_t channel = (colour >> shift) & 0xFF;
    shaded |= (channel * 4 / 5) << shift;
  }
  return shaded;
}

void TextCentred(const DDFontSurface* font, DDSurface* target, std::int32_t y,
                 std::string_view text) {
  Text(font, target, (kPanel.left + kPanel.right - TextWidth(font, text)) / 2, y, text);
}

}  // namespace

void CMorvelanView::LoadSettingsImage() {
  settingsImageTried = true;
  const std::optional<std::wstring> folder = GameFolder();
  if (!folder || !device) return;
  const std::optional<std::wstring> layoutPath = platform::JoinPath(*folder, L"layout.ini");
  if (!layoutPath) return;
  const platform::Profile layout = platform::Profile::Load(*layoutPath);
  std::array<wchar_t, platform::kPathBufferChars> value{};
  const std::size_t length = layout.GetString(L"images", L"settings", L"", std::span(value));
  if (length == 0) return;  // the skin has none: the screen is drawn
  const std::optional<std::wstring> joined =
      platform::JoinPath(*folder, std::wstring(value.data(), length));
  if (!joined) return;
  const std::optional<std::wstring> path = platform::CanonicalizePath(*joined);
  if (!path) return;
  std::uint64_t budget = kPictureBytes;
  // A picture that does not load leaves the drawn screen.
  settingsImage = LoadBitmapSurface(device.get(), *path, nullptr, &budget);
}

HRESULT CMorvelanView::DrawSettingsScreen(DDSurface* target) {
  if (!target) return E_INVALIDARG;
  ForgetWorkImage();
  if (!settingsImageTried) LoadSettingsImage();
  if (!keysFont && device) {
    FontDescription font;
    font.height = kFontHeight;
    font.weight = 700;
    font.faceName = "Breman";
    keysFont = CreateFontSurface(device.get(), font);
  }
  const Rect whole{0, 0, static_cast<std::int32_t>(target->Desc().width),
                   static_cast<std::int32_t>(target->Desc().height)};
  // Every frame whole: the chosen row and the values move.
  BltFastSurface(target, 0, 0, backgroundImage.get(), &whole, platform::DDBLTFAST_WAIT);
  backgroundDirty = false;
  std::uint32_t panel = kPlainPanel;
  if (settingsImage) {
    const platform::SurfaceDesc& size = settingsImage->Desc();
    const Rect shown{0, 0, std::min(whole.right, static_cast<std::int32_t>(size.width)),
                     std::min(whole.bottom, static_cast<std::int32_t>(size.height))};
    BltFastSurface(target, 0, 0, settingsImage.get(), &shown, platform::DDBLTFAST_WAIT);
    panel = ScoreBoxColour(settingsImage.get(), kPanel).value_or(kPlainPanel);
  } else {
    panel = ScoreBoxColour(backgroundImage.get(), scoreRect).value_or(kPlainPanel);
    FillSurface(target, &kDrawnPanel, panel);
    TextCentred(scoreFont.get(), target, kTitleY, "SETTINGS");
  }

  const DDFontSurface* font = keysFont.get();
  const std::vector<SettingsShown::Row>& rows = settingsShown.rows;
  // The chosen row stays in sight, a few rows from the edges when it can.
  std::size_t first = 0;
  if (rows.size() > kRowsShown) {
    const std::size_t chosen = std::min(settingsShown.chosen, rows.size() - 1);
    first = chosen > kRowsShown / 2 ? chosen - kRowsShown / 2 : 0;
    first = std::min(first, rows.size() - kRowsShown);
  }
  const std::size_t end = std::min(rows.size(), first + kRowsShown);
  for (std::size_t i = first; i < end; ++i) {
    const SettingsShown::Row& row = rows[i];
    const std::int32_t y = kFirstRowY + static_cast<std::int32_t>(i - first) * kRowStep;
    if (row.heading) {
      Text(font, target, kHeadingX, y, row.label);
      continue;
    }
    if (i == settingsShown.chosen) {
      const Rect bar{kPanel.left + 8, y - 3, kPanel.right - 8, y + kRowStep - 3};
      FillSurface(target, &bar, Shaded(panel));
      Text(font, target, kHeadingX + 12, y, ">");
    }
    Text(font, target, kLabelX, y, row.label);
    Text(font, target, kValueX, y, row.value);
  }
  if (first > 0) Text(font, target, kMoreX, kFirstRowY, "^");
  if (end < rows.size()) {
    Text(font, target, kMoreX, kFirstRowY + static_cast<std::int32_t>(kRowsShown - 1) * kRowStep,
         "V");
  }
  TextCentred(font, target, kMessageY, settingsShown.message);
  TextCentred(font, target, kHintY, "ARROWS, RETURN: CHOOSE, CHANGE   ESCAPE: BACK");
  return S_OK;
}

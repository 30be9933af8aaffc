// Reading the skin: the images and boxes of layout.ini.
#include <array>
#include <span>

#include "gfx/bitmap_loader.h"
#include "platform/paths/path_limits.h"
#include "platform/paths/path_text.h"
#include "platform/profile/profile.h"
#include "platform/video/blt_flags.h"
#include "view/morvelan_view.h"

namespace {

struct ImageKey {
  const wchar_t* key;
  std::unique_ptr<DDOffScreenSurface> CMorvelanView::*member;  // null: a block image
  PieceKind kind;
};

constexpr ImageKey kImageKeys[] = {
    {L"title", &CMorvelanView::titleImage, PieceKind::None},
    {L"pause", &CMorvelanView::pauseImage, PieceKind::None},
    {L"optionscreen", &CMorvelanView::optionScreenImage, PieceKind::None},
    {L"gameover", &CMorvelanView::gameOverImage, PieceKind::None},
    {L"background", &CMorvelanView::backgroundImage, PieceKind::None},
    {L"start", &CMorvelanView::startImage, PieceKind::None},
    {L"options", &CMorvelanView::optionsImage, PieceKind::None},
    {L"exit", &CMorvelanView::exitImage, PieceKind::None},
    {L"line", nullptr, PieceKind::Line},
    {L"left", nullptr, PieceKind::Left},
    {L"right", nullptr, PieceKind::Right},
    {L"t", nullptr, PieceKind::T},
    {L"block", nullptr, PieceKind::Block},
    {L"z", nullptr, PieceKind::Z},
    {L"s", nullptr, PieceKind::S},
};

// The images whose green shows what lies behind them.
constexpr std::unique_ptr<DDOffScreenSurface> CMorvelanView::*kKeyedImages[] = {
    &CMorvelanView::pauseImage, &CMorvelanView::gameOverImage, &CMorvelanView::startImage,
    &CMorvelanView::optionsImage, &CMorvelanView::exitImage};

constexpr std::uint32_t kKeyGreen = 0x00FF00;

// Missing keys read as -1, which no box may use.
constexpr int kMissing = -1;

bool ReadRect(const platform::Profile& layout, const wchar_t* section, platform::Rect& rect) {
  rect.left = layout.GetInt(section, L"x", kMissing);
  rect.top = layout.GetInt(section, L"y", kMissing);
  rect.right = layout.GetInt(section, L"width", kMissing);
  rect.bottom = layout.GetInt(section, L"height", kMissing);
  if (rect.left == kMissing || rect.top == kMissing || rect.right == kMissing ||
      rect.bottom == kMissing) {
    return false;
  }
  // Wide enough not to overflow for any int the file can hold.
  const auto sum = [](std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
  };
  rect.right = sum(rect.left, rect.right);
  rect.bottom = sum(rect.top, rect.bottom);
  return true;
}

}  // namespace

HRESULT CMorvelanView::LoadLayout(std::wstring_view path) {
  const std::optional<std::wstring> folder = GameFolder();
  if (!folder) return E_FAIL;
  // One read of the file serves every lookup; each answers as the
  // single-key reads would.
  const platform::Profile layout = platform::Profile::Load(path);

  for (const ImageKey& entry : kImageKeys) {
    std::array<wchar_t, platform::kPathBufferChars> value{};
    const std::size_t length = layout.GetString(L"images", entry.key, L"", std::span(value));
    if (length == 0) return E_FAIL;
    const std::optional<std::wstring> joined =
        platform::JoinPath(*folder, std::wstring_view(value.data(), length));
    if (!joined) return E_FAIL;
    const std::optional<std::wstring> canonical = platform::CanonicalizePath(*joined);
    if (!canonical) return E_FAIL;
    std::unique_ptr<DDOffScreenSurface> image = LoadBitmapSurface(device.get(), *canonical);
    if (!image) return E_FAIL;
    if (entry.member) {
      this->*entry.member = std::move(image);
    } else {
      blockImages[static_cast<std::size_t>(KindIndex(entry.kind))] = std::move(image);
    }
  }

  const platform::ColorKey green{kKeyGreen, kKeyGreen};
  for (auto member : kKeyedImages) {
    if (DDOffScreenSurface* image = (this->*member).get(); image && image->Interface()) {
      image->Interface()->SetColorKey(platform::DDCKEY_SRCBLT, &green);
    }
  }

  if (!ReadRect(layout, L"board", boardRect) || !ReadRect(layout, L"name", nameRect) ||
      !ReadRect(layout, L"preview1", previewRects[0]) ||
      !ReadRect(layout, L"preview2", previewRects[1]) ||
      !ReadRect(layout, L"preview3", previewRects[2]) || !ReadRect(layout, L"score", scoreRect) ||
      !ReadRect(layout, L"store", storeRect)) {
    return E_FAIL;
  }

  const std::int64_t boardWidth = boardRect.Width();
  // Floor halving, also for a board whose right lies left of its left.
  const std::int64_t half = boardWidth >= 0 ? boardWidth / 2 : -((-boardWidth + 1) / 2);
  entryRect.left = static_cast<std::int32_t>(boardRect.left + half - 60);
  entryRect.top = 0;
  entryRect.right = static_cast<std::int32_t>(std::int64_t{entryRect.left} + kPiecePixels);
  entryRect.bottom = kPiecePixels;
  return S_OK;
}

// Reading the skin: the images and boxes of layout.ini.
#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "base/text.h"
#include "gfx/bitmap_loader.h"
#include "platform/paths/path_limits.h"
#include "platform/paths/path_text.h"
#include "platform/paths/wide_text.h"
#include "platform/profile/profile.h"
#include "platform/video/blt_flags.h"
#include "view/layout_boxes.h"
#include "view/layout_keys.h"
#include "view/morvelan_view.h"

namespace {

// Where each image of kLayoutImageKeys goes, in the table's order.
struct ImageKey {
  const wchar_t* key;
  std::unique_ptr<DDOffScreenSurface> CMorvelanView::*member;  // null: a block image
  PieceKind kind;
  bool onTitle;
};

struct ImageMember {
  std::unique_ptr<DDOffScreenSurface> CMorvelanView::*member;
  PieceKind kind;
};

constexpr ImageMember kImageMembers[] = {
    {&CMorvelanView::titleImage, PieceKind::None},
    {&CMorvelanView::pauseImage, PieceKind::None},
    {&CMorvelanView::optionScreenImage, PieceKind::None},
    {&CMorvelanView::gameOverImage, PieceKind::None},
    {&CMorvelanView::backgroundImage, PieceKind::None},
    {&CMorvelanView::startImage, PieceKind::None},
    {&CMorvelanView::optionsImage, PieceKind::None},
    {&CMorvelanView::exitImage, PieceKind::None},
    {nullptr, PieceKind::Line},
    {nullptr, PieceKind::Left},
    {nullptr, PieceKind::Right},
    {nullptr, PieceKind::T},
    {nullptr, PieceKind::Block},
    {nullptr, PieceKind::Z},
    {nullptr, PieceKind::S},
    {&CMorvelanView::bestScoresImage, PieceKind::None},
};
static_assert(std::size(kImageMembers) == std::size(kLayoutImageKeys));

constexpr std::array<ImageKey, std::size(kLayoutImageKeys)> ImageKeys() {
  std::array<ImageKey, std::size(kLayoutImageKeys)> keys{};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    keys[i] = {kLayoutImageKeys[i].key, kImageMembers[i].member, kImageMembers[i].kind,
               kLayoutImageKeys[i].onTitle};
  }
  return keys;
}

constexpr std::array<ImageKey, std::size(kLayoutImageKeys)> kImageKeys = ImageKeys();

constexpr std::uint32_t kKeyGreen = kLayoutKeyColour;

struct SkinImage {
  std::wstring relative;             // as layout.ini gives it
  std::optional<std::wstring> path;  // none: too long
};

// The file `key` of [images] names, joined to the game's folder; none for
// a missing or empty key.
std::optional<SkinImage> FindSkinImage(const platform::Profile& layout, const std::wstring& folder,
                                       const wchar_t* key) {
  std::array<wchar_t, platform::kPathBufferChars> value{};
  const std::size_t length = layout.GetString(kLayoutImagesSection, key, L"", std::span(value));
  if (length == 0) return std::nullopt;
  SkinImage image{std::wstring(value.data(), length), std::nullopt};
  if (const std::optional<std::wstring> joined = platform::JoinPath(folder, image.relative)) {
    image.path = platform::CanonicalizePath(*joined);
  }
  return image;
}

// A name from layout.ini as a person may see it, on a terminal too.
std::string ShownText(std::wstring_view text) {
  return EscapeControls(platform::ToDisplayUtf8(text));
}

}  // namespace

void CMorvelanView::PlaceImage(std::unique_ptr<DDOffScreenSurface> CMorvelanView::*member,
                               PieceKind kind, std::unique_ptr<DDOffScreenSurface> image) {
  if (member) {
    this->*member = std::move(image);
  } else {
    blockImages[static_cast<std::size_t>(KindIndex(kind))] = std::move(image);
  }
}

void CMorvelanView::KeyImages() {
  const platform::ColorKey green{kKeyGreen, kKeyGreen};
  for (std::size_t i = 0; i < kImageKeys.size(); ++i) {
    const auto member = kImageKeys[i].member;
    if (!kLayoutImageKeys[i].colourKeyed || !member) continue;
    if (DDOffScreenSurface* image = (this->*member).get(); image && image->Interface()) {
      image->Interface()->SetColorKey(platform::DDCKEY_SRCBLT, &green);
    }
  }
}

HRESULT CMorvelanView::LoadHeldImages() {
  HRESULT result = S_OK;
  std::string why;
  for (const HeldImage& held : std::exchange(heldImages_, {})) {
    const ImageKey& entry = kImageKeys[held.key];
    // The options screen's and the best scores' pictures are as large as
    // the screen and most games never show them: they wait for their
    // screen (LoadScreenImage).
    if (entry.member == &CMorvelanView::optionScreenImage ||
        entry.member == &CMorvelanView::bestScoresImage) {
      heldImages_.push_back(held);
      continue;
    }
    std::unique_ptr<DDOffScreenSurface> image =
        LoadBitmapSurface(device.get(), held.path, &why, &heldBudget_);
    // The file passed its check: only memory, or a file changed since,
    // fails here. The image stays null, which every drawing skips.
    if (!image && Succeeded(result)) {
      loadFailure = held.shownPath + ": " + why;
      result = E_FAIL;
    }
    PlaceImage(entry.member, entry.kind, std::move(image));
  }
  KeyImages();
  return result;
}

void CMorvelanView::LoadScreenImage(std::unique_ptr<DDOffScreenSurface> CMorvelanView::*member) {
  if (this->*member || lateLoadsHeld_) return;
  const auto held =
      std::find_if(heldImages_.begin(), heldImages_.end(),
                   [member](const HeldImage& h) { return kImageKeys[h.key].member == member; });
  if (held == heldImages_.end()) return;
  // The file passed its check when the skin loaded; one that fails now
  // leaves the screen as without the picture, as any image that could not
  // be had.
  std::string why;
  PlaceImage(member, PieceKind::None,
             LoadBitmapSurface(device.get(), held->path, &why, &heldBudget_));
  heldImages_.erase(held);
  KeyImages();
}

HRESULT CMorvelanView::LoadLayout(std::wstring_view path) {
  loadFailure.clear();
  heldImages_.clear();
  boardInPart_ = false;
  boxesInPart_ = false;
  ForgetWorkImage();
  const auto fail = [this](std::string text) {
    loadFailure = std::move(text);
    return E_FAIL;
  };
  const std::optional<std::wstring> folder = GameFolder();
  if (!folder) return fail("the game's folder is unknown");
  // One read of the file serves every lookup; each answers as the
  // single-key reads would.
  std::string why;
  const platform::Profile layout = platform::Profile::Load(path, &why);
  // An unread file answers every key with its default, so the first image
  // would fail; the file's own reason says more.
  if (!why.empty()) return fail("layout.ini: " + why);

  // The whole skin is weighed from the bitmaps' headers before the first
  // is decoded: a few sparse files can claim gigabytes. An image that does
  // not read fails below, in its turn.
  std::uint64_t decoded = 0;
  std::uint64_t largest = 0;
  std::wstring largestName;
  for (const ImageKey& entry : kImageKeys) {
    const std::optional<SkinImage> image = FindSkinImage(layout, *folder, entry.key);
    if (!image || !image->path) continue;
    if (const std::optional<DibInfo> info = ReadBitmapInfo(*image->path)) {
      decoded += DecodedBytes(*info);
      if (DecodedBytes(*info) > largest) {
        largest = DecodedBytes(*info);
        largestName = image->relative;
      }
    }
  }
  if (decoded > skinMemoryBytes) {
    return fail("layout.ini: its images would take " + MegabytesText(decoded) + " decoded (" +
                ShownText(platform::SkinPathText(largestName)) + " alone " +
                MegabytesText(largest) + "), over the " + MegabytesText(skinMemoryBytes) +
                " a skin may take; skin_megabytes in settings.ini raises it");
  }

  std::uint64_t budgetLeft = skinMemoryBytes;
  for (const ImageKey& entry : kImageKeys) {
    const std::optional<SkinImage> found = FindSkinImage(layout, *folder, entry.key);
    const std::string key = platform::ToDisplayUtf8(entry.key);
    if (!found && kLayoutImageKeys[&entry - kImageKeys.data()].optional) continue;
    if (!found) return fail("layout.ini: [images] " + key + " is missing");
    if (!found->path) return fail("layout.ini: [images] " + key + ": the path is too long");
    const std::string shownPath = ShownText(platform::SkinPathText(found->relative));
    // The best scores' picture waits for its screen even after a change of
    // display: most games never show it.
    if ((holdLateLoads && !entry.onTitle) || entry.member == &CMorvelanView::bestScoresImage) {
      // Checked now, so that a broken skin still fails here; decoded with
      // the rest once the title shows (LoadHeldImages).
      if (!ReadBitmapInfo(*found->path, &why)) return fail(shownPath + ": " + why);
      heldImages_.push_back(
          {static_cast<std::size_t>(&entry - kImageKeys.data()), *found->path, shownPath});
      continue;
    }
    std::unique_ptr<DDOffScreenSurface> image =
        LoadBitmapSurface(device.get(), *found->path, &why, &budgetLeft);
    if (!image) return fail(shownPath + ": " + why);
    PlaceImage(entry.member, entry.kind, std::move(image));
  }
  heldBudget_ = budgetLeft;
  KeyImages();

  Rect* const boxes[] = {&boardRect,       &nameRect,  &previewRects[0], &previewRects[1],
                         &previewRects[2], &scoreRect, &storeRect};
  static_assert(std::size(boxes) == std::size(kLayoutBoxSections));
  for (std::size_t i = 0; i < std::size(boxes); ++i) {
    if (!ReadLayoutBox(layout, kLayoutBoxSections[i], *boxes[i], &why))
      return fail("layout.ini: " + why);
  }
  entryRect = EntryRectOf(boardRect);
  // The side panel is drawn on the work image too: where a box reaches
  // into the board or another box, only whole composes and patches paint
  // over it as they always did.
  const Rect board = BoardArea(boardRect, kWellWidth, kWellHeight);
  const Rect panel[] = {previewRects[0], previewRects[1], previewRects[2], storeRect, scoreRect};
  boardInPart_ = std::none_of(std::begin(panel), std::end(panel),
                              [&](const Rect& box) { return Overlaps(box, board); });
  boxesInPart_ = boardInPart_;
  for (std::size_t i = 0; i < std::size(panel); ++i) {
    for (std::size_t j = i + 1; j < std::size(panel); ++j) {
      if (Overlaps(panel[i], panel[j])) boxesInPart_ = false;
    }
  }
  return S_OK;
}

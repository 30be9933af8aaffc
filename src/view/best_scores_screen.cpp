// The best-scores screen: the ten best games in the score font on the
// skin's best-scores picture (or, for a skin without one, a panel of its
// score box colour), over the background of the screen it was opened
// from, the last game's entry marked.
#include <cstdint>
#include <optional>
#include <string>

#include "gfx/surface_ops.h"
#include "platform/video/blt_flags.h"
#include "scores/best_scores.h"
#include "view/best_scores_layout.h"
#include "view/morvelan_view.h"
#include "view/score_box_colour.h"
#include "view/screen_text.h"

namespace {

// The score font's purple, the panel's frame where the skin has no picture.
constexpr std::uint32_t kInk = (kFontTextRed << 16) | (kFontTextGreen << 8) | kFontTextBlue;
constexpr std::int32_t kFrame = 4;
constexpr std::int32_t kHeadingY = 36;
// Where the skin has no score box colour to offer: the default skin's.
constexpr std::uint32_t kPlainPanel = 0xE8E0F0;

void Fill(DDSurface* target, Rect r, std::uint32_t colour) {
  FillSurface(target, &r, colour);
}

}  // namespace

HRESULT CMorvelanView::DrawBestScoresScreen(DDSurface* target) {
  if (!target) return E_INVALIDARG;
  ForgetWorkImage();
  const DDFontSurface* font = scoreFont.get();
  if (backgroundDirty) {
    backgroundDirty = false;
    const Rect whole{0, 0, static_cast<std::int32_t>(target->Desc().width),
                     static_cast<std::int32_t>(target->Desc().height)};
    if (bestScoresOver == kGameOverScreen) {
      BltFastSurface(target, 0, 0, backgroundImage.get(), &whole, platform::DDBLTFAST_WAIT);
    } else {
      FillSurface(target, &whole, 0);  // the title's black
    }
    if (DDOffScreenSurface* picture = bestScoresImage.get()) {
      const platform::SurfaceDesc& size = picture->Desc();
      const Rect source{0, 0, static_cast<std::int32_t>(size.width),
                        static_cast<std::int32_t>(size.height)};
      const auto x = static_cast<std::int32_t>((800 - static_cast<std::int64_t>(size.width)) / 2);
      const auto y = static_cast<std::int32_t>((600 - static_cast<std::int64_t>(size.height)) / 2);
      BltFastSurface(target, x, y, picture, &source,
                     platform::DDBLTFAST_SRCCOLORKEY | platform::DDBLTFAST_WAIT);
    } else {
      const Rect& p = kBestScoresPanel;
      Fill(target, p, kInk);
      Fill(target, {p.left + kFrame, p.top + kFrame, p.right - kFrame, p.bottom - kFrame},
           ScoreBoxColour(backgroundImage.get(), scoreRect).value_or(kPlainPanel));
      constexpr std::string_view heading = "BEST SCORES";
      Text(font, target, (p.left + p.right - TextWidth(font, heading)) / 2, kHeadingY, heading);
    }
  }

  const ScoreTable empty;
  const ScoreTable& table = bestScores ? bestScores->Table() : empty;
  const std::optional<std::size_t> marked = bestScores ? bestScores->LastEntry() : std::nullopt;
  // Where the scores are not saved, the player is told so here, not only
  // on a terminal they may never see; any key still leaves.
  std::string hint = bestScores ? bestScores->SaveTrouble() : std::string();
  if (TextWidth(font, hint) > kBestScoresTable.Width() - 32) {
    hint = hint.substr(0, hint.find(':'));  // the reason is on standard error
  }
  if (hint.empty()) hint = "PRESS ANY KEY";
  const auto widthIn = [](const DDFontSurface* f) {
    return [f](std::string_view text) { return TextWidth(f, text); };
  };
  BestScoresLines lines = LayOutBestScores(table, marked, hint, widthIn(font));
  if (!lines.fits) {
    // Scores of ten digits and more: the smaller cut, rather than cut off.
    font = SmallFont();
    lines = LayOutBestScores(table, marked, hint, widthIn(font));
  }
  for (const PlacedText& line : lines.lines) Text(font, target, line.x, line.y, line.text);
  return S_OK;
}

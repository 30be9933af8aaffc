// The best-scores screen: the ten best games in the score font on a panel
// over the skin's background, the last game's entry marked.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "gfx/surface_ops.h"
#include "platform/video/blt_flags.h"
#include "scores/best_scores.h"
#include "view/morvelan_view.h"
#include "view/score_box_colour.h"
#include "view/screen_text.h"

namespace {

// The panel and its columns on the 800 x 600 screen.
constexpr Rect kPanel{60, 24, 740, 576};
constexpr std::int32_t kTitleY = 40;
constexpr std::int32_t kHeadingY = 96;
constexpr std::int32_t kFirstRowY = 140;
constexpr std::int32_t kRowStep = 38;
constexpr std::int32_t kHintY = 528;
constexpr std::int32_t kMarkX = 80;
constexpr std::int32_t kRankRight = 160;
constexpr std::int32_t kScoreRight = 390;
constexpr std::int32_t kDateRight = 720;
constexpr std::int32_t kColumnGap = 36;

void TextRightAligned(const DDFontSurface* font, DDSurface* target, std::int32_t right,
                      std::int32_t y, std::string_view text) {
  Text(font, target, right - TextWidth(font, text), y, text);
}

void TextCentred(const DDFontSurface* font, DDSurface* target, std::int32_t y,
                 std::string_view text) {
  Text(font, target, (kPanel.left + kPanel.right - TextWidth(font, text)) / 2, y, text);
}

}  // namespace

HRESULT CMorvelanView::DrawBestScoresScreen(DDSurface* target) {
  if (!target) return E_INVALIDARG;
  ForgetWorkImage();
  if (backgroundDirty) {
    const Rect whole{0, 0, static_cast<std::int32_t>(target->Desc().width),
                     static_cast<std::int32_t>(target->Desc().height)};
    BltFastSurface(target, 0, 0, backgroundImage.get(), &whole, platform::DDBLTFAST_WAIT);
    backgroundDirty = false;
    if (const auto colour = ScoreBoxColour(backgroundImage.get(), scoreRect)) {
      FillSurface(target, &kPanel, *colour);
    }
  }
  const DDFontSurface* font = scoreFont.get();
  TextCentred(font, target, kTitleY, "BEST SCORES");

  const ScoreTable empty;
  const ScoreTable& table = bestScores ? bestScores->Table() : empty;
  if (table.Entries().empty()) {
    TextCentred(font, target, kFirstRowY + 3 * kRowStep, "NO SCORES YET");
  } else {
    const std::int32_t dateLeft = kDateRight - TextWidth(font, "0000-00-00");
    const std::int32_t rowsRight = dateLeft - kColumnGap;
    TextRightAligned(font, target, kScoreRight, kHeadingY, "SCORE");
    TextRightAligned(font, target, rowsRight, kHeadingY, "ROWS");
    Text(font, target, dateLeft, kHeadingY, "DATE");
    const std::optional<std::size_t> marked = bestScores ? bestScores->LastEntry() : std::nullopt;
    for (std::size_t i = 0; i < table.Entries().size(); ++i) {
      const ScoreEntry& entry = table.Entries()[i];
      const std::int32_t y = kFirstRowY + static_cast<std::int32_t>(i) * kRowStep;
      if (marked == i) Text(font, target, kMarkX, y, ">");
      TextRightAligned(font, target, kRankRight, y, std::to_string(i + 1) + ".");
      TextRightAligned(font, target, kScoreRight, y, std::to_string(entry.score));
      TextRightAligned(font, target, rowsRight, y, std::to_string(entry.rows));
      Text(font, target, dateLeft, y, entry.date);
    }
  }
  // Where the scores are not saved, the player is told so here, not only
  // on a terminal they may never see; any key still leaves.
  std::string trouble = bestScores ? bestScores->SaveTrouble() : std::string();
  if (TextWidth(font, trouble) > kPanel.right - kPanel.left - 2 * kColumnGap) {
    trouble = trouble.substr(0, trouble.find(':'));  // the reason is on standard error
  }
  TextCentred(font, target, kHintY, trouble.empty() ? "PRESS ANY KEY" : trouble);
  return S_OK;
}

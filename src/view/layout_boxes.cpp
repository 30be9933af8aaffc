#include "view/layout_boxes.h"

#include "platform/paths/wide_text.h"
#include "view/layout_keys.h"
#include "view/piece_rendering.h"

namespace {

// Missing keys read as -1, which no box may use.
constexpr int kMissing = -1;

}  // namespace

bool ReadLayoutBox(const platform::Profile& layout, std::wstring_view section, Rect& rect,
                   std::string* why) {
  constexpr const auto& kKeys = kLayoutBoxKeys;
  std::int32_t values[4];
  for (int i = 0; i < 4; ++i) values[i] = layout.GetInt(section, kKeys[i], kMissing);
  rect = {values[0], values[1], values[2], values[3]};
  for (int i = 0; i < 4; ++i) {
    const char* problem = nullptr;
    if (values[i] == kMissing) {
      problem = layout.Find(section, kKeys[i]) ? "is -1" : "is missing";
    } else if (values[i] < -kMaxLayoutValue || values[i] > kMaxLayoutValue) {
      problem = "is out of range";
    }
    if (problem) {
      if (why) {
        // append, not "[" + string: GCC 12 sees a false overlap there (-Wrestrict).
        *why = std::string("[")
                   .append(platform::ToDisplayUtf8(section))
                   .append("] ")
                   .append(platform::ToDisplayUtf8(kKeys[i]))
                   .append(" ")
                   .append(problem);
      }
      return false;
    }
  }
  rect.right = values[0] + values[2];
  rect.bottom = values[1] + values[3];
  return true;
}

Rect EntryRectOf(const Rect& board) {
  const std::int64_t boardWidth = board.Width();
  // Floor halving, also for a board whose right lies left of its left.
  const std::int64_t half = boardWidth >= 0 ? boardWidth / 2 : -((-boardWidth + 1) / 2);
  Rect entry;
  entry.left = static_cast<std::int32_t>(board.left + half - 60);
  entry.top = 0;
  entry.right = static_cast<std::int32_t>(std::int64_t{entry.left} + kPiecePixels);
  entry.bottom = kPiecePixels;
  return entry;
}

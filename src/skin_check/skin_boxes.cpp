// The boxes: values the loader takes, on the 800 x 600 screen, big enough
// for what is drawn in them, and not over one another where one would
// hide the other.
#include <array>
#include <cstdint>
#include <iterator>
#include <string>

#include "platform/video/geometry.h"
#include "skin_check/skin_parts.h"
#include "view/image_records.h"
#include "view/layout_boxes.h"
#include "view/layout_keys.h"
#include "view/morvelan_view.h"
#include "view/piece_rendering.h"

namespace {

constexpr Rect kScreen{0, 0, CMorvelanView::kClientWidth, CMorvelanView::kClientHeight};

// Edges may touch the screen's: a box with right at 800 is still on it, one with right at 801 is
// not.
bool OnScreen(const Rect& r) {
  return r.left >= kScreen.left && r.top >= kScreen.top && r.right <= kScreen.right &&
         r.bottom <= kScreen.bottom;
}

std::string Bracketed(std::wstring_view section) {
  return std::string("[").append(ShownText(section)).append("]");
}

// Positions in kLayoutBoxSections. The assertion catches a changed count but not a changed order,
// so the two lists must be reordered together.
enum Box : std::size_t { kBoard, kName, kPreview1, kPreview2, kPreview3, kScore, kStore };
static_assert(std::size(kLayoutBoxSections) == kStore + 1);

}  // namespace

void CheckSkinBoxes(const platform::Profile& layout, SkinProblems& out) {
  // Three arrays with one index, that of the section. A box may be judged only where its read flag
  // is set.
  std::array<Rect, std::size(kLayoutBoxSections)> boxes{};
  std::array<bool, std::size(kLayoutBoxSections)> read{};
  std::array<std::size_t, std::size(kLayoutBoxSections)> lines{};
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const wchar_t* section = kLayoutBoxSections[i];
    // 0 stands for a section that is not there, the same value a problem uses for the file as a
    // whole.
    lines[i] = layout.LineOf(section).value_or(0);
    std::string why;
    read[i] = ReadLayoutBox(layout, section, boxes[i], &why);
    if (read[i]) continue;
    // The line of the key the loader names, else of the section.
    std::size_t line = lines[i];
    for (const wchar_t* key : kLayoutBoxKeys) {
      // The space after the key makes the whole name count: a reason about a key "ab" is not taken
      // for one about a key "a".
      if (why.starts_with(Bracketed(section) + " " + ShownText(key) + " ")) {
        // A key that has no line of its own leaves the section's line in place.
        line = layout.LineOf(section, key).value_or(line);
      }
    }
    // Replaces the loader's reason, which need not say that the whole section is absent.
    if (lines[i] == 0) why = Bracketed(section) + " is missing";
    out.push_back({kLayoutFile, line, why, true});
  }

  const auto note = [&](std::size_t i, std::string what) {
    out.push_back({kLayoutFile, lines[i], Bracketed(kLayoutBoxSections[i]) + " " + what, false});
  };
  // Worked out even when the board's box was not read; the uses below test read[kBoard] first.
  const Rect well = BoardArea(boxes[kBoard], CMorvelanView::kWellWidth, CMorvelanView::kWellHeight);
  if (read[kBoard] && !OnScreen(well)) {
    note(kBoard, "reaches outside the 800 x 600 screen (with the 200 x 400 well from its corner)");
  }
  // The boxes that show a piece; the score box is left out. One side too short is enough: 79 x 120
  // is reported.
  for (const std::size_t i : {kPreview1, kPreview2, kPreview3, kStore}) {
    if (!read[i]) continue;
    if (boxes[i].Width() < kPiecePixels || boxes[i].Height() < kPiecePixels) {
      note(i, "is " + std::to_string(boxes[i].Width()) + " x " + std::to_string(boxes[i].Height()) +
                  ": a piece shows only in a box of at least 80 x 80");
    }
  }
  for (const std::size_t i : {kPreview1, kPreview2, kPreview3, kScore, kStore}) {
    if (read[i] && !OnScreen(boxes[i])) note(i, "reaches outside the 800 x 600 screen");
  }
  // The name box shows nothing, so it hides nothing.
  constexpr std::size_t kPanel[] = {kPreview1, kPreview2, kPreview3, kScore, kStore};
  // Measured against the well's area as BoardArea gives it, not against the board's box as
  // written.
  for (const std::size_t i : kPanel) {
    if (read[i] && read[kBoard] && Overlaps(boxes[i], well)) {
      note(i, "lies over the board: the one drawn later hides part of the other");
    }
  }
  for (std::size_t a = 0; a < std::size(kPanel); ++a) {
    // Starting past a takes each pair once and no box with itself, ten pairs for the five boxes.
    // The note goes to the later one in kPanel: if the first preview and the score overlap, the
    // score's line names the preview.
    for (std::size_t b = a + 1; b < std::size(kPanel); ++b) {
      const std::size_t i = kPanel[a], j = kPanel[b];
      if (read[i] && read[j] && Overlaps(boxes[i], boxes[j])) {
        note(j, "lies over " + Bracketed(kLayoutBoxSections[i]) +
                    ": the one drawn later hides part of the other");
      }
    }
  }
}

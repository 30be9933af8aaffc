/*
 * Turns the window's geometry into the text of an ini section and back, and tests a geometry
 * against a list of monitor rectangles. Parsing gives all five values or nothing, so a caller
 * never gets a half-filled geometry. It does not look at monitors: a parsed geometry can still lie
 * off every screen until FitsOnAMonitor is asked.
 */
#include "window_geometry/window_geometry.h"

#include "base/text.h"
#include "settings/settings_document.h"

namespace {

constexpr std::string_view kSection = "window";
// Far beyond any desktop, near enough that sums stay in 32 bits.
constexpr std::int64_t kMaxCoordinate = 1 << 20;

// Digits after an optional minus, within 64 bits.
std::optional<std::int64_t> Number(std::string_view text) {
  return ReadNumber<std::int64_t>(text, {NumberRules::Sign::kMinus});
}

}  // namespace

std::optional<WindowGeometry> ParseWindowGeometry(std::string_view text) {
  const SettingsDocument document = SettingsDocument::Parse(text);
  // Each key once, in the one section: a file the game did not write whole
  // is not guessed at.
  const auto value = [&](std::string_view key) -> std::optional<std::string_view> {
    const SettingsDocument::Entry* found = nullptr;
    for (const SettingsDocument::Entry& entry : document.Entries()) {
      if (!SameName(entry.key, key) || !SameName(entry.section, kSection)) continue;
      // A second match refuses the key even when both values agree; the same key in another
      // section was passed over above.
      if (found != nullptr) return std::nullopt;
      found = &entry;
    }
    if (found == nullptr) return std::nullopt;
    return std::string_view(found->value);
  };
  const auto number = [&](std::string_view key, std::int64_t low,
                          std::int64_t high) -> std::optional<std::int32_t> {
    const auto text = value(key);
    const auto n = text ? Number(*text) : std::nullopt;
    // The range is checked while the number is still 64 bits wide, so the cast below cannot cut
    // it.
    if (!n || *n < low || *n > high) return std::nullopt;
    return static_cast<std::int32_t>(*n);
  };
  const auto x = number("x", -kMaxCoordinate, kMaxCoordinate);
  const auto y = number("y", -kMaxCoordinate, kMaxCoordinate);
  const auto width = number("width", 1, kMaxWindowSide);
  const auto height = number("height", 1, kMaxWindowSide);
  const auto maximized = value("maximized");
  if (!x || !y || !width || !height || !maximized) return std::nullopt;
  // Any other word refuses the whole geometry instead of counting as "no".
  if (!SameName(*maximized, "yes") && !SameName(*maximized, "no")) return std::nullopt;
  return WindowGeometry{*x, *y, *width, *height, SameName(*maximized, "yes")};
}

std::string WindowGeometryText(const WindowGeometry& g) {
  return "; Where the Morvelan window was when the game last ended; the game\n"
         "; writes this file itself.\n"
         "[window]\n"
         "x = " +
         std::to_string(g.x) + "\ny = " + std::to_string(g.y) +
         "\nwidth = " + std::to_string(g.width) + "\nheight = " + std::to_string(g.height) +
         "\nmaximized = " + (g.maximized ? "yes" : "no") + "\n";
}

bool FitsOnAMonitor(const WindowGeometry& g, const std::vector<Rect>& monitors) {
  // Summed in 64 bits, since a geometry that did not come from the parser may hold any 32-bit
  // values.
  const std::int64_t right = std::int64_t{g.x} + g.width, bottom = std::int64_t{g.y} + g.height;
  for (const Rect& m : monitors) {
    // Edges may touch: on a monitor from 0 to 1920, x = 1120 with width 800 ends at 1920 and fits,
    // x = 1121 does not. A window across two monitors fits neither.
    if (g.x >= m.left && g.y >= m.top && right <= m.right && bottom <= m.bottom) return true;
  }
  return false;
}

// Why the skin just saved does not load, over whatever the screen shows,
// until a save that loads: the live reload's message to the skin maker.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gfx/font_surface.h"
#include "gfx/surface_ops.h"
#include "view/morvelan_view.h"

namespace {

constexpr std::int32_t kFontHeight = 16;
constexpr std::int32_t kLineStep = 18;
constexpr std::int32_t kMargin = 8;
constexpr std::int32_t kMaxLines = 10;
// Light, so that the font's dark purple reads on it.
constexpr std::uint32_t kPanelColour = 0xFFF2B0;

// The font holds capitals, digits and punctuation up to 'Z': a message is
// shown in capitals, with what it lacks drawn as the nearest it has.
std::wstring Drawable(std::string_view text) {
  std::wstring out;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') {
      out += static_cast<wchar_t>(u - 'a' + 'A');
    } else if (u == '[' || u == '{') {
      out += L'(';
    } else if (u == ']' || u == '}') {
      out += L')';
    } else if (u == '_') {
      out += L'-';
    } else if (u >= ' ' && u <= 'Z') {
      out += static_cast<wchar_t>(u);
    } else if (u < 0x80 || u >= 0xC0) {
      out += L'?';  // one mark for each character beyond, not for each byte
    }
  }
  return out;
}

std::int32_t Width(const DDFontSurface* font, std::wstring_view text) {
  std::int32_t width = 0;
  for (const wchar_t c : text) {
    std::int32_t glyph = static_cast<std::int32_t>(c) - font->FirstChar();
    if (glyph < 0 || glyph >= font->GlyphCount()) glyph = 0;
    width += font->Advance(glyph);
  }
  return width;
}

// `text` in lines no wider than `width`, broken after a blank or a '/'
// where one is near enough, else anywhere.
std::vector<std::wstring> Wrapped(const DDFontSurface* font, std::wstring text,
                                  std::int32_t width) {
  std::vector<std::wstring> lines;
  while (!text.empty()) {
    std::size_t fits = text.size();
    while (fits > 1 && Width(font, std::wstring_view(text).substr(0, fits)) > width) --fits;
    if (fits < text.size()) {
      const std::size_t at = text.find_last_of(L" /", fits - 1);
      if (at != std::wstring::npos && at > fits / 2) fits = at + 1;
    }
    lines.push_back(text.substr(0, fits));
    text.erase(0, fits);
  }
  return lines;
}

}  // namespace

void CMorvelanView::ShowSkinProblems(std::vector<std::string> lines) {
  if (lines == skinProblems_) return;
  skinProblems_ = std::move(lines);
  // The screen under the panel comes back whole when the problems go.
  InvalidateView();
  overlays_ = platform::ChangedArea::All();
}

void CMorvelanView::DrawSkinProblems(DDSurface* target) {
  if (skinProblems_.empty() || !target || !device) return;
  if (!problemFont_) {
    FontDescription description;
    description.height = kFontHeight;
    description.weight = 700;
    description.faceName = "Breman";
    problemFont_ = CreateFontSurface(device.get(), description);
  }
  const DDFontSurface* font = problemFont_.get();
  std::vector<std::wstring> lines;
  for (const std::string& problem : skinProblems_) {
    const std::wstring text = Drawable(problem);
    if (!font) {
      lines.push_back(text);
      continue;
    }
    for (std::wstring& line : Wrapped(font, text, kClientWidth - 2 * kMargin)) {
      lines.push_back(std::move(line));
    }
  }
  if (lines.size() > static_cast<std::size_t>(kMaxLines)) {
    lines.resize(kMaxLines);
    lines.back() = L"...";
  }
  const Rect panel{0, 0, kClientWidth,
                   2 * kMargin + kLineStep * static_cast<std::int32_t>(lines.size())};
  FillSurface(target, &panel, kPanelColour);
  if (!font) return;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    DrawString(font, target, kMargin, kMargin + kLineStep * static_cast<std::int32_t>(i),
               lines[i].c_str());
  }
}

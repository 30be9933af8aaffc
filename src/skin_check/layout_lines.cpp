// layout.ini line by line: what the loader would pass over without a word.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "base/text.h"
#include "skin_check/skin_parts.h"
#include "view/layout_keys.h"

namespace {

// Lengths are compared first, which also keeps the three-iterator equal from reading past the end
// of b. Only A to Z are folded, so "IMAGES" equals "Images" while letters outside ASCII must match
// exactly.
bool Same(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
           const auto fold = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c; };
           return fold(x) == fold(y);
         });
}

// A linear search that asks nameOf for the text of each element, so that tables of C strings, of
// key records and of views can share it.
template <typename Names, typename NameOf>
bool Holds(const Names& names, std::wstring_view name, NameOf nameOf) {
  return std::any_of(std::begin(names), std::end(names),
                     [&](const auto& n) { return Same(nameOf(n), name); });
}

bool KnownSection(std::wstring_view name) {
  return Same(name, kLayoutImagesSection) ||
         Holds(kLayoutBoxSections, name, [](const wchar_t* n) { return std::wstring_view(n); });
}

// Any section other than [images] is held to the box keys. That is right only for a name
// KnownSection has accepted, which the caller ensures by skipping the keys of unknown sections.
bool KnownKey(std::wstring_view section, std::wstring_view key) {
  if (Same(section, kLayoutImagesSection)) {
    return Holds(kLayoutImageKeys, key,
                 [](const LayoutImageKey& k) { return std::wstring_view(k.key); });
  }
  return Holds(kLayoutBoxKeys, key, [](const wchar_t* n) { return std::wstring_view(n); });
}

std::string Bracketed(std::wstring_view section) {
  return std::string("[").append(ShownText(section)).append("]");
}

}  // namespace

void CheckLayoutLines(const platform::Profile& layout, SkinProblems& out) {
  // The last field is false for each problem added here: none of them keeps the skin from loading.
  const auto problem = [&out](std::size_t line, std::string what) {
    out.push_back({kLayoutFile, line, std::move(what), false});
  };
  std::vector<std::wstring_view> sectionsSeen;
  // False until the first header, so keys met before one are passed over.
  bool firstOfName = false;  // the current section is the one the game reads
  std::vector<std::wstring_view> keysSeen;
  for (const platform::Profile::Line& line : layout.Lines()) {
    switch (line.kind) {
      case platform::Profile::Line::Stray:
        problem(line.number, line.section.empty()
                                 ? "not in a section; the game reads nothing of it"
                                 : "neither [section] nor key=value; the game reads nothing of it");
        break;
      case platform::Profile::Line::SectionName: {
        // Repeats count within one section, so the same key may stand in two boxes.
        keysSeen.clear();
        // Looked up before the name is added below; the other way round each section would find
        // itself and count as a repeat.
        firstOfName = !Holds(sectionsSeen, line.section, [](std::wstring_view n) { return n; });
        sectionsSeen.push_back(line.section);
        if (!KnownSection(line.section)) {
          // An unknown section is reported at its first header only.
          if (firstOfName) problem(line.number, "unknown section " + Bracketed(line.section));
          firstOfName = false;  // its keys are not looked at
        } else if (!firstOfName) {
          problem(line.number, Bracketed(line.section) +
                                   " again: the game reads only the first, and none of this one");
        }
        break;
      }
      case platform::Profile::Line::Key:
        if (!firstOfName) break;
        if (!KnownKey(line.section, line.key)) {
          problem(line.number,
                  "unknown key \"" + ShownText(line.key) + "\" in " + Bracketed(line.section));
        } else if (Holds(keysSeen, line.key, [](std::wstring_view n) { return n; })) {
          problem(line.number, ShownText(line.key) + " again in " + Bracketed(line.section) +
                                   ": the game reads only the first");
        }
        // Added even when already there, so a key written three times, in whatever case, is
        // reported at its second and its third line.
        keysSeen.push_back(line.key);
        break;
    }
  }
}

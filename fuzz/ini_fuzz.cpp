// A layout.ini, written to a scratch file and read as the skin loader reads
// it: every image key as a path into a buffer of 260 characters, every box
// as four numbers. The answers must be those of the same bytes parsed from
// memory, every string must fit its buffer, and a box the loader takes
// must be one every drawing sum can be made from.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz_input.h"
#include "platform/profile/profile.h"
#include "view/layout_boxes.h"

namespace {

constexpr const wchar_t* kImageKeys[] = {
    L"title", L"pause", L"optionscreen", L"gameover", L"background", L"start", L"options", L"exit",
    L"line",  L"left",  L"right",        L"t",        L"block",      L"z",     L"s"};
constexpr const wchar_t* kBoxes[] = {L"board",    L"name",  L"preview1", L"preview2",
                                     L"preview3", L"score", L"store"};
constexpr const wchar_t* kBoxKeys[] = {L"x", L"y", L"width", L"height"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzz::kMaxInput) return 0;
  static const fuzz::ScratchFile file("layout.ini");
  if (!file.Write(data, size)) return 0;

  const platform::Profile loaded = platform::Profile::Load(file.WidePath());
  const platform::Profile parsed = platform::Profile::Parse({data, size});
  for (const wchar_t* key : kImageKeys) {
    std::array<wchar_t, 260> value{};
    const std::size_t length = loaded.GetString(L"images", key, L"", std::span(value));
    FUZZ_CHECK(length < value.size());
    FUZZ_CHECK(value[length] == L'\0');
    std::array<wchar_t, 260> again{};
    FUZZ_CHECK(parsed.GetString(L"images", key, L"", std::span(again)) == length);
    FUZZ_CHECK(value == again);
    FUZZ_CHECK(loaded.Find(L"images", key).has_value() || length == 0);
  }
  for (const wchar_t* box : kBoxes) {
    for (const wchar_t* key : kBoxKeys) {
      const int got = loaded.GetInt(box, key, -1);
      FUZZ_CHECK(got == parsed.GetInt(box, key, -1));
      FUZZ_CHECK(loaded.Find(box, key).has_value() || got == -1);
    }
    Rect rect;
    std::string why;
    if (!ReadLayoutBox(loaded, box, rect, &why)) {
      FUZZ_CHECK(!why.empty());
      continue;
    }
    const std::int64_t x = loaded.GetInt(box, L"x", -1), y = loaded.GetInt(box, L"y", -1);
    FUZZ_CHECK(rect.left == x && rect.top == y);
    FUZZ_CHECK(rect.Width() == loaded.GetInt(box, L"width", -1));
    FUZZ_CHECK(rect.Height() == loaded.GetInt(box, L"height", -1));
    for (const std::int32_t v : {rect.left, rect.top, rect.right, rect.bottom})
      FUZZ_CHECK(v >= -2 * kMaxLayoutValue && v <= 2 * kMaxLayoutValue);
    const Rect entry = EntryRectOf(rect);
    FUZZ_CHECK(entry.right - entry.left == 80 && entry.top == 0 && entry.bottom == 80);
  }
  return 0;
}

// The text of window.ini, read and written, and which geometries are used
// on the monitors there are.
#include "window_geometry/window_geometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Covers a negative x, both values of the maximized flag, a width of 1 and a height of exactly
// kMaxWindowSide, so the reader has to accept its own upper limit.
TEST(WindowGeometryText, ReadsBackWhatItWrites) {
  for (const WindowGeometry& g : {WindowGeometry{}, WindowGeometry{-1280, 40, 1600, 1200, true},
                                  WindowGeometry{3, 7, 1, kMaxWindowSide, false}}) {
    EXPECT_EQ(ParseWindowGeometry(WindowGeometryText(g)), g) << WindowGeometryText(g);
  }
}

// A row of the parsing table. An expected value of nullopt means the text must be refused
// outright, and name becomes the test's suffix, so it has to be unique and free of spaces or
// dashes.
struct TextCase {
  const char* name;
  const char* text;
  std::optional<WindowGeometry> expected;
};

class WindowGeometryFile : public testing::TestWithParam<TextCase> {};

// Comparing the whole optional means one bad value must discard the good ones beside it; a
// half-filled geometry fails as surely as a wrong one.
TEST_P(WindowGeometryFile, ReadWholeOrNot) {
  EXPECT_EQ(ParseWindowGeometry(GetParam().text), GetParam().expected);
}

// Still valid after rough editing: a UTF-8 byte order mark, a comment, CRLF line ends, mixed case
// in section, keys and YES, and blanks around names and values.
constexpr const char* kEdited =
    "\xEF\xBB\xBF; by hand\r\n[Window]\r\nX=10\r\n  y =  -20 \r\nWIDTH = 640\r\n"
    "height=480\r\nmaximized = YES\r\n";

// Most refused texts carry a single defect, so a failure points at one rule. The y of 2000000 fits
// easily in an int and is refused for its range, while the twenty-digit x does not fit in 64 bits
// at all.
INSTANTIATE_TEST_SUITE_P(
    Texts, WindowGeometryFile,
    testing::Values(
        TextCase{"edited_by_hand", kEdited, WindowGeometry{10, -20, 640, 480, true}},
        TextCase{"other_sections_too",
                 "[other]\nwidth = 5\n[window]\nx=0\ny=0\nwidth=900\nheight=700\nmaximized=no\n",
                 WindowGeometry{0, 0, 900, 700, false}},
        TextCase{"empty", "", std::nullopt},
        TextCase{"garbage", "\x01\x02 not a file at all \xFF", std::nullopt},
        TextCase{"a_key_missing", "[window]\nx=0\ny=0\nwidth=800\nmaximized=no\n", std::nullopt},
        TextCase{"a_key_twice", "[window]\nx=0\nx=5\ny=0\nwidth=800\nheight=600\nmaximized=no\n",
                 std::nullopt},
        TextCase{"outside_its_section", "x=0\ny=0\nwidth=800\nheight=600\nmaximized=no\n",
                 std::nullopt},
        TextCase{"no_size", "[window]\nx=0\ny=0\nwidth=0\nheight=600\nmaximized=no\n",
                 std::nullopt},
        TextCase{"too_large", "[window]\nx=0\ny=0\nwidth=16385\nheight=600\nmaximized=no\n",
                 std::nullopt},
        TextCase{"not_a_number", "[window]\nx=12px\ny=0\nwidth=800\nheight=600\nmaximized=no\n",
                 std::nullopt},
        TextCase{"past_64_bits",
                 "[window]\nx=99999999999999999999\ny=0\nwidth=800\nheight=600\nmaximized=no\n",
                 std::nullopt},
        TextCase{"far_off", "[window]\nx=0\ny=2000000\nwidth=800\nheight=600\nmaximized=no\n",
                 std::nullopt},
        TextCase{"neither_yes_nor_no",
                 "[window]\nx=0\ny=0\nwidth=800\nheight=600\nmaximized=maybe\n", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct FitCase {
  const char* name;
  WindowGeometry geometry;
  bool fits;
};

class WindowGeometryFit : public testing::TestWithParam<FitCase> {};

// A laptop at 0, 0 and a second monitor to its left.
const std::vector<Rect> kMonitors{{0, 0, 1920, 1200}, {-1280, 100, 0, 1124}};

TEST_P(WindowGeometryFit, OnAMonitor) {
  EXPECT_EQ(FitsOnAMonitor(GetParam().geometry, kMonitors), GetParam().fits);
}

// Rect holds left, top, right and bottom, and edges may touch: 0 + 1920 passes, while 321 + 1600 =
// 1921 is one pixel too many. The window at -400 ends at 400, covered by the two monitors together
// but held by neither, so it is refused.
INSTANTIATE_TEST_SUITE_P(
    Places, WindowGeometryFit,
    testing::Values(FitCase{"default", WindowGeometry{}, true},
                    FitCase{"whole_monitor", WindowGeometry{0, 0, 1920, 1200, false}, true},
                    FitCase{"a_pixel_past_it", WindowGeometry{321, 0, 1600, 1200, false}, false},
                    FitCase{"second_monitor", WindowGeometry{-1200, 200, 800, 600, true}, true},
                    FitCase{"across_both", WindowGeometry{-400, 200, 800, 600, false}, false},
                    FitCase{"monitor_unplugged", WindowGeometry{2000, 0, 800, 600, false}, false},
                    FitCase{"above_all", WindowGeometry{0, -50, 800, 600, false}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The same default geometry fits in the table above, so the empty list alone must cause the
// refusal.
TEST(WindowGeometryFitNone, NoMonitorHoldsAnything) {
  EXPECT_FALSE(FitsOnAMonitor(WindowGeometry{}, {}));
}

}  // namespace

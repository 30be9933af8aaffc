// Skins whose boxes lie far off the screen, up to the edge of what the
// loader takes. Each is either refused at start with a message naming the
// key, or the real game loop plays it: a piece enters, a hard drop lands
// and clears a row, the next piece enters, and game over comes after a
// tumble as short as on the game's own skin.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "game_session.h"
#include "platform/window/message_box.h"
#include "temp_folder.h"

namespace integration {
namespace {

namespace fs = std::filesystem;

struct HostileBox {
  const char* section;
  const char* key;
  const char* value;
  const char* refusal;  // null: the game plays
};

// The built layout.ini with `key` of `section` set to `value`.
std::string EditedLayout(std::string_view section, std::string_view key, std::string_view value) {
  const std::string layout = paths_test::ReadBytes(fs::path(MORVELAN_RUNTIME_DIR) / "layout.ini");
  std::string out;
  std::string current;
  bool edited = false;
  for (std::size_t at = 0; at < layout.size();) {
    std::size_t end = layout.find('\n', at);
    end = end == std::string::npos ? layout.size() : end + 1;
    std::string line = layout.substr(at, end - at);
    at = end;
    const std::string bare = line.substr(0, line.find_first_of("\r\n"));
    if (bare.starts_with("[")) current = bare.substr(1, bare.find(']') - 1);
    if (current == section && bare.starts_with(std::string(key) + "=")) {
      line = std::string(key) + "=" + std::string(value) + "\r\n";
      edited = true;
    }
    out += line;
  }
  return edited ? out : std::string();
}

class HostileSkin : public GameSession, public ::testing::WithParamInterface<HostileBox> {
 protected:
  void SetUp() override {
    const HostileBox& box = GetParam();
    const std::string layout = EditedLayout(box.section, box.key, box.value);
    ASSERT_FALSE(layout.empty()) << "no " << box.key << " in [" << box.section << "]";
    skin.Write("layout.ini", layout);
    fs::create_directory_symlink(fs::path(MORVELAN_RUNTIME_DIR) / "Skin", skin.Path() / "Skin");
    if (!box.refusal) {
      GameSession::SetUp();
      return;
    }
    ASSERT_EQ(AppModule().Init(), S_OK) << SDL_GetError();
    ASSERT_TRUE(AppModule().AddMessageLoop(&loop));
    frame = std::make_unique<CMainFrame>();
    frame->view.executablePath = &BuiltExecutable;
    frame->view.SetDisplaySeam(seam);
    BeforeWindow();
  }
  void BeforeWindow() override {
    frame->options.sound = false;
    frame->options.skinFolder = paths_test::Wide(skin.Path());
  }

  // The piece in play falls in the well (or enters it).
  bool PieceFalls() {
    return Game().running && Game().falling && Game().currentKind != PieceKind::None;
  }

  paths_test::TempFolder skin;
};

TEST_P(HostileSkin, IsRefusedNamingTheKeyOrPlays) {
  const HostileBox& box = GetParam();
  if (box.refusal) {
    platform::MessageBoxCapture boxes;
    EXPECT_EQ(frame->CreateMainWindow(), nullptr);
    const std::string text = frame->StartFailure().Text();
    EXPECT_NE(text.find(box.refusal), std::string::npos) << text;
    return;
  }

  Tap(SDL_SCANCODE_S);
  ASSERT_TRUE(FramesUntil([&] { return PieceFalls(); }, 100)) << "a piece enters";

  // A block dropped into the gap of row 19 completes it.
  for (int column = 0; column < WellColumns; ++column) {
    if (column != 4 && column != 5) FillCell(column, 19, CellKindOf(PieceKind::Z));
  }
  PlacePiece(PieceKind::Block, 3, 0.0);
  Tap(SDL_SCANCODE_UP);
  ASSERT_TRUE(FramesUntil([&] { return Game().score > 0; }, 100)) << "the hard drop lands";
  EXPECT_EQ(Game().well.cells[19 * WellColumns + 4].kind, CellKindOf(PieceKind::Block));
  EXPECT_EQ(Game().well.cells[19 * WellColumns + 0].kind, 0) << "row 19 was cleared";
  ASSERT_TRUE(FramesUntil([&] { return PieceFalls(); }, 300)) << "the next piece enters";

  // Every reading of the game clock in the tumble moves it on 16 ms. A
  // tumble that runs on past 30 s is let go at once, so that a failure
  // does not take minutes.
  int readings = 0;
  {
    LookAtEveryReading look([&] {
      if (Game().running || View().menuScreen == kGameOverScreen) return;
      clock.AdvanceMilliseconds(++readings < 30000 / 16 ? 16 : 3600 * 1000);
    });
    StuckAboveTheWell();
    ASSERT_TRUE(FramesUntil([&] { return !Game().running; }, 100)) << "game over comes";
  }
  EXPECT_EQ(View().menuScreen, kGameOverScreen);
  // On the game's own skin the last strip leaves the screen after 2 s.
  EXPECT_LT(readings, 3000 / 16) << "the tumble took " << readings * 16 << " ms";
}

// The edges of the accepted range.
constexpr const char* kHigh = "16777216";
constexpr const char* kLow = "-16777216";

INSTANTIATE_TEST_SUITE_P(
    BoxesFarOff, HostileSkin,
    ::testing::Values(
        HostileBox{"board", "x", kLow, nullptr}, HostileBox{"board", "x", kHigh, nullptr},
        HostileBox{"board", "y", kLow, nullptr}, HostileBox{"board", "y", kHigh, nullptr},
        HostileBox{"board", "y", "-100000", nullptr}, HostileBox{"board", "width", kLow, nullptr},
        HostileBox{"board", "width", kHigh, nullptr}, HostileBox{"board", "height", kLow, nullptr},
        HostileBox{"board", "height", kHigh, nullptr}, HostileBox{"preview1", "x", kLow, nullptr},
        HostileBox{"preview1", "y", kHigh, nullptr},
        HostileBox{"preview1", "width", kHigh, nullptr}, HostileBox{"preview2", "y", kLow, nullptr},
        HostileBox{"preview2", "height", kHigh, nullptr},
        HostileBox{"preview3", "x", kHigh, nullptr}, HostileBox{"preview3", "width", kLow, nullptr},
        HostileBox{"store", "x", kLow, nullptr}, HostileBox{"store", "y", kLow, nullptr},
        HostileBox{"store", "width", kHigh, nullptr}, HostileBox{"store", "height", kHigh, nullptr},
        HostileBox{"score", "x", kHigh, nullptr}, HostileBox{"score", "y", kLow, nullptr},
        HostileBox{"score", "width", kHigh, nullptr}, HostileBox{"score", "height", kLow, nullptr},
        HostileBox{"name", "y", kLow, nullptr}, HostileBox{"name", "width", kHigh, nullptr},
        // One past the edge: refused, naming the key.
        HostileBox{"board", "y", "-16777217", "[board] y is out of range"},
        HostileBox{"store", "width", "16777217", "[store] width is out of range"},
        HostileBox{"preview3", "x", "-2147483648", "[preview3] x is out of range"}));

}  // namespace
}  // namespace integration

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/video/blt_flags.h"
#include "view_test_support.h"

namespace {

using view_test::TempSkin;
using view_test::ViewTest;

// The device exists, the layout is loaded by hand.
class LayoutTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    skin_.WriteImages();
    skin_.WriteLayout();
    ASSERT_EQ(view_.InitWindowed(), S_OK);
    view_.ReleaseSurfaces();
    view_.device = platform::VideoDevice::Create(platform::PixelFormat::Xrgb8888, 800, 600);
    ASSERT_NE(view_.device, nullptr);
  }

  HRESULT Load() { return view_.LoadLayout(skin_.LayoutPath()); }

  bool HasGreenKey(const DDOffScreenSurface* image) {
    platform::ColorKey key{1, 1};
    return image && Succeeded(image->Interface()->GetColorKey(platform::DDCKEY_SRCBLT, &key)) &&
           key.low == view_test::kGreen;
  }
};

TEST_F(LayoutTest, ReadsEveryImageAndBoxAndDerivesTheEntry) {
  ASSERT_EQ(Load(), S_OK);
  for (const DDOffScreenSurface* image :
       {view_.titleImage.get(), view_.optionScreenImage.get(), view_.backgroundImage.get()}) {
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(HasGreenKey(image));
  }
  for (const DDOffScreenSurface* image :
       {view_.pauseImage.get(), view_.gameOverImage.get(), view_.startImage.get(),
        view_.optionsImage.get(), view_.exitImage.get()}) {
    EXPECT_TRUE(HasGreenKey(image));
  }
  EXPECT_EQ(view_.blockImages[0], nullptr);
  for (int kind = 1; kind <= 7; ++kind) {
    ASSERT_NE(view_.blockImages[kind], nullptr);
    EXPECT_EQ(view_test::PixelAt(view_.blockImages[kind].get(), 0, 0),
              view_test::BlockColour(kind));
  }
  EXPECT_EQ(view_.boardRect, (platform::Rect{300, 60, 540, 460}));
  EXPECT_EQ(view_.nameRect, (platform::Rect{40, 40, 240, 80}));
  EXPECT_EQ(view_.previewRects[0], (platform::Rect{560, 100, 660, 200}));
  EXPECT_EQ(view_.previewRects[1], (platform::Rect{560, 220, 660, 320}));
  EXPECT_EQ(view_.previewRects[2], (platform::Rect{560, 340, 660, 440}));
  EXPECT_EQ(view_.scoreRect, (platform::Rect{560, 480, 760, 520}));
  EXPECT_EQ(view_.storeRect, (platform::Rect{140, 100, 240, 200}));
  EXPECT_EQ(view_.entryRect, (platform::Rect{360, 0, 440, 80}));
}

struct BoardCase {
  const char* x;
  const char* y;
  const char* width;
  platform::Rect entry;
};

TEST_F(LayoutTest, EntryRectangleFollowsTheBoardCentreOnly) {
  for (const BoardCase& c : {BoardCase{"300", "60", "200", {340, 0, 420, 80}},
                             BoardCase{"300", "250", "200", {340, 0, 420, 80}},
                             BoardCase{"0", "0", "201", {40, 0, 120, 80}},
                             BoardCase{"10", "0", "0", {-50, 0, 30, 80}}}) {
    skin_.Set("board", "x", c.x);
    skin_.Set("board", "y", c.y);
    skin_.Set("board", "width", c.width);
    skin_.WriteLayout();
    ASSERT_EQ(Load(), S_OK) << c.width;
    EXPECT_EQ(view_.entryRect, c.entry) << c.x << " " << c.y << " " << c.width;
  }
}

TEST_F(LayoutTest, DotDotResolvesAgainstTheExecutableFolder) {
  view_test::WriteBmp(skin_.Root() / "skins" / "a.bmp", 20, 20, [](int, int) { return 0x123456; });
  skin_.Set("images", "z", "..\\skins\\a.bmp");
  skin_.WriteLayout();
  ASSERT_EQ(Load(), S_OK);
  EXPECT_EQ(view_test::PixelAt(view_.blockImages[6].get(), 0, 0), 0x123456u);
}

struct BrokenLayout {
  const char* what;
  std::function<void(TempSkin&)> edit;
};

TEST_F(LayoutTest, AnyMissingOrBadEntryFailsTheLoad) {
  const BrokenLayout cases[] = {
      {"missing image key", [](TempSkin& s) { s.Set("images", "exit", "", true); }},
      {"empty image value", [](TempSkin& s) { s.Set("images", "t", ""); }},
      {"drive letter", [](TempSkin& s) { s.Set("images", "s", "C:\\skin\\s.bmp"); }},
      {"missing file", [](TempSkin& s) { s.Set("images", "title", "skin\\nothing.bmp"); }},
      {"not a bitmap", [](TempSkin& s) { s.Set("images", "title", "layout.ini"); }},
      {"width -1", [](TempSkin& s) { s.Set("score", "width", "-1"); }},
      {"missing height", [](TempSkin& s) { s.Set("store", "height", "", true); }},
      {"no name section", [](TempSkin& s) { s.RemoveSection("name"); }},
      {"overlong path",
       [](TempSkin& s) { s.Set("images", "line", "skin\\" + std::string(300, 'a') + ".bmp"); }},
  };
  for (const BrokenLayout& c : cases) {
    skin_.sections = TempSkin::DefaultSections();
    c.edit(skin_);
    skin_.WriteLayout();
    EXPECT_EQ(Load(), E_FAIL) << c.what;
  }
}

TEST_F(LayoutTest, ZeroWidthIsAcceptedAsAnyOtherNumber) {
  skin_.Set("name", "width", "0");
  skin_.WriteLayout();
  ASSERT_EQ(Load(), S_OK);
  EXPECT_EQ(view_.nameRect, (platform::Rect{40, 40, 40, 80}));
}

// Box values near the 32-bit limits. What cannot be drawn does not load,
// naming the key; what loads is played for a few frames with every box
// drawn. The test build halts at the first overflow UBSan sees.
TEST_F(ViewTest, ExtremeBoxValuesLoadOrFailButNeverOverflow) {
  skin_.WriteImages();
  const std::pair<const char*, bool> values[] = {
      {"2147483647", false}, {"-2147483648", false}, {"16777217", false},
      {"16777216", true},    {"-16777216", true},
  };
  view_.gameState = &state_;
  for (const char* section : {"board", "score", "store"}) {
    for (const char* key : {"x", "y", "width", "height"}) {
      for (const auto& [value, loads] : values) {
        SCOPED_TRACE(std::string(section) + " " + key + "=" + value);
        skin_.sections = TempSkin::DefaultSections();
        skin_.Set(section, key, value);
        skin_.WriteLayout();
        if (!loads) {
          EXPECT_EQ(view_.InitWindowed(), E_FAIL);
          EXPECT_EQ(view_.loadFailure,
                    std::string("layout.ini: [") + section + "] " + key + " is out of range");
          continue;
        }
        ASSERT_EQ(view_.InitWindowed(), S_OK) << view_.loadFailure;
        view_.StartNewGame();
        state_.score = 123456;
        state_.storeKind = PieceKind::T;
        for (int frame = 0; frame < 3; ++frame) {
          clock_.now += 400;
          view_.UpdateFrame();
        }
      }
    }
  }
}

// A bitmap of `side` x `side` at 24 bits, its rows a hole in the file: a
// few kilobytes on the disk, whatever the header claims.
void WriteSparseBmp(const std::filesystem::path& path, std::uint32_t side) {
  const std::uint32_t pixelBytes = (side * 3 + 3) / 4 * 4 * side;
  std::uint8_t header[54] = {'B', 'M'};
  const auto put = [&](std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) header[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  put(2, 54 + pixelBytes, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, side, 4);
  put(22, side, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(header), 54);
  std::filesystem::resize_file(path, 54 + std::uintmax_t{pixelBytes});
}

bool NoImageLoaded(const CMorvelanView& view) {
  for (const DDOffScreenSurface* image :
       {view.titleImage.get(), view.pauseImage.get(), view.optionScreenImage.get(),
        view.gameOverImage.get(), view.backgroundImage.get(), view.startImage.get(),
        view.optionsImage.get(), view.exitImage.get()}) {
    if (image) return false;
  }
  for (const auto& block : view.blockImages) {
    if (block) return false;
  }
  return true;
}

// Fifteen sparse files of 8192 x 8192 would take 3840 MB once decoded;
// the skin as a whole is weighed from the headers and refused before the
// first is decoded.
TEST_F(LayoutTest, ASkinBeyondItsMemoryIsRefusedBeforeAnyImageIsDecoded) {
  for (const char* key : view_test::kScreenKeys) {
    WriteSparseBmp(skin_.Bin() / "skin" / (std::string(key) + ".bmp"), 8192);
  }
  for (const char* key : view_test::kBlockKeys) {
    WriteSparseBmp(skin_.Bin() / "skin" / (std::string(key) + ".bmp"), 8192);
  }
  ASSERT_EQ(Load(), E_FAIL);
  EXPECT_EQ(view_.loadFailure,
            "layout.ini: its images would take 3840 MB decoded (skin/title.bmp alone 256 MB), "
            "over the 256 MB a skin may take; skin_megabytes in settings.ini raises it");
  EXPECT_TRUE(NoImageLoaded(view_));
}

// The test skin takes 9,673,200 bytes: five screens of 800 x 600, three
// menu items of 100 x 40 and seven blocks of 30 x 30, 4 bytes a pixel.
TEST_F(LayoutTest, TheBudgetCountsEveryImageOfTheSkin) {
  constexpr std::uint64_t kSkinBytes = 4 * (5 * 800 * 600 + 3 * 100 * 40 + 7 * 30 * 30);
  view_.skinMemoryBytes = kSkinBytes;
  EXPECT_EQ(Load(), S_OK) << view_.loadFailure;
  view_.ReleaseSurfaces();
  view_.device = platform::VideoDevice::Create(platform::PixelFormat::Xrgb8888, 800, 600);
  view_.skinMemoryBytes = kSkinBytes - 1;
  EXPECT_EQ(Load(), E_FAIL);
  EXPECT_EQ(view_.loadFailure.rfind("layout.ini: its images would take 10 MB decoded", 0), 0u)
      << view_.loadFailure;
  EXPECT_TRUE(NoImageLoaded(view_));
}

// What layout.ini names reaches the terminal and the box as text only.
TEST_F(LayoutTest, AFailureShowsThePathsControlCharactersEscaped) {
  skin_.Set("images", "t", "skin\\t\x1B]0;owned\x07.bmp");
  skin_.WriteLayout();
  ASSERT_EQ(Load(), E_FAIL);
  EXPECT_EQ(view_.loadFailure, "skin/t\\x1B]0;owned\\x07.bmp: missing");
}

TEST_F(LayoutTest, ALayoutThatIsALoopOfLinksSaysSo) {
  const std::filesystem::path layout = skin_.Bin() / "layout.ini";
  std::filesystem::remove(layout);
  std::filesystem::create_symlink("layout.ini", layout);
  ASSERT_EQ(Load(), E_FAIL);
  EXPECT_EQ(view_.loadFailure, "layout.ini: a loop of symbolic links");
}

TEST_F(LayoutTest, ImagesBeforeAFailureStayAndNoBoxIsRead) {
  skin_.Set("images", "background", "skin\\missing.bmp");
  skin_.WriteLayout();
  view_.boardRect = {};
  ASSERT_EQ(Load(), E_FAIL);
  EXPECT_NE(view_.titleImage, nullptr);
  EXPECT_NE(view_.pauseImage, nullptr);
  EXPECT_NE(view_.optionScreenImage, nullptr);
  EXPECT_NE(view_.gameOverImage, nullptr);
  EXPECT_EQ(view_.backgroundImage, nullptr);
  EXPECT_EQ(view_.startImage, nullptr);
  EXPECT_EQ(view_.boardRect, platform::Rect{});
}

TEST_F(LayoutTest, FailsWithoutAnExecutablePath) {
  view_.executablePath = [] { return std::optional<std::wstring>(); };
  EXPECT_EQ(Load(), E_FAIL);
  EXPECT_EQ(view_.titleImage, nullptr);
}

// Skins from before the best-scores picture lack the key and load as ever;
// one that names it must name a bitmap, as for every other image.
TEST_F(LayoutTest, TheBestScoresPictureIsOptionalButNeverBroken) {
  ASSERT_EQ(Load(), S_OK) << view_.loadFailure;
  EXPECT_EQ(view_.bestScoresImage, nullptr) << "none: the game draws its own";

  view_test::WriteBmp(skin_.Bin() / "skin" / "scores.bmp", 800, 600,
                      [](int x, int) { return x < 24 ? view_test::kGreen : 0x203040u; });
  skin_.Set("images", "bestscores", "skin\\scores.bmp");
  skin_.WriteLayout();
  view_.ReleaseSurfaces();
  view_.device = platform::VideoDevice::Create(platform::PixelFormat::Xrgb8888, 800, 600);
  ASSERT_EQ(Load(), S_OK) << view_.loadFailure;
  EXPECT_TRUE(HasGreenKey(view_.bestScoresImage.get())) << "what lies behind shows";

  const std::pair<const char*, const char*> broken[] = {
      {"skin\\nothing.bmp", "skin/nothing.bmp: missing"},
      {"layout.ini", "layout.ini: not a bitmap"},
  };
  for (const auto& [value, why] : broken) {
    skin_.Set("images", "bestscores", value);
    skin_.WriteLayout();
    EXPECT_EQ(Load(), E_FAIL) << value;
    EXPECT_EQ(view_.loadFailure.rfind(why, 0), 0u) << view_.loadFailure;
  }
}

TEST_F(LayoutTest, ReadsTheSkinTheBuildGenerates) {
  const std::wstring exe = (std::filesystem::path(MORVELAN_BUILT_SKIN) / "morvelan").wstring();
  view_.executablePath = [exe] { return std::optional<std::wstring>(exe); };
  ASSERT_EQ(view_.LoadLayout((std::filesystem::path(MORVELAN_BUILT_SKIN) / "layout.ini").wstring()),
            S_OK);
  EXPECT_NE(view_.backgroundImage, nullptr);
  EXPECT_NE(view_.bestScoresImage, nullptr) << "the default skin has its own";
  // Boxes must hold a piece picture for it to appear.
  for (const platform::Rect& box :
       {view_.previewRects[0], view_.previewRects[1], view_.previewRects[2], view_.storeRect}) {
    EXPECT_GE(box.Width(), 80);
    EXPECT_GE(box.Height(), 80);
  }
  EXPECT_EQ(view_.boardRect.Width(), 200);
  EXPECT_EQ(view_.boardRect.Height(), 400);
}

}  // namespace

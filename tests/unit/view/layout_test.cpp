/*
 * Checks how the view turns a layout.ini and the bitmaps it names into loaded images, box
 * rectangles and, on refusal, a message in loadFailure. Tests change the skin's sections in
 * memory, write them out, load, and then look at the view's own fields. LayoutTest prepares a
 * device first and calls LoadLayout directly, while ExtremeBoxValue goes through InitWindowed so
 * that boxes which load can also be drawn. The memory tests set the decoded size of the images
 * against skinMemoryBytes. The last test reads the skin made by the build instead of the temporary
 * one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/video/blt_flags.h"
#include "support/view_fixture.h"

namespace {

using test_support::TempSkin;
using test_support::ViewTest;

// The device exists, the layout is loaded by hand.
class LayoutTest : public ViewTest {
 protected:
  // InitWindowed has to succeed on the default skin first. The surfaces are then released and a
  // new device made, so that a test's first Load starts without images. Tests that need that clean
  // start a second time repeat the release and the new device themselves.
  void SetUp() override {
    ViewTest::SetUp();
    skin.WriteImages();
    skin.WriteLayout();
    ASSERT_EQ(view.InitWindowed(), S_OK);
    view.ReleaseSurfaces();
    view.device = platform::VideoDevice::Create(platform::PixelFormat::Xrgb8888, 800, 600);
    ASSERT_NE(view.device, nullptr);
  }

  HRESULT Load() { return view.LoadLayout(skin.LayoutPath()); }

  // A null image and a failed GetColorKey both count as having no key, which is why callers
  // expecting false check for null first. Only the low end of the key is compared.
  bool HasGreenKey(const DDOffScreenSurface* image) {
    platform::ColorKey key{1, 1};
    return image && Succeeded(image->Interface()->GetColorKey(platform::DDCKEY_SRCBLT, &key)) &&
           key.low == test_support::kGreen;
  }
};

TEST_F(LayoutTest, ReadsEveryImageAndBoxAndDerivesTheEntry) {
  ASSERT_EQ(Load(), S_OK);
  for (const DDOffScreenSurface* image :
       {view.titleImage.get(), view.optionScreenImage.get(), view.backgroundImage.get()}) {
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(HasGreenKey(image));
  }
  for (const DDOffScreenSurface* image :
       {view.pauseImage.get(), view.gameOverImage.get(), view.startImage.get(),
        view.optionsImage.get(), view.exitImage.get()}) {
    EXPECT_TRUE(HasGreenKey(image));
  }
  // Slot 0 belongs to no piece kind and stays null; the pictures sit at 1 to 7, so the kind is the
  // index.
  EXPECT_EQ(view.blockImages[0], nullptr);
  for (int kind = 1; kind <= 7; ++kind) {
    ASSERT_NE(view.blockImages[kind], nullptr);
    EXPECT_EQ(test_support::PixelAt(view.blockImages[kind].get(), 0, 0),
              test_support::BlockColour(kind));
  }
  EXPECT_EQ(view.boardRect, (Rect{300, 60, 540, 460}));
  EXPECT_EQ(view.nameRect, (Rect{40, 40, 240, 80}));
  EXPECT_EQ(view.previewRects[0], (Rect{560, 100, 660, 200}));
  EXPECT_EQ(view.previewRects[1], (Rect{560, 220, 660, 320}));
  EXPECT_EQ(view.previewRects[2], (Rect{560, 340, 660, 440}));
  EXPECT_EQ(view.scoreRect, (Rect{560, 480, 760, 520}));
  EXPECT_EQ(view.storeRect, (Rect{140, 100, 240, 200}));
  // Derived, not read from the file: the board's centre is 300 + 240 / 2 = 420, the left edge lies
  // 60 before it at 360, and the box is 80 x 80 at the top of the screen.
  EXPECT_EQ(view.entryRect, (Rect{360, 0, 440, 80}));
}

struct BoardCase {
  const char* x;
  const char* y;
  const char* width;
  Rect entry;
};

TEST_F(LayoutTest, EntryRectangleFollowsTheBoardCentreOnly) {
  // The left edge is x + width / 2 - 60 in whole numbers. Width 201 halves to 100 and gives 40;
  // width 0 at x 10 gives -50, so a negative edge is kept and not clamped. The first two cases
  // differ only in y and expect the same rectangle.
  for (const BoardCase& c : {BoardCase{"300", "60", "200", {340, 0, 420, 80}},
                             BoardCase{"300", "250", "200", {340, 0, 420, 80}},
                             BoardCase{"0", "0", "201", {40, 0, 120, 80}},
                             BoardCase{"10", "0", "0", {-50, 0, 30, 80}}}) {
    skin.Set("board", "x", c.x);
    skin.Set("board", "y", c.y);
    skin.Set("board", "width", c.width);
    skin.WriteLayout();
    ASSERT_EQ(Load(), S_OK) << c.width;
    EXPECT_EQ(view.entryRect, c.entry) << c.x << " " << c.y << " " << c.width;
  }
}

TEST_F(LayoutTest, DotDotResolvesAgainstTheExecutableFolder) {
  test_support::WriteBmp(skin.Root() / "skins" / "a.bmp", 20, 20,
                         [](int, int) { return 0x123456; });
  // One step up from the executable's folder must reach the root, where the bitmap was just
  // written under skins. The colour 0x123456 shows that this file, and not the default block,
  // ended up in slot 6.
  skin.Set("images", "z", "..\\skins\\a.bmp");
  skin.WriteLayout();
  ASSERT_EQ(Load(), S_OK);
  EXPECT_EQ(test_support::PixelAt(view.blockImages[6].get(), 0, 0), 0x123456u);
}

struct BrokenLayout {
  const char* what;
  std::function<void(TempSkin&)> edit;
};

TEST_F(LayoutTest, AnyMissingOrBadEntryFailsTheLoad) {
  // Passing true as the fourth argument of Set makes the key missing, as opposed to present but
  // empty. The "not a bitmap" case names layout.ini itself, a file that exists, so it cannot fail
  // merely for being absent. Width -1 fails here although ExtremeBoxes expects -16777216 to load
  // for the same key, so a negative size is not refused as such.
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
    // Each case starts from the default sections again; otherwise the breakage of an earlier case
    // would make the later ones fail whatever their own edit did.
    skin.sections = TempSkin::DefaultSections();
    c.edit(skin);
    skin.WriteLayout();
    EXPECT_EQ(Load(), E_FAIL) << c.what;
  }
}

TEST_F(LayoutTest, ZeroWidthIsAcceptedAsAnyOtherNumber) {
  skin.Set("name", "width", "0");
  skin.WriteLayout();
  ASSERT_EQ(Load(), S_OK);
  EXPECT_EQ(view.nameRect, (Rect{40, 40, 40, 80}));
}

// Box values near the 32-bit limits. What cannot be drawn does not load,
// naming the key; what loads is played for a few frames with every box
// drawn. The test build halts at the first overflow UBSan sees.
struct ExtremeBox {
  const char* section;
  const char* key;
  const char* value;
  bool loads;
};

// Built on ViewTest and not LayoutTest, because the extreme value must already be in the file when
// InitWindowed runs for the first time.
class ExtremeBoxValue : public ViewTest, public testing::WithParamInterface<ExtremeBox> {};

TEST_P(ExtremeBoxValue, LoadsOrFailsButNeverOverflows) {
  const ExtremeBox& c = GetParam();
  skin.WriteImages();
  view.gameState = &game;
  skin.Set(c.section, c.key, c.value);
  skin.WriteLayout();
  if (!c.loads) {
    EXPECT_EQ(view.InitWindowed(), E_FAIL);
    EXPECT_EQ(view.loadFailure,
              std::string("layout.ini: [") + c.section + "] " + c.key + " is out of range");
    return;
  }
  ASSERT_EQ(view.InitWindowed(), S_OK) << view.loadFailure;
  view.StartNewGame();
  // Gives the score and store boxes something to draw, so that their extreme coordinates pass
  // through the drawing arithmetic too.
  game.score = 123456;
  game.storeKind = PieceKind::T;
  for (int frame = 0; frame < 3; ++frame) {
    clock.AdvanceMilliseconds(400);
    view.UpdateFrame();
  }
}

std::vector<ExtremeBox> ExtremeBoxes() {
  // The accepted range ends at 16777216, which is 2^24, and one more is refused. Five values for
  // four keys in three sections make 60 cases.
  const std::pair<const char*, bool> values[] = {
      {"2147483647", false}, {"-2147483648", false}, {"16777217", false},
      {"16777216", true},    {"-16777216", true},
  };
  std::vector<ExtremeBox> cases;
  for (const char* section : {"board", "score", "store"}) {
    for (const char* key : {"x", "y", "width", "height"}) {
      for (const auto& [value, loads] : values) cases.push_back({section, key, value, loads});
    }
  }
  return cases;
}

// One test a row, so that CTest runs them side by side.
INSTANTIATE_TEST_SUITE_P(Layout, ExtremeBoxValue, testing::ValuesIn(ExtremeBoxes()),
                         [](const testing::TestParamInfo<ExtremeBox>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the sign is spelled out, as in board_x_minus16777216. Names
                           // must also differ from one another, hence section, key and value
                           // together.
                           std::string value = info.param.value;
                           if (value[0] == '-') value = "minus" + value.substr(1);
                           return std::string(info.param.section) + "_" + info.param.key + "_" +
                                  value;
                         });

// A bitmap of `side` x `side` at 24 bits, its rows a hole in the file: a
// few kilobytes on the disk, whatever the header claims.
void WriteSparseBmp(const std::filesystem::path& path, std::uint32_t side) {
  // BMP rows are padded to a multiple of 4 bytes. A side of 8192 gives 24576 bytes a row, already
  // a multiple, and 201326592 in total. The sum is 32-bit, as is the size field in the header, so
  // a much larger side would wrap.
  const std::uint32_t pixelBytes = (side * 3 + 3) / 4 * 4 * side;
  std::uint8_t header[54] = {'B', 'M'};
  const auto put = [&](std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) header[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  // Fields are little-endian at their fixed BMP offsets: file size, start of the pixels, info
  // header size, width, height, planes and bits per pixel. Those left at zero include the
  // compression field, which means uncompressed.
  put(2, 54 + pixelBytes, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, side, 4);
  put(22, side, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(header), 54);
  // The temporary stream above is closed at the end of its statement, so the 54 header bytes are
  // on file before the size grows.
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
  // The files replace the default bitmaps, so layout.ini stays as it is. Decoded at 4 bytes a
  // pixel, each takes 8192 x 8192 x 4 bytes = 256 MB, which is just the limit; it is the sum of
  // fifteen that is refused.
  for (const char* key : test_support::kScreenKeys) {
    WriteSparseBmp(skin.Bin() / "skin" / (std::string(key) + ".bmp"), 8192);
  }
  for (const char* key : test_support::kBlockKeys) {
    WriteSparseBmp(skin.Bin() / "skin" / (std::string(key) + ".bmp"), 8192);
  }
  ASSERT_EQ(Load(), E_FAIL);
  EXPECT_EQ(view.loadFailure,
            "layout.ini: its images would take 3840 MB decoded (skin/title.bmp alone 256 MB), "
            "over the 256 MB a skin may take; skin_megabytes in settings.ini raises it");
  EXPECT_TRUE(NoImageLoaded(view));
}

// The test skin takes 9,673,200 bytes: five screens of 800 x 600, three
// menu items of 100 x 40 and seven blocks of 30 x 30, 4 bytes a pixel.
TEST_F(LayoutTest, TheBudgetCountsEveryImageOfTheSkin) {
  constexpr std::uint64_t kSkinBytes = 4 * (5 * 800 * 600 + 3 * 100 * 40 + 7 * 30 * 30);
  view.skinMemoryBytes = kSkinBytes;
  EXPECT_EQ(Load(), S_OK) << view.loadFailure;
  view.ReleaseSurfaces();
  view.device = platform::VideoDevice::Create(platform::PixelFormat::Xrgb8888, 800, 600);
  // The limit is inclusive: the exact size loaded above, and one byte less is refused. The message
  // rounds up, since 9,673,200 bytes are about 9.2 MB and it says 10.
  view.skinMemoryBytes = kSkinBytes - 1;
  EXPECT_EQ(Load(), E_FAIL);
  EXPECT_EQ(view.loadFailure.rfind("layout.ini: its images would take 10 MB decoded", 0), 0u)
      << view.loadFailure;
  EXPECT_TRUE(NoImageLoaded(view));
}

// What layout.ini names reaches the terminal and the box as text only.
TEST_F(LayoutTest, AFailureShowsThePathsControlCharactersEscaped) {
  // Printed raw, ESC ]0; starts a window title in many terminals and BEL ends it. The message must
  // hold each control byte as four visible characters, such as \x1B, while the printable ones
  // stay.
  skin.Set("images", "t", "skin\\t\x1B]0;owned\x07.bmp");
  skin.WriteLayout();
  ASSERT_EQ(Load(), E_FAIL);
  EXPECT_EQ(view.loadFailure, "skin/t\\x1B]0;owned\\x07.bmp: missing");
}

TEST_F(LayoutTest, ALayoutThatIsALoopOfLinksSaysSo) {
  const std::filesystem::path layout = skin.Bin() / "layout.ini";
  std::filesystem::remove(layout);
  // The target is relative to the link's own folder, so the link points at itself. The real file
  // had to go first, as create_symlink fails on an existing name.
  std::filesystem::create_symlink("layout.ini", layout);
  ASSERT_EQ(Load(), E_FAIL);
  EXPECT_EQ(view.loadFailure, "layout.ini: a loop of symbolic links");
}

TEST_F(LayoutTest, ImagesBeforeAFailureStayAndNoBoxIsRead) {
  skin.Set("images", "background", "skin\\missing.bmp");
  skin.WriteLayout();
  // InitWindowed in SetUp had already filled this box, so it is cleared to show that the failed
  // load did not write it. Images load in a fixed order, and those made before the missing
  // background are kept, not rolled back.
  view.boardRect = {};
  ASSERT_EQ(Load(), E_FAIL);
  EXPECT_NE(view.titleImage, nullptr);
  EXPECT_NE(view.pauseImage, nullptr);
  EXPECT_NE(view.optionScreenImage, nullptr);
  EXPECT_NE(view.gameOverImage, nullptr);
  EXPECT_EQ(view.backgroundImage, nullptr);
  EXPECT_EQ(view.startImage, nullptr);
  EXPECT_EQ(view.boardRect, Rect{});
}

TEST_F(LayoutTest, FailsWithoutAnExecutablePath) {
  view.executablePath = [] { return std::optional<std::wstring>(); };
  EXPECT_EQ(Load(), E_FAIL);
  EXPECT_EQ(view.titleImage, nullptr);
}

// Skins from before the best-scores picture lack the key and load as ever;
// one that names it must name a bitmap, as for every other image.
TEST_F(LayoutTest, TheBestScoresPictureIsOptionalButNeverBroken) {
  ASSERT_EQ(Load(), S_OK) << view.loadFailure;
  EXPECT_EQ(view.bestScoresImage, nullptr) << "none: the game draws its own";

  test_support::WriteBmp(skin.Bin() / "skin" / "scores.bmp", 800, 600,
                         [](int x, int) { return x < 24 ? test_support::kGreen : 0x203040u; });
  skin.Set("images", "bestscores", "skin\\scores.bmp");
  skin.WriteLayout();
  // Starts again without images, so that the checks below see what this load made and not what the
  // first one left.
  view.ReleaseSurfaces();
  view.device = platform::VideoDevice::Create(platform::PixelFormat::Xrgb8888, 800, 600);
  ASSERT_EQ(Load(), S_OK) << view.loadFailure;
  EXPECT_EQ(view.bestScoresImage, nullptr) << "checked now, made when its screen shows";

  const std::pair<const char*, const char*> broken[] = {
      {"skin\\nothing.bmp", "skin/nothing.bmp: missing"},
      {"layout.ini", "layout.ini: not a bitmap"},
  };
  // The key may be absent, but once present its file is checked during the load, even though the
  // picture is made later. Only the start of the message is compared.
  for (const auto& [value, why] : broken) {
    skin.Set("images", "bestscores", value);
    skin.WriteLayout();
    EXPECT_EQ(Load(), E_FAIL) << value;
    EXPECT_EQ(view.loadFailure.rfind(why, 0), 0u) << view.loadFailure;
  }
}

TEST_F(LayoutTest, ReadsTheSkinTheBuildGenerates) {
  // Image paths resolve against the executable's folder, so a path inside the built skin's folder
  // makes that folder the base.
  const std::wstring exe = (std::filesystem::path(MORVELAN_BUILT_SKIN) / "morvelan").wstring();
  view.executablePath = [exe] { return std::optional<std::wstring>(exe); };
  ASSERT_EQ(view.LoadLayout((std::filesystem::path(MORVELAN_BUILT_SKIN) / "layout.ini").wstring()),
            S_OK);
  EXPECT_NE(view.backgroundImage, nullptr);
  // Boxes must hold a piece picture for it to appear.
  for (const Rect& box :
       {view.previewRects[0], view.previewRects[1], view.previewRects[2], view.storeRect}) {
    // 80 pixels hold the longest piece, four cells of 20 pixels, in either direction.
    EXPECT_GE(box.Width(), 80);
    EXPECT_GE(box.Height(), 80);
  }
  // Ten columns and twenty rows of 20-pixel cells fill this board exactly.
  EXPECT_EQ(view.boardRect.Width(), 200);
  EXPECT_EQ(view.boardRect.Height(), 400);
}

}  // namespace

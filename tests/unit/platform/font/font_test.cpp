// The rasteriser: face lookup with fallback, cell metrics, ABC widths and
// single characters on surface memory.
#include "platform/font/font.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <string>

#include "../../gfx/gfx_test_support.h"
#include "platform/video/video_device.h"

namespace {

using gfx_test::PixelAt;

TEST(FontTest, MissingFaceFallsBackToABoldSansOfTheCellHeight) {
  auto font = platform::Font::Open("Breman", 700, 32);
  ASSERT_TRUE(font);
  EXPECT_TRUE(font->IsBold()) << font->FamilyName();
  EXPECT_EQ(font->Height(), 32);
  EXPECT_GT(font->Ascent(), 16);
  EXPECT_LT(font->Ascent(), 32);

  auto emSized = platform::Font::Open("Breman", 700, -32);
  ASSERT_TRUE(emSized);
  EXPECT_GT(emSized->Height(), 32);  // the cell is taller than the em
  EXPECT_FALSE(platform::Font::Open("Breman", 700, 0));
}

TEST(FontTest, AbcWidthsAddUpToTheAdvance) {
  auto font = platform::Font::Open("Breman", 700, 32);
  ASSERT_TRUE(font);
  platform::AbcWidths h, space, j;
  ASSERT_TRUE(font->GetAbcWidths(U'H', &h));
  ASSERT_TRUE(font->GetAbcWidths(U' ', &space));
  ASSERT_TRUE(font->GetAbcWidths(U'J', &j));
  EXPECT_GT(h.b, 0);
  EXPECT_GT(h.a + h.b + h.c, h.b);
  EXPECT_EQ(space.b, 0);  // no ink
  EXPECT_GT(space.a + space.b + space.c, 0);
  EXPECT_LT(j.a, 0);  // the hook reaches left of the pen
}

TEST(FontTest, DrawCharInksOnlyItsBoxAndLeavesTheRest) {
  auto font = platform::Font::Open("Breman", 700, 32);
  ASSERT_TRUE(font);
  auto device = platform::VideoDevice::Create(platform::PixelFormat::Xrgb8888);
  std::shared_ptr<platform::Surface> s;
  ASSERT_EQ(device->CreateOffScreenSurface(40, 40, &s), S_OK);
  ASSERT_EQ(s->Fill(nullptr, 0x0000FF), S_OK);
  platform::AbcWidths abc;
  ASSERT_TRUE(font->GetAbcWidths(U'H', &abc));

  platform::SurfaceDesc d;
  ASSERT_EQ(s->Lock(&d), S_OK);
  ASSERT_EQ(font->DrawChar(s->Raw(), 5, 3, U'H', 0x31046A), S_OK);
  ASSERT_EQ(s->Unlock(), S_OK);

  int full = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const std::uint32_t v = PixelAt(*s, x, y);
      const bool inBox = x >= 5 + abc.a && x < 5 + abc.a + abc.b && y >= 3 && y < 3 + 32;
      if (!inBox) {
        EXPECT_EQ(v, 0x0000FFu) << x << "," << y;
      }
      if (v == 0x31046A) ++full;
    }
  EXPECT_GT(full, 40);  // the stems are solid text colour

  // Clipped at the edges rather than written outside.
  ASSERT_EQ(s->Lock(&d), S_OK);
  EXPECT_EQ(font->DrawChar(s->Raw(), -10, 30, U'W', 0xFFFFFF), S_OK);
  EXPECT_EQ(font->DrawChar(s->Raw(), 35, -20, U'W', 0xFFFFFF), S_OK);
  ASSERT_EQ(s->Unlock(), S_OK);
  EXPECT_EQ(font->DrawChar(nullptr, 0, 0, U'W', 0), E_POINTER);
}

// While it lives, fontconfig knows one font file only, with none of the
// system's rules: a system whose one family has no bold face.
class OnlyFontFile {
 public:
  explicit OnlyFontFile(const std::string& file) {
    FcInit();
    previous_ = FcConfigReference(nullptr);
    FcConfig* config = FcConfigCreate();
    ok_ = FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str())) &&
          FcConfigSetCurrent(config);
    FcConfigDestroy(config);  // the current configuration keeps its own reference
  }
  ~OnlyFontFile() {
    FcConfigSetCurrent(previous_);
    FcConfigDestroy(previous_);
  }
  OnlyFontFile(const OnlyFontFile&) = delete;
  OnlyFontFile& operator=(const OnlyFontFile&) = delete;
  bool Ok() const { return ok_; }

 private:
  FcConfig* previous_ = nullptr;
  bool ok_ = false;
};

// The file of the system's regular DejaVu Sans (fonts-dejavu-core).
std::string RegularSansFile() {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:style=Book"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  FcChar8* path = nullptr;
  int weight = 0;
  if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
      FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch &&
      weight == FC_WEIGHT_REGULAR) {
    file = reinterpret_cast<const char*>(path);
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
}

// Pixels of full text colour in `ch` drawn at the pen (2, 0).
int InkOf(const platform::Font& font, char32_t ch) {
  auto device = platform::VideoDevice::Create(platform::PixelFormat::Xrgb8888);
  std::shared_ptr<platform::Surface> s;
  if (Failed(device->CreateOffScreenSurface(60, 40, &s)) || Failed(s->Fill(nullptr, 0))) return -1;
  platform::SurfaceDesc d;
  if (Failed(s->Lock(&d))) return -1;
  font.DrawChar(s->Raw(), 2, 0, ch, 0xFFFFFF);
  s->Unlock();
  int ink = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) ink += PixelAt(*s, x, y) == 0xFFFFFFu;
  return ink;
}

// The score font asks for bold; where the face it gets has no bold (as
// when the one fallback family offers only its regular face), the glyphs
// are emboldened, wider by as much as their widths say.
TEST(FontTest, ABoldRequestMetWithARegularFaceIsEmboldened) {
  const std::string regular = RegularSansFile();
  if (regular.empty()) GTEST_SKIP() << "no regular DejaVu Sans installed";
  OnlyFontFile only(regular);
  ASSERT_TRUE(only.Ok());

  auto bold = platform::Font::Open("Breman", 700, 32);
  auto plain = platform::Font::Open("Breman", 400, 32);
  ASSERT_TRUE(bold && plain);
  EXPECT_EQ(bold->FamilyName(), "DejaVu Sans");
  EXPECT_TRUE(bold->IsBold());
  EXPECT_FALSE(plain->IsBold());
  EXPECT_EQ(bold->Height(), plain->Height());

  platform::AbcWidths heavy, light;
  ASSERT_TRUE(bold->GetAbcWidths(U'H', &heavy));
  ASSERT_TRUE(plain->GetAbcWidths(U'H', &light));
  EXPECT_GT(heavy.b, light.b);
  EXPECT_GT(heavy.a + heavy.b + heavy.c, light.a + light.b + light.c);
  EXPECT_GT(InkOf(*bold, U'H'), InkOf(*plain, U'H') * 5 / 4);
}

}  // namespace

// The DIB reader and the bitmap file loader, on fixtures written here.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "gfx/bitmap_loader.h"
#include "gfx/surface_factories.h"
#include "gfx/surface_ops.h"
#include "gfx_test_support.h"
#include "platform/video/video_result.h"

namespace {

using gfx_test::MakeBmpFile;
using gfx_test::MakeDib;
using gfx_test::PixelAt;
using gfx_test::Pixels;
using gfx_test::Wide;
using platform::PixelFormat;

// Encodes two tiny pictures in the bitmap depths and layouts of a table, loads them and checks
// that the original colours come back, then feeds in damaged data and checks that it is refused.
// Formats() is the shared source: the parameterised decode test and the long-header test both take
// their cases from it and turn the picture into stored bytes with Rows(). The refusal tests start
// from GoodDib(), apply one change per case and expect no surface, for files also the exact
// reason. The remaining tests cover what surrounds decoding: name lookup, memory budget, file
// descriptors and a full-size picture.
constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3;
// Three pixels leave padding in a stored row at every depth but 32 bits (9 bytes become 12 at 24
// bits), and two unlike rows show a flipped picture. Both pictures below must hold kW * kH = 6
// colours.
constexpr int kW = 3, kH = 2;

// The picture every format encodes, top row first. Channels are 0 or 255 so
// that every depth holds them exactly.
const std::vector<std::uint32_t> kPicture{0xFF0000, 0x00FF00, 0x0000FF,
                                          0xFFFFFF, 0x000000, 0xFFFF00};
// 1 bpp holds two colours.
const std::vector<std::uint32_t> kTwoColours{0xFF0000, 0x00FF00, 0xFF0000,
                                             0x00FF00, 0x00FF00, 0xFF0000};

// Stored rows of a w x h picture, padded to 4 bytes, top-down or bottom-up.
std::vector<std::uint8_t> Rows(int bitCount, bool bottomUp,
                               const std::function<std::uint32_t(int, int)>& value) {
  // Rounds the row's bits up to whole 32-bit words: 3 pixels at 24 bits give (72 + 31) / 32 * 4 =
  // 12 bytes, at 4 bits (12 + 31) / 32 * 4 = 4.
  const std::size_t stride = (kW * bitCount + 31) / 32 * 4;
  std::vector<std::uint8_t> rows(stride * kH, 0);
  for (int y = 0; y < kH; ++y) {
    // Bottom-up, picture row 0 goes into the last stored row, here row 1.
    std::uint8_t* row = rows.data() + stride * (bottomUp ? kH - 1 - y : y);
    for (int x = 0; x < kW; ++x) {
      const std::uint32_t v = value(x, y);
      if (bitCount < 8) {
        // The leftmost pixel takes the highest bits of its byte. At 4 bits, x = 0 shifts by 4, x =
        // 1 by 0, and x = 2 starts the next byte with 4 again; at 1 bit, x = 2 shifts by 5.
        const int shift = 8 - bitCount - (x * bitCount) % 8;
        // Several pixels share a byte, so each is ORed in; this relies on the rows starting out as
        // zeros.
        row[x * bitCount / 8] |= static_cast<std::uint8_t>(v << shift);
      } else {
        // Whole-byte pixels are stored low byte first, so 0xFF0000 at 24 bits becomes 00 00 FF.
        for (int b = 0; b < bitCount / 8; ++b)
          row[x * bitCount / 8 + b] = static_cast<std::uint8_t>(v >> (8 * b));
      }
    }
  }
  return rows;
}

// One way to store a picture, with what the header must say and how a colour becomes a stored
// value. `picture` points at one of the constants above, so copies of a Format stay valid for the
// whole run.
struct Format {
  std::string name;
  int bitCount;
  std::uint32_t compression;
  // 0 stands for the full table of a palette depth, 256 entries at 8 bits.
  std::uint32_t clrUsed;
  std::vector<std::uint32_t> table;  // palette or masks
  const std::vector<std::uint32_t>* picture;
  std::function<std::uint32_t(std::uint32_t)> encode;  // colour -> stored value
};

// Returns the first match, so a picture colour must not also occur among the padding entries.
std::uint32_t IndexIn(const std::vector<std::uint32_t>& palette, std::uint32_t colour) {
  for (std::size_t i = 0; i < palette.size(); ++i)
    if (palette[i] == colour) return static_cast<std::uint32_t>(i);
  // A fatal ASSERT cannot be used in a function that returns a value; this marks the test as
  // failed and lets it go on with index 0.
  ADD_FAILURE() << "colour not in palette";
  return 0;
}

// The layouts under test. Names go into test names and file names, so they must be unique and hold
// only letters, digits and underscores.
std::vector<Format> Formats() {
  // Palettes put the picture's colours after some padding entries so that
  // the index really picks the entry.
  std::vector<std::uint32_t> p16(16, 0x123456);
  // Red gets index 10 and yellow 15, the last entry a 4-bit pixel can reach.
  for (std::size_t i = 0; i < kPicture.size(); ++i) p16[10 + i] = kPicture[i];
  std::vector<std::uint32_t> p256(256, 0x654321);
  // Indices 200 to 205 lie above 127, so reading them as signed bytes would pick the wrong entry.
  for (std::size_t i = 0; i < kPicture.size(); ++i) p256[200 + i] = kPicture[i];
  const std::vector<std::uint32_t> p2{0x00FF00, 0xFF0000};
  // Keeps the top 5, 6 and 5 bits of red, green and blue: yellow 0xFFFF00 becomes 31 << 11 | 63 <<
  // 5 = 0xFFE0.
  auto bits565 = [](std::uint32_t c) {
    return ((c >> 19) & 31u) << 11 | ((c >> 10) & 63u) << 5 | ((c >> 3) & 31u);
  };
  // Five bits per channel with the top bit unused: white becomes 0x7FFF.
  auto bits555 = [](std::uint32_t c) {
    return ((c >> 19) & 31u) << 10 | ((c >> 11) & 31u) << 5 | ((c >> 3) & 31u);
  };
  auto swapped = [](std::uint32_t c) {  // red low, blue high
    return (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
  };
  std::vector<std::uint32_t> p16first(p16.begin(), p16.begin() + 16);
  std::vector<std::uint32_t> p256first16(p256.begin(), p256.begin() + 16);
  // The colours take entries 4 to 9 of a table of only 16. A reader that assumed 256 entries would
  // look for the rows 240 * 4 = 960 bytes too far on.
  for (std::size_t i = 0; i < kPicture.size(); ++i) p256first16[4 + i] = kPicture[i];
  // The palette lambdas capture copies, because the local tables are gone by the time a test calls
  // them. The plain 32-bit format fills its spare byte with 0xAB, which must not disturb the
  // colours.
  return {
      {"1bpp", 1, kRgb, 0, p2, &kTwoColours, [p2](std::uint32_t c) { return IndexIn(p2, c); }},
      {"4bpp", 4, kRgb, 0, p16, &kPicture, [p16](std::uint32_t c) { return IndexIn(p16, c); }},
      {"8bpp_ClrUsed0", 8, kRgb, 0, p256, &kPicture,
       [p256](std::uint32_t c) { return IndexIn(p256, c); }},
      {"8bpp_ClrUsed16", 8, kRgb, 16, p256first16, &kPicture,
       [p256first16](std::uint32_t c) { return IndexIn(p256first16, c); }},
      {"16bpp_555", 16, kRgb, 0, {}, &kPicture, bits555},
      {"16bpp_Bitfields565", 16, kBitfields, 0, {0xF800, 0x07E0, 0x001F}, &kPicture, bits565},
      {"24bpp", 24, kRgb, 0, {}, &kPicture, [](std::uint32_t c) { return c; }},
      {"32bpp", 32, kRgb, 0, {}, &kPicture, [](std::uint32_t c) { return c | 0xAB000000u; }},
      {"32bpp_Bitfields",
       32,
       kBitfields,
       0,
       {0x000000FF, 0x0000FF00, 0x00FF0000},
       &kPicture,
       swapped},
  };
}

// One run of the decode test: a format, a row order and the pixel format of the device that
// receives it.
struct DecodeCase {
  Format format;
  bool bottomUp;
  PixelFormat target;
};

// Only carries the parameter. The plain TESTs of the same name below form a separate suite, since
// the parameterised one is registered with the prefix "Formats/".
class DibDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

// Takes a picture the whole way: stored rows, DIB, file on disk, surface, and back to a list of
// pixels that must equal the source in either row order.
TEST_P(DibDecodeTest, DecodesUpright) {
  const DecodeCase& c = GetParam();
  const Format& f = c.format;
  const auto rows = Rows(f.bitCount, c.bottomUp, [&](int x, int y) {
    return f.encode((*f.picture)[static_cast<std::size_t>(y * kW + x)]);
  });
  // A negative height is how a DIB says that its rows are stored top-down.
  const auto dib =
      MakeDib(kW, c.bottomUp ? kH : -kH, f.bitCount, f.compression, f.clrUsed, f.table, rows);

  gfx_test::TempDir dir;
  const auto path = dir.path() / "image.bmp";
  gfx_test::WriteFile(path, MakeBmpFile(dib));
  auto device = platform::VideoDevice::Create(c.target);
  auto surface = LoadBitmapSurface(device.get(), Wide(path));
  ASSERT_TRUE(surface);
  EXPECT_EQ(surface->Desc().width, static_cast<std::uint32_t>(kW));
  EXPECT_EQ(surface->Desc().height, static_cast<std::uint32_t>(kH));
  std::vector<std::uint32_t> got = Pixels(*surface->Interface());
  // At 32 bits the top byte is no part of the colour, so it is masked off; 24-bit pixels are
  // compared whole.
  if (c.target == PixelFormat::Xrgb8888)
    for (auto& v : got) v &= 0xFFFFFF;
  EXPECT_EQ(got, *f.picture);
  platform::ColorKey key;
  // Loading alone must not make any colour transparent.
  EXPECT_EQ(surface->Interface()->GetColorKey(platform::DDCKEY_SRCBLT, &key), DDERR_NOCOLORKEY);
}

// Crosses the 9 formats with 2 row orders and 2 targets, 36 cases in all.
std::vector<DecodeCase> DecodeCases() {
  std::vector<DecodeCase> cases;
  for (const Format& f : Formats())
    for (bool bottomUp : {true, false})
      for (PixelFormat t : {PixelFormat::Xrgb8888, PixelFormat::Rgb888})
        cases.push_back({f, bottomUp, t});
  return cases;
}

// Builds names such as "24bpp_BottomUp_To" plus the target's bits per pixel. GoogleTest demands
// unique names, so a further target of equal depth would need another suffix.
INSTANTIATE_TEST_SUITE_P(Formats, DibDecodeTest, ::testing::ValuesIn(DecodeCases()),
                         [](const auto& info) {
                           return info.param.format.name +
                                  (info.param.bottomUp ? "_BottomUp" : "_TopDown") + "_To" +
                                  std::to_string(platform::BitsPerPixel(info.param.target));
                         });

// The pixel is the word 0x8408, stored as 08 84 and padded to four bytes.
TEST(DibDecodeTest, BitfieldChannelsRoundToEightBits) {
  // 565 fields 16, 32, 8 scale to 131.6, 129.5, 65.8 of 255: 132, 130, 66.
  const auto dib = MakeDib(1, 1, 16, kBitfields, 0, {0xF800, 0x07E0, 0x001F},
                           {static_cast<std::uint8_t>((32 << 5 | 8) & 0xFF),
                            static_cast<std::uint8_t>((16 << 11 | 32 << 5) >> 8), 0, 0});
  auto device = platform::VideoDevice::Create();
  auto surface = NewSurfaceFromBitmap(device.get(), dib);
  ASSERT_TRUE(surface);
  // Cutting the fractions off instead of rounding would give 0x838141.
  EXPECT_EQ(PixelAt(*surface->Interface(), 0, 0), 0x848242u);
}

TEST(DibDecodeTest, ConvertsToSixteenBits) {
  // One red and one white pixel in blue, green, red order, then two bytes of row padding.
  const auto dib = MakeDib(2, 1, 24, kRgb, 0, {}, {0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0});
  auto device = platform::VideoDevice::Create(PixelFormat::Rgb565);
  auto surface = NewSurfaceFromBitmap(device.get(), dib);
  ASSERT_TRUE(surface);
  EXPECT_EQ(PixelAt(*surface->Interface(), 0, 0), 0xF800u);
  EXPECT_EQ(PixelAt(*surface->Interface(), 1, 0), 0xFFFFu);
}

TEST(DibDecodeTest, DrawDibStretchesOntoTheGivenSize) {
  const auto dib = MakeDib(2, 1, 24, kRgb, 0, {}, {0x33, 0x22, 0x11, 0x66, 0x55, 0x44, 0, 0});
  auto device = platform::VideoDevice::Create();
  auto surface = NewOffScreenSurface(device.get(), 4, 2);
  ASSERT_EQ(DrawDibToSurface(surface.get(), dib, 4, 2), S_OK);
  // Each source pixel fills a 2 x 2 block with its exact colour, so the stretch must repeat pixels
  // and not blend them.
  EXPECT_EQ(Pixels(*surface->Interface()),
            (std::vector<std::uint32_t>{0x112233, 0x112233, 0x445566, 0x445566, 0x112233, 0x112233,
                                        0x445566, 0x445566}));
  // An empty DIB and a surface object that was never created are told apart by their error codes.
  EXPECT_EQ(DrawDibToSurface(surface.get(), {}, 4, 2), E_INVALIDARG);
  DDOffScreenSurface empty;
  EXPECT_EQ(DrawDibToSurface(&empty, dib, 4, 2), E_FAIL);
}

// ---- malformed input --------------------------------------------------

struct Malformed {
  const char* name;
  // Damages a valid image in place, by setting header fields or cutting bytes off.
  std::function<void(std::vector<std::uint8_t>&)> spoil;
};

// A valid 2 x 2 24-bit DIB (rows of 8 bytes) to spoil.
std::vector<std::uint8_t> GoodDib() {
  // 40 bytes of header and 16 of pixels, 56 in all; the sizes in the cases below build on this.
  return MakeDib(2, 2, 24, kRgb, 0, {}, std::vector<std::uint8_t>(16, 0x7F));
}

TEST(DibMalformedTest, EachFaultGivesNoSurface) {
  using gfx_test::Put16;
  using gfx_test::Put32;
  // Offsets into the header: 4 width, 8 height, 14 bit count, 16 compression, 32 number of colours
  // used.
  const Malformed cases[] = {
      {"shorter than the header", [](auto& d) { d.resize(39); }},
      {"rows one byte short", [](auto& d) { d.pop_back(); }},
      {"width 0", [](auto& d) { Put32(d, 4, 0); }},
      {"negative width", [](auto& d) { Put32(d, 4, static_cast<std::uint32_t>(-2)); }},
      {"height 0", [](auto& d) { Put32(d, 8, 0); }},
      {"height INT_MIN", [](auto& d) { Put32(d, 8, 0x80000000u); }},
      {"size overflows",
       [](auto& d) {
         // A row takes about 6.4e9 bytes and all rows about 1.4e19, more than a signed 64-bit
         // integer holds.
         Put32(d, 4, 0x7FFFFFFF);
         Put32(d, 8, 0x7FFFFFFF);
       }},
      {"size beyond the data",
       [](auto& d) {
         // Needs 3,000,000 bytes of rows where 16 are present.
         Put32(d, 4, 1000);
         Put32(d, 8, 1000);
       }},
      {"height beyond the data (top-down)",
       [](auto& d) { Put32(d, 8, static_cast<std::uint32_t>(-3)); }},
      {"bit count 2", [](auto& d) { Put16(d, 14, 2); }},
      {"bit count 0", [](auto& d) { Put16(d, 14, 0); }},
      {"bit count 64", [](auto& d) { Put16(d, 14, 64); }},
      {"RLE8",
       [](auto& d) {
         // With 8 bits and a one-entry table everything else fits: 12 bytes remain and plain rows
         // would need 8. Only the compression is left as a reason to refuse.
         Put16(d, 14, 8);
         Put32(d, 16, kRle8);
         Put32(d, 32, 1);
       }},
      {"RLE4",
       [](auto& d) {
         // Likewise at 4 bits, where plain rows would also need 8 of the 12 bytes left.
         Put16(d, 14, 4);
         Put32(d, 16, kRle4);
         Put32(d, 32, 1);
       }},
      {"bitfields at 24 bpp", [](auto& d) { Put32(d, 16, kBitfields); }},
      {"JPEG", [](auto& d) { Put32(d, 16, 4); }},
      {"colour table past the end",
       [](auto& d) {
         // Times 4 bytes per entry, this count wraps to 0xFFFFFFFC in 32 bits.
         Put16(d, 14, 8);
         Put32(d, 32, 0xFFFFFFFF);
       }},
      {"256-entry table missing", [](auto& d) { Put16(d, 14, 8); }},
      {"masks past the end",
       [](auto& d) {
         // Only the header stays, so the 12 bytes of masks that should follow it are absent.
         d.resize(40);
         Put32(d, 4, 1);
         Put32(d, 8, 1);
         Put16(d, 14, 16);
         Put32(d, 16, kBitfields);
       }},
  };
  auto device = platform::VideoDevice::Create();
  // The undamaged DIB must load, or the refusals below would prove nothing.
  ASSERT_TRUE(NewSurfaceFromBitmap(device.get(), GoodDib()));
  for (const Malformed& c : cases) {
    auto dib = GoodDib();
    c.spoil(dib);
    // An exact-size heap copy, so that a read past the end trips ASan.
    std::vector<std::uint8_t> exact(dib.begin(), dib.end());
    exact.shrink_to_fit();
    EXPECT_FALSE(NewSurfaceFromBitmap(device.get(), exact)) << c.name;
  }
  EXPECT_FALSE(NewSurfaceFromBitmap(device.get(), {}));
  EXPECT_FALSE(NewSurfaceFromBitmap(nullptr, GoodDib()));
}

// ---- the file loader --------------------------------------------------

int OpenDescriptors() {
  // The count includes ".", ".." and the descriptor opendir itself holds, so only the difference
  // between two calls has a meaning.
  int n = 0;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (readdir(d)) ++n;
    closedir(d);
  }
  return n;
}

// A file with a V4 (108-byte) or V5 (124-byte) header as image editors
// write it: bit-field masks inside the header, the table behind it, then a
// gap, and the file header's pixel offset pointing past the gap.
std::vector<std::uint8_t> LongHeaderFile(std::uint32_t headerSize, const Format& f,
                                         const std::vector<std::uint8_t>& rows, std::size_t gap) {
  // With bit fields the masks go into the header itself, so a table follows the header only for
  // palettes.
  const bool bitfields = f.compression == kBitfields;
  const std::vector<std::uint32_t> table = bitfields ? std::vector<std::uint32_t>{} : f.table;
  // Made without table and rows to get the bare 40-byte header, which is then lengthened with
  // zeros and given its new size.
  std::vector<std::uint8_t> dib = MakeDib(kW, kH, f.bitCount, f.compression, f.clrUsed, {}, {});
  dib.resize(headerSize, 0);
  gfx_test::Put32(dib, 0, headerSize);
  // Red, green and blue masks land at bytes 40, 44 and 48.
  if (bitfields)
    for (std::size_t c = 0; c < 3; ++c) gfx_test::Put32(dib, 40 + 4 * c, f.table[c]);
  gfx_test::Put32(dib, 52, 0xFF000000);  // an alpha mask, which the game has no use for
  gfx_test::Put32(dib, 56, 0x73524742);  // "BGRs"
  for (std::uint32_t v : table) {
    dib.resize(dib.size() + 4);
    gfx_test::Put32(dib, dib.size() - 4, v);
  }
  // The filler is not zero, so rows read from the gap would show up as wrong colours.
  dib.resize(dib.size() + gap, 0xEE);
  auto file = MakeBmpFile(dib);
  // Must be set before the rows are appended, as the file's size up to here is where they start:
  // 14 + 108 + 6 = 128 for a 24-bit picture with a short header and a gap of 6.
  gfx_test::Put32(file, 10, static_cast<std::uint32_t>(file.size()));
  file.insert(file.end(), rows.begin(), rows.end());
  // The file has grown by the rows, so its size field is written again.
  gfx_test::Put32(file, 2, static_cast<std::uint32_t>(file.size()));
  return file;
}

TEST(BitmapLoaderTest, LongHeadersDecodeAtEveryDepth) {
  gfx_test::TempDir dir;
  auto device = platform::VideoDevice::Create();
  for (const std::uint32_t headerSize : {108u, 124u}) {
    for (const Format& f : Formats()) {
      SCOPED_TRACE(f.name + " in a " + std::to_string(headerSize) + "-byte header");
      const auto rows = Rows(f.bitCount, true, [&](int x, int y) {
        return f.encode((*f.picture)[static_cast<std::size_t>(y * kW + x)]);
      });
      const auto path = dir.path() / (f.name + std::to_string(headerSize) + ".bmp");
      gfx_test::WriteFile(path, LongHeaderFile(headerSize, f, rows, 6));
      std::string why;
      auto surface = LoadBitmapSurface(device.get(), Wide(path), &why);
      ASSERT_TRUE(surface) << why;
      std::vector<std::uint32_t> got = Pixels(*surface->Interface());
      for (auto& v : got) v &= 0xFFFFFF;
      EXPECT_EQ(got, *f.picture);
    }
  }
}

// Files as ImageMagick 6 writes them by default (V5 headers, rows at the
// file header's offset; tests/data/bmp/make.sh): the picture of the table
// above at the depths it chooses.
TEST(BitmapLoaderTest, ImageMagickFilesDecode) {
  auto device = platform::VideoDevice::Create();
  const std::pair<const char*, const std::vector<std::uint32_t>*> files[] = {
      {"v5-24bpp.bmp", &kPicture},   {"v5-32bpp-alpha.bmp", &kPicture}, {"v5-4bpp.bmp", &kPicture},
      {"v5-1bpp.bmp", &kTwoColours}, {"v5-16bpp-565.bmp", &kPicture},
  };
  // The 1-bit file can hold only two colours and is therefore compared with the other picture.
  for (const auto& [name, picture] : files) {
    std::string why;
    auto surface = LoadBitmapSurface(
        device.get(), Wide(std::filesystem::path(MORVELAN_TEST_DATA_DIR) / "bmp" / name), &why);
    ASSERT_TRUE(surface) << name << ": " << why;
    std::vector<std::uint32_t> got = Pixels(*surface->Interface());
    for (auto& v : got) v &= 0xFFFFFF;
    EXPECT_EQ(got, *picture) << name;
  }
}

TEST(BitmapLoaderTest, PixelOffsetInsideTheHeadersMeansRightAfterTheTable) {
  // Many writers leave the offset 0: the rows then follow the table, as in
  // every 40-byte file the game has always read.
  const std::vector<std::uint32_t> palette{0x00FF00, 0xFF0000};
  // Indices 1 and 0 pick red, then green.
  const auto dib = MakeDib(2, 1, 8, kRgb, 2, palette, {1, 0, 0, 0});
  gfx_test::TempDir dir;
  auto device = platform::VideoDevice::Create();
  // The headers end at byte 54 and the two-entry table at 62, so each of these offsets, up to 61,
  // lies before the first place rows can be.
  for (const std::uint32_t offset : {0u, 14u, 20u, 54u + 7u}) {
    auto file = MakeBmpFile(dib);
    gfx_test::Put32(file, 10, offset);
    file[0] = 'X';  // the signature is not looked at
    const auto path = dir.path() / ("offset" + std::to_string(offset) + ".bmp");
    gfx_test::WriteFile(path, file);
    auto surface = LoadBitmapSurface(device.get(), Wide(path));
    ASSERT_TRUE(surface) << offset;
    EXPECT_EQ(Pixels(*surface->Interface()), (std::vector<std::uint32_t>{0xFF0000, 0x00FF00}))
        << offset;
  }
}

TEST(BitmapLoaderTest, EachRefusalSaysWhy) {
  using gfx_test::Put16;
  using gfx_test::Put32;
  // File offsets are the DIB's plus 14 for the file header. The message is compared in full, so
  // each case also fixes which check speaks first when several would fail.
  const std::pair<std::string, std::function<void(std::vector<std::uint8_t>&)>> cases[] = {
      {"not a bitmap (bit count 64)", [](auto& f) { Put16(f, 14 + 14, 64); }},
      {"not a bitmap (header size 12)", [](auto& f) { Put32(f, 14, 12); }},
      {"not a bitmap (header size 64)", [](auto& f) { Put32(f, 14, 64); }},
      {"not a bitmap (width 0, height 2)", [](auto& f) { Put32(f, 14 + 4, 0); }},
      {"unsupported bitmap (RLE8 compression)",
       [](auto& f) {
         // No 256-entry table is present either, yet the compression must be the reason given.
         Put16(f, 14 + 14, 8);
         Put32(f, 14 + 16, kRle8);
       }},
      {"unsupported bitmap (RLE4 compression)",
       [](auto& f) {
         Put16(f, 14 + 14, 4);
         Put32(f, 14 + 16, kRle4);
       }},
      {"unsupported bitmap (embedded JPEG)", [](auto& f) { Put32(f, 14 + 16, 4); }},
      {"unsupported bitmap (embedded PNG)", [](auto& f) { Put32(f, 14 + 16, 5); }},
      {"unsupported bitmap (bit fields at 24 bits)",
       [](auto& f) { Put32(f, 14 + 16, kBitfields); }},
      {"truncated bitmap (15 of 16 bytes of pixels)", [](auto& f) { f.pop_back(); }},
      {"truncated bitmap (0 of 16 bytes of pixels)", [](auto& f) { Put32(f, 10, 0x7FFFFFFF); }},
      {"bitmap too large (100000 x 2)", [](auto& f) { Put32(f, 14 + 4, 100000); }},
      {"not a bitmap (too short)", [](auto& f) { f.resize(14); }},
  };
  gfx_test::TempDir dir;
  auto device = platform::VideoDevice::Create();
  const auto path = dir.path() / "t.bmp";
  for (const auto& [reason, spoil] : cases) {
    // Starts from a fresh valid file, so that faults do not add up from case to case.
    auto file = MakeBmpFile(GoodDib());
    spoil(file);
    gfx_test::WriteFile(path, file);
    std::string why;
    EXPECT_FALSE(LoadBitmapSurface(device.get(), Wide(path), &why)) << reason;
    EXPECT_EQ(why, reason);
  }
  // These are refused for what the path leads to, before any header could be judged.
  std::string why;
  EXPECT_FALSE(LoadBitmapSurface(device.get(), Wide(dir.path() / "none.bmp"), &why));
  EXPECT_EQ(why, "missing");
  EXPECT_FALSE(LoadBitmapSurface(device.get(), Wide(dir.path()), &why));
  EXPECT_EQ(why, "not a regular file");
  gfx_test::WriteFile(path, {});
  EXPECT_FALSE(LoadBitmapSurface(device.get(), Wide(path), &why));
  EXPECT_EQ(why, "empty");
}

// A FIFO in place of a skin bitmap used to hang the loader in its open.
TEST(BitmapLoaderTest, AFifoIsRefusedAtOnce) {
  gfx_test::TempDir dir;
  const auto fifo = dir.path() / "fifo.bmp";
  // Nobody opens the other end, so a plain blocking open for reading would wait forever.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  auto device = platform::VideoDevice::Create();
  std::string why;
  EXPECT_FALSE(LoadBitmapSurface(device.get(), Wide(fifo), &why));
  EXPECT_EQ(why, "not a regular file");
}

// Skins come from systems that ignore case: the name matches whatever case
// the file has, also beyond ASCII.
TEST(BitmapLoaderTest, NamesMatchIgnoringCase) {
  gfx_test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "Skin");
  // The bytes C3 96 are U+00D6 in UTF-8. The first lookup below asks for its lower-case form
  // U+00F6, and both also change the case of the folder and the extension.
  gfx_test::WriteFile(dir.path() / "Skin" / "Bloc-\xC3\x96.BMP", MakeBmpFile(GoodDib()));
  auto device = platform::VideoDevice::Create();
  EXPECT_TRUE(LoadBitmapSurface(device.get(), Wide(dir.path()) + L"/skin/bloc-\u00F6.bmp"));
  EXPECT_TRUE(LoadBitmapSurface(device.get(), Wide(dir.path()) + L"/SKIN/BLOC-\u00D6.bmp"));
}

// A 2 x 2 picture takes 16 bytes decoded: a budget of 15 refuses it before
// decoding and is left as it was; one of 16 loads it and is used up.
TEST(BitmapLoaderTest, ABudgetRefusesWhatItCannotHoldAndShrinksByWhatLoads) {
  gfx_test::TempDir dir;
  const auto path = dir.path() / "small.bmp";
  gfx_test::WriteFile(path, MakeBmpFile(GoodDib()));
  auto device = platform::VideoDevice::Create();
  const auto info = ReadBitmapInfo(Wide(path));
  ASSERT_TRUE(info);
  // 2 x 2 pixels at 4 bytes each, whatever the 24 bits of the file.
  EXPECT_EQ(DecodedBytes(*info), 16u);

  std::string why;
  std::uint64_t budget = 15;
  EXPECT_FALSE(LoadBitmapSurface(device.get(), Wide(path), &why, &budget));
  // 16 and 15 bytes both read as 1 MB, so the message rounds up to whole megabytes.
  EXPECT_EQ(why, "too large (2 x 2 takes 1 MB, 1 MB are left for the skin)");
  EXPECT_EQ(budget, 15u);
  budget = 16;
  EXPECT_TRUE(LoadBitmapSurface(device.get(), Wide(path), &why, &budget));
  EXPECT_EQ(budget, 0u);
  EXPECT_FALSE(ReadBitmapInfo(Wide(dir.path() / "missing.bmp"), &why));
  EXPECT_EQ(why, "missing");
}

TEST(BitmapLoaderTest, EveryPathClosesTheFile) {
  gfx_test::TempDir dir;
  auto device = platform::VideoDevice::Create();
  const auto good = dir.path() / "good.bmp";
  gfx_test::WriteFile(good, MakeBmpFile(GoodDib()));
  auto bad = MakeBmpFile(GoodDib());
  // Leaves 11 of the 16 pixel bytes.
  bad.resize(bad.size() - 5);
  const auto truncated = dir.path() / "truncated.bmp";
  gfx_test::WriteFile(truncated, bad);
  const auto tiny = dir.path() / "tiny.bmp";
  gfx_test::WriteFile(tiny, {'B', 'M', 0, 0});
  const auto empty = dir.path() / "empty.bmp";
  gfx_test::WriteFile(empty, {});

  // Counted after the device exists, so descriptors it may hold are in both counts.
  const int before = OpenDescriptors();
  // Each call ends in a different way; one that kept its file open would raise the count in every
  // round.
  for (int round = 0; round < 3; ++round) {
    EXPECT_TRUE(LoadBitmapSurface(device.get(), Wide(good)));
    EXPECT_FALSE(LoadBitmapSurface(device.get(), Wide(truncated)));
    EXPECT_FALSE(LoadBitmapSurface(device.get(), Wide(tiny)));
    EXPECT_FALSE(LoadBitmapSurface(device.get(), Wide(empty)));
    EXPECT_FALSE(LoadBitmapSurface(device.get(), Wide(dir.path() / "missing.bmp")));
    EXPECT_FALSE(LoadBitmapSurface(device.get(), Wide(dir.path())));  // a folder
    EXPECT_FALSE(LoadBitmapSurface(nullptr, Wide(good)));
  }
  EXPECT_EQ(OpenDescriptors(), before);
}

TEST(BitmapLoaderTest, FullScreenBottomUpPictureIsUpright) {
  constexpr int w = 800, h = 600;
  // 800 * 3 = 2400 is already a multiple of 4, so the rows need no padding.
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * 3 * h);
  // Stored bottom-up: the last stored row is the top of the picture.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = rows.data() + (static_cast<std::size_t>(h - 1 - y) * w + x) * 3;
      // Each pixel records its place: blue the low byte of x, green and red the low and high bytes
      // of y. At (513, 300) that is 0x012C01.
      p[0] = static_cast<std::uint8_t>(x);
      p[1] = static_cast<std::uint8_t>(y);
      p[2] = static_cast<std::uint8_t>(y >> 8);
    }
  gfx_test::TempDir dir;
  const auto path = dir.path() / "screen.bmp";
  gfx_test::WriteFile(path, MakeBmpFile(MakeDib(w, h, 24, kRgb, 0, {}, rows)));
  // A 24-bit target has no spare byte, so the pixels below are compared without a mask.
  auto device = platform::VideoDevice::Create(PixelFormat::Rgb888);
  auto surface = LoadBitmapSurface(device.get(), Wide(path));
  ASSERT_TRUE(surface);
  EXPECT_EQ(surface->Desc().width, 800u);
  EXPECT_EQ(surface->Desc().height, 600u);
  // Three corners and one inner point: swapped rows would change green and red, shifted columns
  // blue.
  for (auto [x, y] : {std::pair{0, 0}, {799, 0}, {0, 599}, {513, 300}})
    EXPECT_EQ(PixelAt(*surface->Interface(), x, y), static_cast<std::uint32_t>(y << 8 | (x & 0xFF)))
        << x << "," << y;
}

}  // namespace

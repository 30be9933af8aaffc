// Skin bitmaps are read, not mapped: a file cut short while the game reads
// it fails the load cleanly (a mapped one killed the game with SIGBUS).
#include "gfx/bitmap_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../platform/files/two_processes.h"
#include "gfx/bitmap_loader.h"
#include "gfx_test_support.h"

namespace {

using gfx_test::PixelAt;
using gfx_test::Wide;

// A 24-bit w x h picture whose every pixel says where it is.
std::vector<std::uint8_t> Picture(int w, int h) {
  const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> rows(stride * static_cast<std::size_t>(h), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = rows.data() + stride * static_cast<std::size_t>(h - 1 - y) + 3 * x;
      p[0] = static_cast<std::uint8_t>(x);
      p[1] = static_cast<std::uint8_t>(y);
      p[2] = 0x80;
    }
  return gfx_test::MakeBmpFile(gfx_test::MakeDib(w, h, 24, 0, 0, {}, rows));
}

TEST(BitmapFileTest, AFileCutShortAfterItWasOpenedIsATruncatedBitmap) {
  gfx_test::TempDir dir;
  const auto path = dir.path() / "big.bmp";
  const std::vector<std::uint8_t> bytes = Picture(300, 200);  // 180000 bytes of rows
  const struct {
    off_t length;
    std::string why;
  } cuts[] = {
      {54 + 90000, "truncated bitmap (90000 of 180000 bytes of pixels)"},
      {54, "truncated bitmap (0 of 180000 bytes of pixels)"},
      {0, "truncated bitmap (0 of 180000 bytes of pixels)"},
  };
  for (const auto& [length, reason] : cuts) {
    gfx_test::WriteFile(path, bytes);
    auto file = BitmapFile::Open(Wide(path));
    ASSERT_TRUE(file);
    ASSERT_EQ(::truncate(path.c_str(), length), 0);
    std::string why;
    EXPECT_FALSE(file->ReadDib(&why)) << length;
    EXPECT_EQ(why, reason);
  }
}

// Only the headers, 256 colours and the rows are read: a long table or a
// gap before the rows cost no memory, and the picture is the same.
TEST(BitmapFileTest, RowsBehindALongTableOrAGapDecodeAsTheyStand) {
  gfx_test::TempDir dir;
  auto device = platform::VideoDevice::Create();
  const struct {
    std::string name;
    int bitCount;
    std::uint32_t clrUsed;
    std::size_t gap;
  } cases[] = {
      {"8 bits, 300 colours", 8, 300, 0},
      {"24 bits, a table of 5000", 24, 5000, 0},
      {"8 bits, rows 100000 bytes behind", 8, 0, 100000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::uint32_t entries = c.clrUsed != 0 || c.bitCount > 8 ? c.clrUsed : 256;
    std::vector<std::uint32_t> table(entries, 0x123456);
    std::vector<std::uint8_t> rows;
    if (c.bitCount == 8) {
      table[7] = 0xFF0000;
      table[255] = 0x00FF00;
      rows = {7, 255, 0, 0};
    } else {
      rows = {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0, 0};  // red, green
    }
    auto file = gfx_test::MakeBmpFile(gfx_test::MakeDib(2, 1, c.bitCount, 0, c.clrUsed, table, {}));
    file.resize(file.size() + c.gap, 0xEE);
    gfx_test::Put32(file, 10, static_cast<std::uint32_t>(file.size()));
    file.insert(file.end(), rows.begin(), rows.end());
    const auto path = dir.path() / "t.bmp";
    gfx_test::WriteFile(path, file);
    std::string why;
    auto surface = LoadBitmapSurface(device.get(), Wide(path), &why);
    ASSERT_TRUE(surface) << why;
    EXPECT_EQ(PixelAt(*surface->Interface(), 0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(PixelAt(*surface->Interface(), 1, 0) & 0xFFFFFF, 0x00FF00u);
  }
}

// Another program cuts the file short and writes it again, over and over,
// while the game loads it: each load has the whole picture or fails.
TEST(BitmapFileTest, LoadsWhileAnotherProgramCutsTheFileNeverCrash) {
  gfx_test::TempDir dir;
  const auto path = dir.path() / "busy.bmp";
  const std::vector<std::uint8_t> bytes = Picture(640, 480);
  gfx_test::WriteFile(path, bytes);
  const pid_t test = ::getpid();
  files_test::Child cutter([&] {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return 1;
    // Ends with a test that crashed, rather than hold its output open.
    while (::getppid() == test) {
      if (::ftruncate(fd, static_cast<off_t>(bytes.size() / 3)) != 0) return 2;
      if (::pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
        return 3;
    }
    return 0;
  });
  auto device = platform::VideoDevice::Create();
  for (int i = 0; i < 300; ++i) {
    std::string why;
    if (auto surface = LoadBitmapSurface(device.get(), Wide(path), &why)) {
      EXPECT_EQ(PixelAt(*surface->Interface(), 639, 479) & 0xFFFFFF, 0x80DF7Fu);
    } else {
      EXPECT_EQ(why.rfind("truncated bitmap (", 0), 0u) << why;
    }
  }
}

}  // namespace

// The generator's writers against the test's own readers, on sizes the
// default skin never uses (rows that need padding, odd sample counts).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "asset_files.h"
#include "bmp_file.h"
#include "image.h"
#include "wav_file.h"

namespace {

TEST(FileWriters, BitmapRowsArePaddedAndStoredBottomUp) {
  for (int width : {1, 2, 3, 5}) {
    SCOPED_TRACE(width);
    Image image(width, 3, 0x102030);
    image.Set(0, 0, 0xFF0000);          // top left
    image.Set(width - 1, 2, 0x0000FF);  // bottom right
    TempFolder temp;
    const auto path = temp.Path() / "t.bmp";
    const auto bytes = EncodeBmp24(image);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    std::string why;
    const auto bmp = ReadSkinBitmap(path, why);
    ASSERT_TRUE(bmp) << why;
    EXPECT_EQ(bmp->width, width);
    EXPECT_EQ(bmp->height, 3);
    EXPECT_EQ(bmp->At(0, 0), 0xFF0000u);
    EXPECT_EQ(bmp->At(width - 1, 2), 0x0000FFu);
    if (width > 1) {
      EXPECT_EQ(bmp->At(1, 0), 0x102030u);
    }
  }
}

TEST(FileWriters, WaveSizesCountTheSamplesAndBadFormatsAreRefused) {
  const auto bytes = EncodeWav16({1, -2, 3}, 22050, 1);
  ASSERT_EQ(bytes.size(), 44u + 6u);
  EXPECT_EQ(U32At(bytes, 4), bytes.size() - 8);
  EXPECT_EQ(U32At(bytes, 40), 6u);
  EXPECT_EQ(U16At(bytes, 46), 0xFFFEu);                                   // -2, little-endian
  EXPECT_THROW(EncodeWav16({1, 2, 3}, 22050, 2), std::invalid_argument);  // half a frame
  EXPECT_THROW(EncodeWav16({}, 0, 1), std::invalid_argument);
  EXPECT_THROW(EncodeWav16({}, 22050, 3), std::invalid_argument);
}

}  // namespace

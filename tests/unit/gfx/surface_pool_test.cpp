// The pool of surfaces the animations work on: what is given back is
// handed out again, of its size and format only.
#include "gfx/surface_pool.h"

#include <gtest/gtest.h>

#include "platform/video/pixel_format.h"
#include "platform/video/video_result.h"

namespace {

TEST(SurfacePoolTest, HandsOutWhatWasGivenBackOfTheSameSizeAndFormat) {
  auto device = platform::VideoDevice::Create(platform::PixelFormat::Xrgb8888);
  SurfacePool pool;
  EXPECT_EQ(pool.Take(nullptr, 20, 20), nullptr) << "no device, no surface";
  pool.Reserve(device.get(), 200, 20, 2);
  EXPECT_EQ(pool.Idle(), 2u);

  auto a = pool.Take(device.get(), 200, 20);
  auto b = pool.Take(device.get(), 200, 20);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(pool.Idle(), 0u);
  const platform::ColorKey black{0, 0};
  a->Interface()->SetColorKey(platform::DDCKEY_SRCBLT, &black);
  DDOffScreenSurface* first = a.get();
  a.reset();  // back to the pool
  EXPECT_EQ(pool.Idle(), 1u);
  auto again = pool.Take(device.get(), 200, 20);
  EXPECT_EQ(again.get(), first);
  platform::ColorKey key{};
  EXPECT_EQ(again->Interface()->GetColorKey(platform::DDCKEY_SRCBLT, &key), DDERR_NOCOLORKEY)
      << "handed out without the last holder's key";

  auto other = pool.Take(device.get(), 20, 400);  // none of that size: made
  ASSERT_TRUE(other);
  EXPECT_EQ(other->Desc().width, 20u);

  // A surface of the old format is of no use after a mode change.
  other.reset();
  ASSERT_EQ(device->SetDisplayMode(800, 600, 24), S_OK);
  auto fresh = pool.Take(device.get(), 20, 400);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->Interface()->Format(), platform::PixelFormat::Rgb888);

  pool.Clear();
  EXPECT_EQ(pool.Idle(), 0u);
  again.reset();  // out before the clear: freed, not kept
  EXPECT_EQ(pool.Idle(), 0u);
}

}  // namespace

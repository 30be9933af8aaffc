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

TEST(SurfacePoolTest, TakesTheLowestIdleSurfaceThatFitsAndGivesItBackAtItsOwnSize) {
  auto device = platform::VideoDevice::Create(platform::PixelFormat::Xrgb8888);
  SurfacePool pool;
  for (const int height : {60, 120, 180, 400}) pool.Reserve(device.get(), 200, height, 1);
  pool.Reserve(device.get(), 20, 100, 1);  // another width: never fits

  auto a = pool.TakeFitting(device.get(), 200, 100, 380);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Desc().height, 120u);
  auto b = pool.TakeFitting(device.get(), 200, 100, 380);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->Desc().height, 180u);
  // Only the 400 is left above 100, and it is taller than allowed: made.
  auto c = pool.TakeFitting(device.get(), 200, 100, 380);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->Desc().height, 100u);
  EXPECT_EQ(pool.Idle(), 3u);

  DDOffScreenSurface* tall = b.get();
  b.reset();
  c.reset();
  // Back at its own size: an exact take of 180 finds it, and the made one
  // waits under 100.
  auto again = pool.Take(device.get(), 200, 180);
  EXPECT_EQ(again.get(), tall);
  auto made = pool.TakeFitting(device.get(), 200, 90, 90);
  EXPECT_EQ(made->Desc().height, 90u) << "the 100 is taller than allowed";
  auto fit = pool.TakeFitting(device.get(), 200, 90, 100);
  EXPECT_EQ(fit->Desc().height, 100u);
}

}  // namespace

// The output rests while nothing sounds and opens again, whole and at once,
// for the next sound; a device that goes away is let go and opened again.
// On SDL's disk driver: the file is written again from its start at each
// opening and complete once the output rests.
#include <gtest/gtest.h>

#include <chrono>

#include "audio/ds_sound.h"
#include "audio/ds_sound_manager.h"
#include "disk_audio.h"
#include "platform/audio/sound_results.h"

namespace {

using namespace audio_test;
using std::chrono::milliseconds;

constexpr std::uint32_t kRate = 22050;
constexpr std::size_t kCallbackFrames = 512;

std::vector<std::int16_t> Pattern(std::size_t n) {
  std::vector<std::int16_t> s(n);
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<std::int16_t>((i * 53) % 3000 + 200);
  return s;
}

class OutputRestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(disk_.Dir().File("e.wav"), Wav(1, kRate, 16, Samples16(samples_)));
  }
  std::unique_ptr<DSSound> Load() {
    std::unique_ptr<DSSound> sound;
    EXPECT_EQ(manager_.CreateSound(&sound, Wide(disk_.Dir().File("e.wav")).c_str(), 0, 2,
                                   platform::GUID_NULL),
              S_OK);
    return sound;
  }
  bool Rests() {
    return WaitFor([&] { return !manager_.Device()->OutputOpen(); });
  }
  static bool Playing(const DSSound& sound) {
    for (std::uint32_t i = 0; i < sound.BufferCount(); ++i) {
      std::uint32_t status = 0;
      if (Succeeded(sound.Buffer(i)->GetStatus(&status)) && (status & DSBSTATUS_PLAYING))
        return true;
    }
    return false;
  }
  // Plays the sound and lets the output rest after it: where it lies in
  // what the output wrote since it opened for it.
  std::vector<std::size_t> PlayThenRest(DSSound& sound) {
    EXPECT_EQ(sound.Play(), S_OK);
    EXPECT_TRUE(manager_.Device()->OutputOpen()) << "a sound opens the output";
    EXPECT_TRUE(WaitFor([&] { return !Playing(sound); }));
    EXPECT_TRUE(Rests()) << "and it rests once the sound is over";
    return FindAll(disk_.Left(), samples_);
  }

  const std::vector<std::int16_t> samples_ = Pattern(kRate / 10);
  DiskAudio disk_;
  DSSoundManager manager_;
};

TEST_F(OutputRestTest, RestsWhenNothingSoundsAndOpensWholeForTheNextSound) {
  ASSERT_EQ(manager_.InitDevice(this, DSSCL_PRIORITY, 2, kRate, 16), S_OK);
  manager_.Device()->SetRestDelay(milliseconds(50));
  EXPECT_TRUE(Rests()) << "nothing sounds";
  auto sound = Load();
  ASSERT_TRUE(sound);
  EXPECT_FALSE(manager_.Device()->OutputOpen()) << "loading needs no output";
  for (int round = 0; round < 2; ++round) {
    const auto at = PlayThenRest(*sound);
    ASSERT_EQ(at.size(), 1u) << "round " << round << ": the whole sound, once";
    // Within the first few mixings of the new output: not late.
    EXPECT_LE(at[0], 4 * kCallbackFrames) << "round " << round;
  }
}

TEST_F(OutputRestTest, ALostDeviceIsLetGoAndTheNextSoundOpensItAgain) {
  {
    // A device whose every write fails: SDL reports it gone, as when a
    // sound server ends.
    ScopedEnv gone("SDL_DISKAUDIOFILE", "/dev/full");
    ASSERT_EQ(manager_.InitDevice(this, DSSCL_PRIORITY, 2, kRate, 16), S_OK);
    manager_.Device()->SetRestDelay(std::chrono::seconds(30));  // only the loss closes it
    ASSERT_TRUE(Rests()) << "the lost device is let go";
  }
  auto sound = Load();
  ASSERT_TRUE(sound);
  // The server is back: asked for again a second after the loss at most,
  // a sound opens the output.
  ASSERT_TRUE(WaitFor([&] { return sound->Play() == S_OK; }));
  EXPECT_TRUE(manager_.Device()->OutputOpen());
  ASSERT_TRUE(WaitFor([&] { return !Playing(*sound); }));
  manager_.Device()->SetRestDelay(milliseconds(50));
  ASSERT_TRUE(Rests());
  EXPECT_EQ(FindAll(disk_.Left(), samples_).size(), 1u) << "heard on the device opened again";
}

}  // namespace

/*
 * Plays small generated WAV files through DSSoundManager and DSSound and compares what SDL's disk
 * driver wrote with the samples that went in. A typical test builds the file's bytes, loads them
 * with Load, calls Play, waits in Drain until the buffers stop and the output is flushed, then
 * reads the left or right side back. That output keeps growing during a test, so checks after a
 * second sound either count all matches or skip what was there before. Other tests read buffer
 * status, volume and memory directly, or check the error codes for bad files and wrong calls.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <numeric>

#include "audio/ds_sound.h"
#include "audio/ds_sound_manager.h"
#include "disk_audio.h"
#include "platform/audio/sound_results.h"

namespace {

using namespace audio_test;

constexpr std::uint32_t kRate = 22050;  // the device's: no resampling in the checks

// Values run from 100 to 2099, so no sample equals silence and a match cannot start in the quiet
// around a sound. The step 37 shares no factor with 2000, so the sequence repeats only after 2000
// samples.
std::vector<std::int16_t> Pattern(std::size_t n) {
  std::vector<std::int16_t> s(n);
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<std::int16_t>((i * 37) % 2000 + 100);
  return s;
}

class SoundTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so the tests may use the device without
  // checking it again.
  void SetUp() override {
    ASSERT_EQ(manager_.InitDevice(this, DSSCL_PRIORITY, 2, kRate, 16), S_OK);
  }

  // Calls without a name write over the same effect.wav. A test that needs several files side by
  // side must name them, as the table of refused formats does.
  std::wstring WriteWav(const Bytes& wav, const std::string& name = "effect.wav") {
    const auto path = disk_.Dir().File(name);
    WriteFile(path, wav);
    return Wide(path);
  }

  // Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value. A failed
  // load therefore comes back to the caller, which has to check the pointer before using it.
  std::unique_ptr<DSSound> Load(const Bytes& wav, std::uint32_t count, std::uint32_t flags = 0) {
    std::unique_ptr<DSSound> sound;
    EXPECT_EQ(
        manager_.CreateSound(&sound, WriteWav(wav).c_str(), flags, count, platform::GUID_NULL),
        S_OK);
    return sound;
  }

  // A status that cannot be read counts as not playing, so a failing GetStatus ends the wait in
  // Drain instead of prolonging it.
  static bool Playing(const DSSound& sound, std::uint32_t i) {
    std::uint32_t status = 0;
    return Succeeded(sound.Buffer(i)->GetStatus(&status)) && (status & DSBSTATUS_PLAYING);
  }

  // Waits until no buffer plays and what they played is in the output.
  void Drain(const DSSound& sound) {
    // An ASSERT that fails here leaves only Drain, not the calling test, which goes on to its own
    // checks with whatever output there is.
    ASSERT_TRUE(WaitFor([&] {
      for (std::uint32_t i = 0; i < sound.BufferCount(); ++i)
        if (Playing(sound, i)) return false;
      return true;
    }));
    // Flushed only after the last buffer has stopped; earlier, the end of a sound could still be
    // missing from the samples read next.
    ASSERT_TRUE(disk_.Flush());
  }

  // Plays the sound to its end; the left side's samples above 2900 in all
  // the output so far.
  double PlayAndCountLoud(DSSound& sound) {
    // Made for stereo files with 3000 on the left: the limit of 2900 tolerates small conversion
    // errors but leaves out silence. The count covers the whole output, so a caller playing
    // several sounds must subtract the earlier total.
    EXPECT_EQ(sound.Play(), S_OK);
    Drain(sound);
    const auto left = disk_.Left();  // also learns whether the sides differed
    EXPECT_TRUE(disk_.SidesDiffered());
    return static_cast<double>(
        std::count_if(left.begin(), left.end(), [](auto s) { return s > 2900; }));
  }

  DiskAudio disk_;  // before the manager: the device must open on the disk driver
  // Destroyed before disk_, as members go in reverse order; the sounds are locals of the test
  // bodies and are gone before both.
  DSSoundManager manager_;
};

// An exact match of all 2205 samples means that the sound went through without a change of gain or
// rate, and one match means it was not played twice.
TEST_F(SoundTest, PlayedSamplesAppearInTheOutput) {
  const auto samples = Pattern(kRate / 10);
  auto sound = Load(Wav(1, kRate, 16, Samples16(samples)), 1);
  ASSERT_TRUE(sound);
  ASSERT_EQ(sound->Play(), S_OK);
  Drain(*sound);
  EXPECT_EQ(FindAll(disk_.Left(), samples).size(), 1u);
  EXPECT_FALSE(disk_.SidesDiffered());  // mono reaches both sides
}

TEST_F(SoundTest, FiveBuffersSoundAtOnceAndASixthRequestLeavesThemPlaying) {
  constexpr std::int16_t kLevel = 1000;
  // 8820 frames, 0.4 seconds: long enough for all five copies to be still playing after the 60 ms
  // sleep and the sixth request.
  const std::size_t frames = kRate * 4 / 10;
  auto sound = Load(Wav(1, kRate, 16, Samples16(std::vector<std::int16_t>(frames, kLevel))), 5);
  ASSERT_TRUE(sound);
  for (int i = 0; i < 5; ++i) ASSERT_EQ(sound->Play(), S_OK);
  for (std::uint32_t i = 0; i < 5; ++i) EXPECT_TRUE(Playing(*sound, i)) << i;

  // Some of every copy has been mixed by now, so a restart would add more.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  // With every buffer busy the request still reports success, yet it must neither restart a copy
  // nor add another.
  ASSERT_EQ(sound->Play(), S_OK);
  for (std::uint32_t i = 0; i < 5; ++i) EXPECT_TRUE(Playing(*sound, i)) << i;

  Drain(*sound);
  const auto left = disk_.Left();
  // The peak reaches 5000 only where all five copies overlap. The sum, 5 * 1000 * 8820 = 44100000,
  // shows that each was heard once in full: silence adds nothing to it, while a restarted copy
  // would raise it.
  EXPECT_EQ(*std::max_element(left.begin(), left.end()), 5 * kLevel);
  EXPECT_EQ(std::accumulate(left.begin(), left.end(), std::int64_t{0}),
            std::int64_t{5} * kLevel * static_cast<std::int64_t>(frames));
}

TEST_F(SoundTest, FinishedBufferPlaysAgainFromTheStart) {
  const auto samples = Pattern(kRate / 20);
  auto sound = Load(Wav(1, kRate, 16, Samples16(samples)), 2);
  ASSERT_TRUE(sound);
  ASSERT_EQ(sound->Play(), S_OK);
  Drain(*sound);
  ASSERT_EQ(sound->Play(), S_OK);
  // The second Play must take buffer 0 again, since it is free once finished, rather than move on
  // to buffer 1.
  EXPECT_TRUE(Playing(*sound, 0));
  EXPECT_FALSE(Playing(*sound, 1));
  Drain(*sound);
  EXPECT_EQ(FindAll(disk_.Left(), samples).size(), 2u);
}

TEST_F(SoundTest, LostBufferIsRefilledFromTheStartAndPaddedWithSilence) {
  Bytes data(kRate / 10);
  // Bytes from 0x90 to 0xCF all lie above 0x80, the 8-bit silence, so data and padding cannot be
  // confused.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(0x90 + i % 64);
  const std::wstring path = WriteWav(Wav(1, kRate, 8, data), "eight.wav");
  std::unique_ptr<DSSound> sound;
  ASSERT_EQ(manager_.CreateSound(&sound, path.c_str(), 0, 3, platform::GUID_NULL), S_OK);

  // The file is held open: now it claims only half its data.
  const std::uint32_t half = static_cast<std::uint32_t>(data.size() / 2);
  {
    // The inner scope closes the stream, which puts the new size on disk before the refill reads
    // the file.
    std::fstream file(disk_.Dir().File("eight.wav"),
                      std::ios::in | std::ios::out | std::ios::binary);
    // Offset 40 follows from a 16-byte fmt chunk: 12 bytes of RIFF header, 8 + 16 for the fmt
    // chunk and 4 for the data chunk's name.
    file.seekp(40);  // the data chunk's size
    Bytes size;
    Put32(size, half);
    file.write(reinterpret_cast<const char*>(size.data()), 4);
  }
  // Play recovers from this loss and returns S_OK, whereas the same call with 0xFFFFFFFF, in the
  // test of the failing restore, makes it return the error.
  sound->Buffer(0)->LoseMemory(2, DSERR_BUFFERLOST);
  std::uint32_t status = 0;
  ASSERT_EQ(sound->Buffer(2)->GetStatus(&status), S_OK);
  EXPECT_EQ(status, DSBSTATUS_BUFFERLOST);  // the copies share the memory

  ASSERT_EQ(sound->Play(), S_OK);
  Drain(*sound);
  std::vector<std::int16_t> heard;
  // The expected 16-bit value of each byte: 0x90 becomes 0x10 << 8 = 4096, and 0xCF becomes 0x4F
  // << 8 = 20224, still within range.
  for (std::uint32_t i = 0; i < half; ++i)
    heard.push_back(static_cast<std::int16_t>((data[i] - 0x80) << 8));
  const auto left = disk_.Left();
  const auto at = FindAll(left, heard);
  ASSERT_EQ(at.size(), 1u);
  // The padding byte 0x80 converts to 0, so everything after the 1102 refilled samples has to be
  // exactly zero, with no remains of the old second half.
  EXPECT_TRUE(std::all_of(left.begin() + static_cast<long>(at[0] + half), left.end(),
                          [](std::int16_t s) { return s == 0; }));

  std::span<std::uint8_t> region;
  // Looks at the memory itself through another copy: the buffer keeps its full 2205 bytes, 1102
  // from the file and 1103 of padding.
  ASSERT_EQ(sound->Buffer(1)->Lock(0, static_cast<std::uint32_t>(data.size()), &region), S_OK);
  EXPECT_TRUE(std::equal(region.begin(), region.begin() + half, data.begin()));
  EXPECT_TRUE(std::all_of(region.begin() + half, region.end(), [](auto b) { return b == 0x80; }));
  EXPECT_EQ(sound->Buffer(1)->Unlock(region), S_OK);
}

// Silence is 0 for anything but 8-bit data: 0x80 there would be a loud
// offset in 16-bit samples.
TEST_F(SoundTest, ShortRefillOfSixteenBitDataPadsWithZeros) {
  const Bytes data = Samples16(Pattern(200));
  const std::wstring path = WriteWav(Wav(1, kRate, 16, data), "sixteen.wav");
  std::unique_ptr<DSSound> sound;
  ASSERT_EQ(manager_.CreateSound(&sound, path.c_str(), 0, 1, platform::GUID_NULL), S_OK);
  // Counts bytes, not samples: 400 bytes of data give 200, which is 100 whole 16-bit samples.
  const std::uint32_t half = static_cast<std::uint32_t>(data.size() / 2);
  {
    std::fstream file(disk_.Dir().File("sixteen.wav"),
                      std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(40);  // the data chunk's size
    Bytes size;
    Put32(size, half);
    file.write(reinterpret_cast<const char*>(size.data()), 4);
  }
  sound->Buffer(0)->LoseMemory(0, DSERR_BUFFERLOST);
  // The refill happens within Play, so the memory can be checked right after it without waiting
  // for the sound to end.
  ASSERT_EQ(sound->Play(), S_OK);

  std::span<std::uint8_t> region;
  ASSERT_EQ(sound->Buffer(0)->Lock(0, static_cast<std::uint32_t>(data.size()), &region), S_OK);
  EXPECT_TRUE(std::equal(region.begin(), region.begin() + half, data.begin()));
  EXPECT_TRUE(std::all_of(region.begin() + half, region.end(), [](auto b) { return b == 0; }));
  EXPECT_EQ(sound->Buffer(0)->Unlock(region), S_OK);
}

// Play must return at all, hand back the very error the restore gave, and leave the buffer marked
// as lost. The second round starts from the buffer the first one left lost.
TEST_F(SoundTest, RestoreThatKeepsFailingIsGivenUpAfterABoundedTime) {
  auto sound = Load(Wav(1, kRate, 16, Samples16(Pattern(100))), 1);
  ASSERT_TRUE(sound);
  for (const HRESULT error : {E_FAIL, DSERR_BUFFERLOST}) {
    SCOPED_TRACE(error);
    sound->Buffer(0)->LoseMemory(0xFFFFFFFF, error);
    EXPECT_EQ(sound->Play(), error);
    std::uint32_t status = 0;
    ASSERT_EQ(sound->Buffer(0)->GetStatus(&status), S_OK);
    EXPECT_EQ(status, DSBSTATUS_BUFFERLOST);
  }
}

TEST_F(SoundTest, VolumeIsAppliedOnlyWithVolumeControl) {
  auto controlled = Load(Wav(1, kRate, 16, Samples16(Pattern(100))), 3, DSBCAPS_CTRLVOLUME);
  ASSERT_TRUE(controlled);
  // Percent is held to 0..100, and each percent below 100 takes off 100 hundredths of a decibel:
  // 90 gives -1000 and 50 gives -5000. Zero percent is -10000.
  const std::pair<float, std::int32_t> cases[] = {{120, 0}, {-5, -10000}, {50, -5000}, {90, -1000}};
  for (const auto& [percent, applied] : cases) {
    controlled->SetVolume(percent);
    for (std::uint32_t i = 0; i < 3; ++i) {
      // Starts at 1, which no case expects, so a GetVolume that leaves it untouched is noticed.
      std::int32_t level = 1;
      ASSERT_EQ(controlled->Buffer(i)->GetVolume(&level), S_OK);
      EXPECT_EQ(level, applied) << percent << " on buffer " << i;
    }
  }

  // -6 dB halves the samples; a game sound (no flags) ignores the request.
  constexpr std::int16_t kLevel = 1000;
  const Bytes wav = Wav(1, kRate, 16, Samples16(std::vector<std::int16_t>(kRate / 20, kLevel)));
  const std::pair<std::uint32_t, std::int16_t> plays[] = {{DSBCAPS_CTRLVOLUME, kLevel / 2},
                                                          {0u, kLevel}};
  for (const auto& [flags, heard] : plays) {
    auto sound = Load(wav, 1, flags);
    ASSERT_TRUE(sound);
    // 94 percent is -600 hundredths, or -6 dB, a factor of about 0.501; the test expects exactly
    // 500 from 1000.
    sound->SetVolume(94);
    // The first sound's samples stay in the output, and the peak must come only from what this
    // round adds.
    const auto before = disk_.Left().size();
    ASSERT_EQ(sound->Play(), S_OK);
    Drain(*sound);
    const auto left = disk_.Left();
    EXPECT_EQ(*std::max_element(left.begin() + static_cast<long>(before), left.end()), heard);
  }
}

TEST_F(SoundTest, CreateSoundRefusesBadRequestsAndFormats) {
  // The byte rate follows from the given block align, so each refused case is wrong in the field
  // it names. Tags other than 1 get an empty extension size after the common fields.
  auto fmtChunk = [](std::uint16_t tag, std::uint16_t channels, std::uint16_t align,
                     std::uint16_t bits) {
    Bytes b;
    Put16(b, tag);
    Put16(b, channels);
    Put32(b, kRate);
    Put32(b, kRate * align);
    Put16(b, align);
    Put16(b, bits);
    if (tag != 1) Put16(b, 0);
    return Chunk("fmt ", b);
  };
  const Bytes data = Chunk("data", Counting(64));
  const std::wstring good = WriteWav(Wav(1, kRate, 16, Counting(64)), "good.wav");
  const std::wstring empty = WriteWav(Wav(1, kRate, 16, {}), "empty.wav");
  struct Case {
    const char* name;
    std::wstring path;
    std::uint32_t count;
    HRESULT expected;
  };
  const Case cases[] = {
      {"count 0", good, 0, E_INVALIDARG},
      {"missing file", Wide(disk_.Dir().File("absent.wav")), 1, E_FAIL},
      {"empty data", empty, 1, E_FAIL},
      {"non-PCM tag", WriteWav(Riff({fmtChunk(2, 1, 2, 16), data}), "a.wav"), 1, DSERR_BADFORMAT},
      {"zero channels", WriteWav(Riff({fmtChunk(1, 0, 2, 16), data}), "b.wav"), 1, DSERR_BADFORMAT},
      {"zero block align", WriteWav(Riff({fmtChunk(1, 1, 0, 16), data}), "c.wav"), 1,
       DSERR_BADFORMAT},
      {"40 bits", WriteWav(Riff({fmtChunk(1, 1, 5, 40), data}), "d.wav"), 1, DSERR_BADFORMAT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts with a real object, so the check below shows that a failed CreateSound clears the
    // caller's pointer and does not just leave it alone.
    auto sound = std::make_unique<DSSound>();
    EXPECT_EQ(manager_.CreateSound(&sound, c.path.c_str(), 0, c.count, platform::GUID_NULL),
              c.expected);
    EXPECT_FALSE(sound);
  }
  std::unique_ptr<DSSound> sound;
  // The file is a good one, which leaves the null argument as the only reason to refuse.
  EXPECT_EQ(manager_.CreateSound(nullptr, good.c_str(), 0, 1, platform::GUID_NULL), E_INVALIDARG);
  EXPECT_EQ(manager_.CreateSound(&sound, nullptr, 0, 1, platform::GUID_NULL), E_INVALIDARG);

  DSSoundManager withoutDevice;
  EXPECT_EQ(withoutDevice.CreateSound(&sound, good.c_str(), 0, 1, platform::GUID_NULL),
            CO_E_NOTINITIALIZED);
  EXPECT_EQ(withoutDevice.SetPrimaryFormat(2, kRate, 16), CO_E_NOTINITIALIZED);
  EXPECT_FALSE(sound);
}

TEST_F(SoundTest, OtherSampleFormatsAreConvertedForTheOutput) {
  // Stereo at half the rate: every frame becomes two, each side kept.
  Bytes data;
  for (int i = 0; i < 1000; ++i) {
    Put16(data, 3000);
    Put16(data, static_cast<std::uint16_t>(-3000));
  }
  auto sound = Load(Wav(2, kRate / 2, 16, data), 1);
  ASSERT_TRUE(sound);
  // 1000 frames at 11025 Hz become 2000 at 22050 Hz. The tolerance of 40 allows for samples that
  // the rate conversion changes, mostly where the sound starts and ends.
  EXPECT_NEAR(PlayAndCountLoud(*sound), 2000.0, 40.0);
}

// What sound editors save besides plain PCM: IEEE float, and the
// extensible form around PCM or float. The format goes to the device as
// read and plays as the same samples in 16-bit PCM would.
Bytes ExtensibleFmt(std::uint16_t channels, std::uint16_t bits, std::uint16_t subFormat,
                    std::uint16_t cbSize = 22) {
  // 0xFFFE is the tag that marks the extensible form; the real format then stands in subFormat, 1
  // for PCM and 3 for float.
  Bytes b = Fmt(channels, kRate, bits, 0xFFFE);
  Put16(b, cbSize);
  // A smaller size ends the chunk right after the size field, which yields the header that is too
  // short to name its real format.
  if (cbSize < 22) return b;
  Put16(b, bits);  // valid bits
  Put32(b, 3);     // front left and right
  Put16(b, subFormat);
  // These 14 bytes complete the 16-byte identifier begun by subFormat. With 2 bytes of valid bits
  // and 4 of speaker mask that makes the 22 that cbSize announces.
  for (std::uint8_t v :
       {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71})
    b.push_back(v);
  return b;
}

TEST_F(SoundTest, FloatAndExtensibleFilesPlay) {
  Bytes floats, pcm;
  for (int i = 0; i < 1000; ++i) {
    // Dividing by 32768 puts the sample on the float scale from -1 to 1, so both data sets should
    // come out as 3000 and -3000.
    for (const float v : {3000.0f / 32768.0f, -3000.0f / 32768.0f}) {
      std::uint32_t bits;
      std::memcpy(&bits, &v, 4);
      Put32(floats, bits);
    }
    Put16(pcm, 3000);
    Put16(pcm, static_cast<std::uint16_t>(-3000));
  }
  Bytes floatFmt = Fmt(2, kRate, 32, 3);
  Put16(floatFmt, 0);
  const std::pair<const char*, Bytes> files[] = {
      {"float", Riff({Chunk("fmt ", floatFmt), Chunk("data", floats)})},
      {"extensible float", Riff({Chunk("fmt ", ExtensibleFmt(2, 32, 3)), Chunk("data", floats)})},
      {"extensible PCM", Riff({Chunk("fmt ", ExtensibleFmt(2, 16, 1)), Chunk("data", pcm)})},
  };
  // The output keeps all that was played: each file adds its frames.
  double loudBefore = 0;
  for (const auto& [name, wav] : files) {
    SCOPED_TRACE(name);
    auto sound = Load(wav, 1);
    ASSERT_TRUE(sound);
    const double loud = PlayAndCountLoud(*sound);
    // Each file has 1000 frames at the device's own rate, so about 1000 loud samples are added;
    // the earlier total is taken off first.
    EXPECT_NEAR(loud - loudBefore, 1000.0, 20.0);
    loudBefore = loud;
  }

  // Each of these is near to an accepted file: float but 64 bits wide, extensible but with a
  // sub-format other than PCM or float, or extensible with its extension cut off.
  const std::pair<const char*, Bytes> refused[] = {
      {"64-bit float", Riff({Chunk("fmt ",
                                   [] {
                                     Bytes b = Fmt(1, kRate, 64, 3);
                                     Put16(b, 0);
                                     return b;
                                   }()),
                             Chunk("data", Counting(64))})},
      {"extensible ADPCM", Riff({Chunk("fmt ", ExtensibleFmt(1, 16, 2)), Chunk("data", pcm)})},
      {"extensible, short", Riff({Chunk("fmt ", ExtensibleFmt(1, 16, 1, 0)), Chunk("data", pcm)})},
  };
  for (const auto& [name, wav] : refused) {
    std::unique_ptr<DSSound> sound;
    EXPECT_EQ(manager_.CreateSound(&sound, WriteWav(wav).c_str(), 0, 1, platform::GUID_NULL),
              DSERR_BADFORMAT)
        << name;
    EXPECT_FALSE(sound);
  }
}

// Every format a sound may come in is heard as its own samples: each
// sample scaled to 16 bits (8-bit samples are unsigned around 128, wider
// ones keep their top 16 bits, floats run from -1 to 1), each side its own.
TEST_F(SoundTest, EveryAcceptedFormatIsHeardAsItsOwnSamples) {
  constexpr int kFrames = 800;
  // Known values, both signs, distinct for every file (an offset each).
  const auto value = [](int file, int i, int side) {
    // For file 1 and frame 1 the left value is -(37 + 11 + 100) = -148 and the right one 74.
    // Opposite signs and half the size make swapped or mixed sides show up.
    const int v = ((i * 37 + file * 11) % 2000 + 100) * (i % 2 ? -1 : 1);
    return static_cast<std::int16_t>(side == 0 ? v : -v / 2);
  };
  enum Encoding { U8, S16, S24, S32, F32 };
  const auto put = [](Bytes& b, Encoding e, std::int16_t v) {
    switch (e) {
      case U8:
        // Only the high byte survives: 600 / 256 = 2 is stored as 130 and heard as 512. The
        // division drops the fraction towards zero for both signs, just as in heard below.
        b.push_back(static_cast<std::uint8_t>(128 + v / 256));
        break;
      case S16:
        Put16(b, static_cast<std::uint16_t>(v));
        break;
      case S24: {  // low bits below the 16 heard
        // The added 0x35 fills the lowest byte, which must vanish in the output. Keeping the top
        // 16 bits gives v back for negative values too.
        const auto s = static_cast<std::uint32_t>(v * 256 + 0x35);
        for (int k = 0; k < 3; ++k) b.push_back(static_cast<std::uint8_t>(s >> (8 * k)));
        break;
      }
      case S32:
        Put32(b, static_cast<std::uint32_t>(v * 65536 + 0x1234));
        break;
      case F32: {
        // The division by a power of two is exact for a 16-bit value, so the float must be heard
        // as v itself, without a rounding allowance.
        const float f = static_cast<float>(v) / 32768.0f;
        std::uint32_t bits;
        std::memcpy(&bits, &f, 4);
        Put32(b, bits);
        break;
      }
    }
  };
  const auto heard = [](Encoding e, std::int16_t v) {
    return static_cast<std::int16_t>(e == U8 ? v / 256 * 256 : v);
  };
  const auto plainFmt = [](std::uint16_t channels, std::uint16_t bits, std::uint16_t tag) {
    Bytes b = Fmt(channels, kRate, bits, tag);
    if (tag != 1) Put16(b, 0);
    return b;
  };
  struct Case {
    const char* name;
    Encoding encoding;
    std::uint16_t channels;
    Bytes fmt;
  };
  const Case cases[] = {
      {"8-bit PCM", U8, 1, plainFmt(1, 8, 1)},
      {"16-bit PCM", S16, 1, plainFmt(1, 16, 1)},
      {"16-bit PCM stereo", S16, 2, plainFmt(2, 16, 1)},
      {"24-bit PCM stereo", S24, 2, plainFmt(2, 24, 1)},
      {"32-bit PCM", S32, 1, plainFmt(1, 32, 1)},
      {"32-bit float", F32, 1, plainFmt(1, 32, 3)},
      {"32-bit float stereo", F32, 2, plainFmt(2, 32, 3)},
      {"extensible 8-bit PCM", U8, 1, ExtensibleFmt(1, 8, 1)},
      {"extensible 16-bit PCM stereo", S16, 2, ExtensibleFmt(2, 16, 1)},
      {"extensible 24-bit PCM", S24, 1, ExtensibleFmt(1, 24, 1)},
      {"extensible 32-bit PCM stereo", S32, 2, ExtensibleFmt(2, 32, 1)},
      {"extensible 32-bit float stereo", F32, 2, ExtensibleFmt(2, 32, 3)},
  };
  int file = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Numbers the files from 1; the number shifts the values by 11 per file, so one file's samples
    // do not pass for another's.
    ++file;
    Bytes data;
    std::vector<std::int16_t> left, right;
    for (int i = 0; i < kFrames; ++i) {
      for (int side = 0; side < c.channels; ++side) put(data, c.encoding, value(file, i, side));
      left.push_back(heard(c.encoding, value(file, i, 0)));
      // With one channel this is side 0 again, so a mono file is expected to sound the same on the
      // right as on the left.
      right.push_back(heard(c.encoding, value(file, i, c.channels - 1)));
    }
    const std::size_t before = disk_.Left().size();
    auto sound = Load(Riff({Chunk("fmt ", c.fmt), Chunk("data", data)}), 1);
    ASSERT_TRUE(sound);
    ASSERT_EQ(sound->Play(), S_OK);
    Drain(*sound);
    // Only what this file added to the output.
    std::vector<std::int16_t> outLeft = disk_.Left(), outRight = disk_.Right();
    outLeft.erase(outLeft.begin(), outLeft.begin() + static_cast<long>(before));
    outRight.erase(outRight.begin(), outRight.begin() + static_cast<long>(before));
    // The search must find the whole sequence once on the left and at the same place on the right,
    // so a side that is delayed against the other fails even when its samples are correct.
    const std::vector<std::size_t> atLeft = FindAll(outLeft, left);
    EXPECT_EQ(atLeft.size(), 1u) << "the left side's samples";
    EXPECT_EQ(FindAll(outRight, right), atLeft) << "the right side's, with them";
  }
}

TEST_F(SoundTest, PrimaryFormatIsTheDevicesOutput) {
  const platform::WaveFormat& primary = manager_.Device()->PrimaryFormat();
  // Two channels of 2 bytes make 4 bytes a frame, and 22050 * 4 = 88200 bytes a second.
  EXPECT_EQ(primary.blockAlign, 4);
  EXPECT_EQ(primary.avgBytesPerSec, 88200u);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
  EXPECT_EQ(rate, 22050);
  EXPECT_EQ(format, AUDIO_S16SYS);
  EXPECT_EQ(channels, 2);

  // Another format reopens the output only while nothing else uses it.
  auto sound = Load(Wav(1, kRate, 16, Counting(64)), 1);
  EXPECT_EQ(manager_.SetPrimaryFormat(2, 44100, 16), DSERR_ALLOCATED);
  // Releasing the only sound is what lets the same request succeed on the next line.
  sound.reset();
  EXPECT_EQ(manager_.SetPrimaryFormat(2, 44100, 16), S_OK);
  ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
  EXPECT_EQ(rate, 44100);
  EXPECT_EQ(manager_.SetPrimaryFormat(2, 22050, 12), DSERR_BADFORMAT);
  EXPECT_EQ(manager_.InitDevice(this, DSSCL_NORMAL, 2, kRate, 16), DSERR_PRIOLEVELNEEDED);
}

TEST_F(SoundTest, TwoManagersShareOneOutput) {
  auto frameSound = Load(Wav(1, kRate, 16, Samples16(Pattern(kRate / 10))), 1);
  {
    DSSoundManager view;
    // The view asks for the same format while the frame's manager has the output open, and shares
    // it rather than opening a second one.
    ASSERT_EQ(view.InitDevice(this, DSSCL_PRIORITY, 2, kRate, 16), S_OK);
    std::unique_ptr<DSSound> viewSound;
    ASSERT_EQ(view.CreateSound(&viewSound, WriteWav(Wav(1, kRate, 16, Counting(64))).c_str(), 0, 4,
                               platform::GUID_NULL),
              S_OK);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec returns how many times the device has been opened, so 1 means that the second
    // manager did not open it again.
    EXPECT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);  // opened once
    EXPECT_EQ(viewSound->Play(), S_OK);
  }
  // The view's manager and its sound, which was just started, are gone by now; the output must
  // stay open for the sound that is left.
  ASSERT_EQ(frameSound->Play(), S_OK);
  EXPECT_TRUE(Playing(*frameSound, 0));
  frameSound.reset();
  // Initialising the same manager a second time must not add an opening either, so the count below
  // is still 1.
  manager_.InitDevice(this, DSSCL_PRIORITY, 2, kRate, 16);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  EXPECT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
}

// Runs without the fixture, so there is no device. SetVolume has no result to check and only has
// to return, and the refused InitBuffers must leave the sound as unusable as before.
TEST(DSSoundAlone, RefusesUseBeforeItHasBuffers) {
  DSSound sound;
  EXPECT_EQ(sound.Play(), CO_E_NOTINITIALIZED);
  sound.SetVolume(50);
  EXPECT_EQ(sound.InitBuffers(100, {}, std::make_unique<WavReader>()), E_INVALIDARG);
  EXPECT_EQ(sound.Play(), CO_E_NOTINITIALIZED);
}

}  // namespace

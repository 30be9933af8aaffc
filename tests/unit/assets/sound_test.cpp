/*
 * Checks the generated sounds at two levels: first byte by byte, with a RIFF chunk walk for the
 * effects and a frame-by-frame walk for the music, then by loading them through SDL_mixer. The
 * byte checks need no audio device. The last test opens one through MixerSession, which has to
 * outlive whatever is loaded under it.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "asset_files.h"

namespace {

const char* const kEffects[] = {"rotate.wav",   "move.wav",   "state.wav",
                                "bang.wav",     "drops.wav",  "fade.wav",
                                "SetPiece.wav", "tumble.wav", "gameover.wav"};

struct Wave {
  std::uint32_t tag = 0, channels = 0, rate = 0, avgBytes = 0, align = 0, bits = 0;
  // An offset into the file's bytes, just past the chunk's 8-byte header; the samples are not
  // copied.
  std::size_t dataAt = 0, dataSize = 0;
};

// Walks the RIFF chunks the way the game's reader does, bounded by the file.
std::optional<Wave> ReadWave(const Bytes& b, std::string& why) {
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
    why = "not RIFF WAVE";
    return std::nullopt;
  }
  // The RIFF size leaves out the 8 bytes of tag and size before it: a 50-byte file must say 42.
  if (U32At(b, 4) != b.size() - 8) {
    why = "RIFF size differs from the file";
    return std::nullopt;
  }
  Wave w;
  bool haveFormat = false, haveData = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id(b.begin() + at, b.begin() + at + 4);
    const std::size_t size = *U32At(b, at + 4);
    // Compared by subtraction, which cannot wrap because the loop holds at + 8 <= b.size().
    if (size > b.size() - at - 8) {
      why = "chunk " + id + " runs past the end";
      return std::nullopt;
    }
    // With 16 bytes promised and the chunk known to lie inside the file, the six reads below
    // always have a value to dereference.
    if (id == "fmt " && size >= 16) {
      w.tag = *U16At(b, at + 8);
      w.channels = *U16At(b, at + 10);
      w.rate = *U32At(b, at + 12);
      w.avgBytes = *U32At(b, at + 16);
      w.align = *U16At(b, at + 20);
      w.bits = *U16At(b, at + 22);
      haveFormat = true;
    } else if (id == "data") {
      w.dataAt = at + 8;
      w.dataSize = size;
      haveData = true;
    }
    // Chunks start on even offsets, so an odd size is followed by a pad byte it does not count: 5
    // data bytes move on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  if (!haveFormat || !haveData) {
    why = "no fmt or data chunk";
    return std::nullopt;
  }
  return w;
}

TEST(SoundEffects, EachIsAShortAudiblePcmWaveThatEndsInSilence) {
  for (const char* name : kEffects) {
    SCOPED_TRACE(name);
    const Bytes b = ReadBytes(FreshAssets() / "Sounds" / name);
    std::string why;
    const auto w = ReadWave(b, why);
    ASSERT_TRUE(w) << why;
    EXPECT_EQ(w->tag, 1u);
    EXPECT_TRUE(w->channels == 1 || w->channels == 2);
    EXPECT_EQ(w->rate, 22050u);
    EXPECT_EQ(w->bits, 16u);
    EXPECT_EQ(w->align, w->channels * 2);
    EXPECT_EQ(w->avgBytes, w->rate * w->align);
    // The data chunk is exactly the rest of the file: nothing cut off.
    EXPECT_EQ(w->dataAt + w->dataSize, b.size());
    ASSERT_EQ(w->dataSize % w->align, 0u);

    const std::size_t frames = w->dataSize / w->align;
    const double seconds = static_cast<double>(frames) / w->rate;
    EXPECT_GT(seconds, 0.02);
    EXPECT_LT(seconds, 2.0);
    int peak = 0, last = 0;
    for (std::size_t i = 0; i < w->dataSize / 2; ++i) {
      // The cast restores the sign U16At drops: 0xFFFE becomes -2. Stereo samples alternate, so
      // the peak covers both channels.
      const int s = static_cast<std::int16_t>(*U16At(b, w->dataAt + 2 * i));
      peak = std::max(peak, std::abs(s));
      last = s;
    }
    EXPECT_GT(peak, 8000);
    EXPECT_LT(std::abs(last), 1000) << "an abrupt end clicks";
  }
}

// MPEG audio frame header: the length in bytes of the frame starting at
// `at`, 0 when there is no valid header there.
std::size_t Mp3FrameLength(const Bytes& b, std::size_t at, std::uint32_t& sampleRate,
                           std::uint32_t& samples) {
  if (at + 4 > b.size()) return 0;
  const std::uint32_t h = (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
  if ((h >> 21) != 0x7FF) return 0;
  const int version = (h >> 19) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
  const int layer = (h >> 17) & 3;    // 1 is layer III
  const int bitrateIndex = (h >> 12) & 15;
  const int rateIndex = (h >> 10) & 3;
  const int padding = (h >> 9) & 1;
  // Reserved values and the free bitrate (index 0) give no usable length. Refusing 15 and rate
  // index 3 also keeps the table lookups below in range.
  if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
    return 0;
  }
  static const int kbpsV1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  static const int kbpsV2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  static const std::uint32_t ratesV1[] = {44100, 48000, 32000};
  const bool v1 = version == 3;
  // MPEG-2 halves the MPEG-1 rate and MPEG-2.5 quarters it: 44100, 22050, 11025.
  sampleRate = ratesV1[rateIndex] >> (v1 ? 0 : version == 2 ? 1 : 2);
  samples = v1 ? 1152 : 576;
  const int kbps = v1 ? kbpsV1[bitrateIndex] : kbpsV2[bitrateIndex];
  // Samples per frame / 8 * 1000 gives the factor. MPEG-1 at 128 kbps and 44100 Hz: 144000 * 128 /
  // 44100 = 417, or 418 with padding.
  return (v1 ? 144000u : 72000u) * kbps / sampleRate + padding;
}

TEST(Music, IsAnUnbrokenMp3StreamOfHalfAMinuteToAMinute) {
  const Bytes b = ReadBytes(FreshAssets() / "Sounds" / "Morvelan.mp3");
  std::size_t at = 0;
  if (b.size() >= 10 && std::string(b.begin(), b.begin() + 3) == "ID3") {
    // The ID3 size holds 7 bits per byte and excludes the 10-byte header: bytes 0, 0, 2, 1 mean
    // 257, so the audio starts at 267.
    at = 10 + ((b[6] & 0x7F) << 21 | (b[7] & 0x7F) << 14 | (b[8] & 0x7F) << 7 | (b[9] & 0x7F));
  }
  std::uint32_t rate = 0, firstRate = 0, samples = 0;
  double seconds = 0;
  int frames = 0;
  while (at < b.size()) {
    const std::size_t length = Mp3FrameLength(b, at, rate, samples);
    // Has to end the test, since a zero length would leave the loop at the same byte for good.
    ASSERT_GT(length, 0u) << "no frame header at byte " << at;
    if (frames == 0) firstRate = rate;
    ASSERT_EQ(rate, firstRate);
    seconds += static_cast<double>(samples) / rate;
    ++frames;
    at += length;
  }
  EXPECT_EQ(at, b.size()) << "the last frame is cut off";
  EXPECT_TRUE(firstRate == 44100 || firstRate == 22050);
  EXPECT_GE(seconds, 30.0);
  EXPECT_LE(seconds, 60.0);
}

struct MixerSession {
  MixerSession() {
    // Headless unless the caller chose a driver.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Mix_Init answers a mask of the decoders it has ready, so the MP3 bit is tested rather than
    // zero for success.
    ok = SDL_Init(SDL_INIT_AUDIO) == 0 && (Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) != 0 &&
         Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) == 0;
  }
  ~MixerSession() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
  }
  bool ok = false;
};

TEST(SoundFiles, TheAudioLibraryPlaysEveryOne) {
  MixerSession session;
  ASSERT_TRUE(session.ok) << SDL_GetError();
  for (const char* name : kEffects) {
    // Loading converts to the open device's format, so the session comes first; being declared
    // later, the chunk is freed before the mixer closes.
    std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk(
        Mix_LoadWAV((FreshAssets() / "Sounds" / name).c_str()), Mix_FreeChunk);
    EXPECT_NE(chunk, nullptr) << name << ": " << SDL_GetError();
  }
  std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)> music(
      Mix_LoadMUS((FreshAssets() / "Sounds" / "Morvelan.mp3").c_str()), Mix_FreeMusic);
  ASSERT_NE(music, nullptr) << SDL_GetError();
  EXPECT_EQ(Mix_GetMusicType(music.get()), MUS_MP3);
  // A duration the library cannot tell comes back negative and fails here.
  EXPECT_GE(Mix_MusicDuration(music.get()), 30.0);
  EXPECT_LE(Mix_MusicDuration(music.get()), 60.0);
}

}  // namespace

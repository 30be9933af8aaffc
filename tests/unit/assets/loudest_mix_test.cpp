// The default sounds' levels, heard as the game plays them: through its own
// sound manager and music player, mixed by SDL into the disk audio driver's
// output. The loudest moment of play is the music under a four-row clear's
// explosions and a landing; it must not clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "asset_files.h"
#include "audio/ds_sound.h"
#include "audio/ds_sound_manager.h"
#include "audio/music_player.h"
#include "disk_audio.h"
#include "platform/audio/sound_device.h"

namespace {

using audio_test::DiskAudio;
using audio_test::ScopedEnv;
using audio_test::WaitFor;

constexpr double kFullScale = 32767.0;
constexpr std::uint32_t kPriorityLevel = 2;  // DSSCL_PRIORITY

int Peak(const std::vector<std::int16_t>& samples) {
  int peak = 0;
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(int{s}));
  return peak;
}

double Dbfs(int peak) {
  return 20.0 * std::log10(std::max(peak, 1) / kFullScale);
}

std::wstring SoundFile(const char* name) {
  return audio_test::Wide(FreshAssets() / "Sounds" / name);
}

// The whole loop of the music at the game's level (100): its loudest
// sample. The driver waits 1 ms instead of a buffer's 23 ms, so the 40 s
// loop plays in about two seconds (with no wait at all it would hold the
// device's lock and starve the test).
int MusicPeak() {
  DiskAudio disk;
  ScopedEnv fast("SDL_DISKAUDIODELAY", "1");
  CMusicPlayer music;
  if (music.Load(SoundFile("Morvelan.mp3")) != S_OK) return -1;
  std::atomic<bool> ended{false};
  music.SetEventWindow([&] { ended = true; });
  music.SetVolume(100.0f);
  if (music.Play() != S_OK) return -1;
  if (!WaitFor([&] { return ended.load(); }, std::chrono::seconds(30))) return -1;
  music.Stop();
  return Peak(disk.Left());
}

struct Cue {
  double at;  // seconds from the start
  DSSound* sound;
};

// Plays the cues in real time through the disk driver, so SDL mixes them
// as it would in play: the loudest sample, 0 when the machine was too busy
// to keep to the times (the caller tries again), -1 when nothing played.
int PlayCues(DiskAudio& disk, const std::vector<Cue>& cues) {
  using Clock = std::chrono::steady_clock;
  const std::uintmax_t before = disk.Bytes();
  const auto start = Clock::now();
  bool late = false;
  for (const Cue& cue : cues) {
    const auto due = start + std::chrono::microseconds(static_cast<long long>(cue.at * 1e6));
    std::this_thread::sleep_until(due);
    cue.sound->Play();
    late = late || Clock::now() - due > std::chrono::milliseconds(20);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(800));  // played out
  if (!disk.Flush() || disk.Bytes() <= before) return -1;
  if (late) return 0;
  std::vector<std::int16_t> left = disk.Left();
  left.erase(left.begin(),
             left.begin() + static_cast<long>(std::min<std::uintmax_t>(before / 4, left.size())));
  return Peak(left);
}

// A four-row clear as the game schedules it: a row's explosion every 100 ms
// from the lowest up, each with its burst; the bands fall for about 0.26 s
// from 0.15 s and land with the boom. The next piece lands at that moment
// too.
int ClearPeak() {
  DiskAudio disk;
  DSSoundManager manager;
  int owner = 0;
  if (manager.InitDevice(&owner, kPriorityLevel, 2, 22050, 16) != S_OK) return -1;
  std::unique_ptr<DSSound> tumble, bang, setPiece;
  // The buffer counts the view creates them with.
  manager.CreateSound(&tumble, SoundFile("tumble.wav").c_str(), 0, 4, platform::GUID_NULL);
  manager.CreateSound(&bang, SoundFile("bang.wav").c_str(), 0, 2, platform::GUID_NULL);
  manager.CreateSound(&setPiece, SoundFile("SetPiece.wav").c_str(), 0, 3, platform::GUID_NULL);
  if (!tumble || !bang || !setPiece) return -1;
  const std::vector<Cue> cues{{0.0, tumble.get()}, {0.1, tumble.get()}, {0.2, tumble.get()},
                              {0.3, tumble.get()}, {0.41, bang.get()},  {0.41, setPiece.get()}};
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (const int peak = PlayCues(disk, cues); peak != 0) return peak;
  }
  return -1;
}

TEST(LoudestMix, MusicUnderAFourRowClearAndALandingDoesNotClip) {
  const int music = MusicPeak();
  ASSERT_GT(music, 0) << "the music did not play through the disk driver";
  const int clear = ClearPeak();
  ASSERT_GT(clear, 0) << "the effects did not play through the disk driver";
  std::printf("music peak %d (%.1f dBFS), clear and landing peak %d (%.1f dBFS), sum %.1f dBFS\n",
              music, Dbfs(music), clear, Dbfs(clear), Dbfs(music + clear));
  // Wherever in the loop the clear falls, the mix stays below full scale,
  // with a little room for the MP3 decoder and the resampler.
  EXPECT_LT(music + clear, 0.95 * kFullScale);
  // Still heard over the music.
  EXPECT_GT(clear, music / 2);
}

}  // namespace

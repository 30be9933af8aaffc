// With no working audio output every operation fails cleanly and quietly.
#include <gtest/gtest.h>

#include <filesystem>

#include "audio/ds_sound_manager.h"
#include "audio/music_player.h"
#include "disk_audio.h"
#include "platform/audio/sound_results.h"

namespace {

using namespace audio_test;

TEST(NoAudioDevice, EveryOperationFailsCleanly) {
  TempDir dir;
  WriteFile(dir.File("a.wav"), Wav(1, 22050, 16, Counting(100)));
  WriteFile(dir.File("m.mp3"), Counting(100));
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  ::testing::internal::CaptureStderr();

  DSSoundManager manager;
  EXPECT_EQ(manager.InitDevice(&dir, DSSCL_PRIORITY, 2, 22050, 16), DSERR_NODRIVER);
  EXPECT_EQ(manager.Device(), nullptr);
  EXPECT_EQ(manager.SetPrimaryFormat(2, 22050, 16), CO_E_NOTINITIALIZED);
  std::unique_ptr<DSSound> sound;
  EXPECT_EQ(manager.CreateSound(&sound, Wide(dir.File("a.wav")).c_str(), 0, 4, platform::GUID_NULL),
            CO_E_NOTINITIALIZED);
  EXPECT_FALSE(sound);

  CMusicPlayer music;
  EXPECT_EQ(music.Load(Wide(dir.File("m.mp3"))), DSERR_NODRIVER);
  std::wstring name = L"x";
  music.GetFileName(&name);
  EXPECT_EQ(name, L"");  // a stream that cannot be made clears the name
  EXPECT_EQ(music.SetEventWindow([] {}), E_FAIL);
  EXPECT_EQ(music.Play(), E_FAIL);
  EXPECT_EQ(music.Stop(), E_FAIL);
  EXPECT_EQ(music.Rewind(), E_FAIL);
  music.SetVolume(90);
  EXPECT_EQ(music.GetVolume(), 0.0f);
  EXPECT_EQ(music.HandleGraphEvents(), S_OK);

  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// ALSA writes its complaints about a missing card to standard error, eight
// lines on a machine without one; the game's own one line says it instead
// (the frame writes it, from the reason kept here).
TEST(NoAudioDevice, TheSoundLibrarySaysNothingAndTheReasonIsKept) {
  TempDir dir;
  const std::string config = "pcm.!default { type plug slave.pcm \"nosuchpcm\" }\n";
  WriteFile(dir.File(".asoundrc"), Bytes(config.begin(), config.end()));
  ScopedEnv home("HOME", dir.Path().string());
  ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
  ::testing::internal::CaptureStderr();
  DSSoundManager manager;
  EXPECT_EQ(manager.InitDevice(&dir, DSSCL_PRIORITY, 2, 22050, 16), DSERR_NODRIVER);
  EXPECT_NE(manager.NoDeviceReason(), "");
  DSSoundManager view;  // the second asks the same: the same answer, at once
  EXPECT_EQ(view.InitDevice(&dir, DSSCL_PRIORITY, 2, 22050, 16), DSERR_NODRIVER);
  EXPECT_EQ(view.NoDeviceReason(), manager.NoDeviceReason());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// Finding out that there is no output takes long; once it failed, the
// game does not ask again. The disk driver shows it: its output file
// cannot be made at first, later it could, and still nothing is opened.
TEST(NoAudioDevice, AFailedOutputIsNotTriedAgainInTheRun) {
  TempDir dir;
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", dir.File("later/mixed.raw").string());
  DSSoundManager frame, view;
  CMusicPlayer music;
  ASSERT_EQ(frame.InitDevice(&dir, DSSCL_PRIORITY, 2, 22050, 16), DSERR_NODRIVER);
  std::filesystem::create_directory(dir.File("later"));  // it would open now
  EXPECT_EQ(view.InitDevice(&dir, DSSCL_PRIORITY, 2, 22050, 16), DSERR_NODRIVER);
  EXPECT_EQ(music.Load(Wide(dir.File("m.mp3"))), DSERR_NODRIVER);
  EXPECT_FALSE(std::filesystem::exists(dir.File("later/mixed.raw"))) << "never opened";

  // Another choice of driver is another question.
  ScopedEnv dummy("SDL_AUDIODRIVER", "dummy");
  EXPECT_EQ(view.InitDevice(&dir, DSSCL_PRIORITY, 2, 22050, 16), S_OK);
}

}  // namespace

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "audio/music_player.h"
#include "disk_audio.h"
#include "platform/audio/music_stream.h"
#include "platform/audio/song_decoder.h"
#include "platform/audio/sound_device.h"
#include "platform/audio/sound_results.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "platform/window/window_system.h"

namespace {

using namespace audio_test;

constexpr std::uint32_t kRate = 22050;

// Loud stretches of the output, in 10 ms windows: start and length.
std::vector<std::pair<std::size_t, std::size_t>> LoudStretches(const std::vector<std::int16_t>& s) {
  // At 22050 Hz a window is 220 samples. A shorter remainder at the end is not measured, and an
  // empty output gives no stretches.
  constexpr std::size_t kWindow = kRate / 100;
  std::vector<std::pair<std::size_t, std::size_t>> stretches;
  bool loud = false;
  for (std::size_t w = 0; (w + 1) * kWindow <= s.size(); ++w) {
    double energy = 0;
    for (std::size_t i = w * kWindow; i < (w + 1) * kWindow; ++i) energy += double(s[i]) * s[i];
    // Root mean square, so a tone counts whatever its phase: the sine of amplitude 16000 has about
    // 11300, well over the limit.
    const bool now = std::sqrt(energy / kWindow) > 3000;
    if (now && !loud) stretches.push_back({w, 0});
    if (now) ++stretches.back().second;
    loud = now;
  }
  return stretches;
}

class MusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    noticeType_ = SDL_RegisterEvents(1);
    ASSERT_NE(noticeType_, static_cast<Uint32>(-1));
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

  // A tone of `toneSeconds` then `quietSeconds` of silence, as MP3.
  std::wstring MakeMp3(const std::string& name, double toneSeconds, double quietSeconds) {
    std::vector<std::int16_t> samples;
    for (std::size_t i = 0; i < std::size_t(toneSeconds * kRate); ++i)
      samples.push_back(static_cast<std::int16_t>(16000 * std::sin(2 * M_PI * 440.0 * i / kRate)));
    samples.resize(samples.size() + std::size_t(quietSeconds * kRate), 0);
    const auto wav = disk_.Dir().File(name + ".wav");
    const auto mp3 = disk_.Dir().File(name + ".mp3");
    WriteFile(wav, Wav(1, kRate, 16, Samples16(samples)));
    const std::string command =
        "lame --quiet -b 64 '" + wav.string() + "' '" + mp3.string() + "' 2>/dev/null";
    // The empty path is what MP3_OR_SKIP looks for, to skip the test instead of failing it.
    if (std::system(command.c_str()) != 0 || !std::filesystem::exists(mp3)) return {};
    return Wide(mp3);
  }

  // What the window layer plugs in: a posted message, here an SDL event.
  platform::StreamNotice Notice() {
    // Called on the audio thread, so it does no more than store the thread id and push. The id
    // goes first, so that it is there once the event is taken. The closure holds this, so the
    // fixture must outlive its use.
    return [this] {
      noticeThread_ = std::this_thread::get_id();
      SDL_Event event{};
      event.type = noticeType_;
      SDL_PushEvent(&event);
    };
  }

  // The window thread's part: pump events until the notice comes.
  bool WaitForNotice(int timeoutMs = 5000) {
    // Waits in slices of 20 ms, so the deadline holds even when other events keep coming; those
    // are dropped. SDL_TICKS_PASSED stays right when the tick counter wraps.
    const Uint32 until = SDL_GetTicks() + static_cast<Uint32>(timeoutMs);
    SDL_Event event;
    while (!SDL_TICKS_PASSED(SDL_GetTicks(), until)) {
      if (SDL_WaitEventTimeout(&event, 20) && event.type == noticeType_) return true;
    }
    return false;
  }

  DiskAudio disk_;
  Uint32 noticeType_ = 0;
  std::atomic<std::thread::id> noticeThread_{};
};

// GTEST_SKIP returns from the function it stands in and the path must stay visible to the test, so
// these are bare statements for use in the test body itself.
#define MP3_OR_SKIP(var, ...)                    \
  const std::wstring var = MakeMp3(__VA_ARGS__); \
  if (var.empty()) GTEST_SKIP() << "the lame encoder is not available"

// The 0.15 s of silence keeps the two playings apart as separate stretches. The second notice is
// left unhandled, so no third start follows before Stop.
TEST_F(MusicTest, LoopedMusicStartsAgainFromTheBeginningOnItsEndNotice) {
  MP3_OR_SKIP(mp3, "loop", 0.25, 0.15);
  CMusicPlayer player;
  ASSERT_EQ(player.Load(mp3), S_OK);
  player.SetLoop(true);
  ASSERT_EQ(player.SetEventWindow(Notice()), S_OK);
  player.SetVolume(100);
  ASSERT_EQ(player.Play(), S_OK);

  ASSERT_TRUE(WaitForNotice());
  EXPECT_NE(noticeThread_.load(), std::this_thread::get_id());  // sent from the audio thread
  EXPECT_EQ(player.HandleGraphEvents(), S_OK);
  ASSERT_TRUE(WaitForNotice());  // played to its end a second time
  ASSERT_EQ(player.Stop(), S_OK);
  ASSERT_TRUE(disk_.Flush());

  const auto stretches = LoudStretches(disk_.Left());
  ASSERT_EQ(stretches.size(), 2u);
  // The tone of 0.25 s is 25 windows of 10 ms, with some room for what encoding does at the edges;
  // a restart from the middle would give a clearly shorter second stretch.
  EXPECT_NEAR(double(stretches[1].second), double(stretches[0].second), 2.0);
  EXPECT_NEAR(double(stretches[0].second), 25.0, 3.0);
}

// Tags are no part of the song: one in front (the mixer is never shown
// it) leaves the tone, its loop and its start as they were.
TEST_F(MusicTest, ATagInFrontOfTheSongChangesNothingHeard) {
  MP3_OR_SKIP(mp3, "tagged", 0.25, 0.15);
  std::ifstream in(disk_.Dir().File("tagged.mp3"), std::ios::binary);
  const Bytes song((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The length is given because the text contains zero bytes: 4 of id, 4 of size, 2 of flags, 1 of
  // encoding and 8 of title make 19. The size, 9, counts just the encoding and title.
  const std::string title("TIT2\0\0\0\x09\0\0\0Morvelan", 19);
  // An ID3v2 header has 10 bytes, the last four its size in 7-bit groups; 19 is under 128, so the
  // lowest byte holds it alone.
  Bytes tagged = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, std::uint8_t(title.size())};
  tagged.insert(tagged.end(), title.begin(), title.end());
  tagged.insert(tagged.end(), song.begin(), song.end());
  const auto file = disk_.Dir().File("tagged-copy.mp3");
  WriteFile(file, tagged);

  CMusicPlayer player;
  ASSERT_EQ(player.Load(Wide(file)), S_OK);
  player.SetLoop(true);
  ASSERT_EQ(player.SetEventWindow(Notice()), S_OK);
  ASSERT_EQ(player.Play(), S_OK);
  ASSERT_TRUE(WaitForNotice());
  EXPECT_EQ(player.HandleGraphEvents(), S_OK);
  ASSERT_TRUE(WaitForNotice());
  ASSERT_EQ(player.Stop(), S_OK);
  ASSERT_TRUE(disk_.Flush());
  const auto stretches = LoudStretches(disk_.Left());
  ASSERT_EQ(stretches.size(), 2u);
  EXPECT_NEAR(double(stretches[0].second), 25.0, 3.0);
  EXPECT_NEAR(double(stretches[1].second), double(stretches[0].second), 2.0);
}

TEST_F(MusicTest, WithoutTheLoopFlagTheMusicStaysAtItsEnd) {
  MP3_OR_SKIP(mp3, "once", 0.2, 0.1);
  CMusicPlayer player;
  ASSERT_EQ(player.Load(mp3), S_OK);
  ASSERT_EQ(player.SetEventWindow(Notice()), S_OK);
  ASSERT_EQ(player.Play(), S_OK);
  ASSERT_TRUE(WaitForNotice());
  EXPECT_EQ(player.HandleGraphEvents(), S_OK);
  EXPECT_FALSE(WaitForNotice(400));
  ASSERT_TRUE(disk_.Flush());
  EXPECT_EQ(LoudStretches(disk_.Left()).size(), 1u);
  // Nothing sounds any more: the output rests.
  std::unique_ptr<platform::SoundDevice> device;
  ASSERT_EQ(platform::SoundDevice::Create(&device), S_OK);
  device->SetRestDelay(std::chrono::milliseconds(50));
  EXPECT_TRUE(WaitFor([&] { return !device->OutputOpen(); }));
}

TEST_F(MusicTest, EveryWaitingEventIsTakenAndEachCompletionRestarts) {
  MP3_OR_SKIP(mp3, "twice", 0.15, 0.05);
  CMusicPlayer player;
  ASSERT_EQ(player.Load(mp3), S_OK);
  ASSERT_EQ(player.SetEventWindow(Notice()), S_OK);
  ASSERT_EQ(player.Play(), S_OK);
  ASSERT_TRUE(WaitForNotice());
  ASSERT_EQ(player.Rewind(), S_OK);  // still running: plays again at once
  ASSERT_TRUE(WaitForNotice());

  player.SetLoop(true);
  EXPECT_EQ(player.HandleGraphEvents(), S_OK);
  EXPECT_TRUE(player.Running());
  EXPECT_LT(player.Position(), 0.15);  // started again
  ASSERT_TRUE(WaitForNotice());        // one restart running, not a pile of them
  EXPECT_FALSE(WaitForNotice(300));
}

// The pause screen ducks the running music by 10 dB: the level must reach
// what is heard for music already in the mixer, not only at its next start.
TEST_F(MusicTest, VolumeChangesTheLevelOfMusicInTheMixer) {
  MP3_OR_SKIP(mp3, "level", 0.4, 0.1);
  CMusicPlayer player;
  ASSERT_EQ(player.Load(mp3), S_OK);
  ASSERT_EQ(player.SetEventWindow(Notice()), S_OK);
  player.SetVolume(100);
  ASSERT_EQ(player.Play(), S_OK);
  ASSERT_TRUE(WaitForNotice());
  ASSERT_TRUE(disk_.Flush());
  const std::size_t fullEnd = disk_.Left().size();

  // Back in the mixer and held there; the whole replay is at the new level.
  ASSERT_EQ(player.Rewind(), S_OK);
  ASSERT_EQ(player.Pause(), S_OK);
  player.SetVolume(90);
  // A little may have been mixed at the old level between the first Rewind and the Pause; starting
  // over makes the part measured below wholly new.
  ASSERT_EQ(player.Rewind(), S_OK);
  ASSERT_EQ(player.Play(), S_OK);
  ASSERT_TRUE(WaitForNotice());
  ASSERT_TRUE(disk_.Flush());

  const auto left = disk_.Left();
  auto peak = [&](std::size_t from, std::size_t to) {
    int most = 0;
    for (std::size_t i = from; i < to; ++i) most = std::max(most, std::abs(int{left[i]}));
    return most;
  };
  // Steps back over the closing silence to the last sample of 500 or more; the quieter tone still
  // peaks near 5060, so it is found.
  std::size_t last = left.size();
  while (last > fullEnd && std::abs(int{left[last - 1]}) < 500) --last;
  const std::size_t replayTail = kRate / 4;  // well inside the replayed tone
  ASSERT_GT(last, fullEnd + replayTail);
  const int full = peak(0, fullEnd);
  // Rules out a ratio between two near silences. Volume 90 is 10 dB down, and 10^(-10/20) is
  // 0.316.
  ASSERT_GT(full, 8000);
  EXPECT_NEAR(double(peak(last - replayTail, last)) / full, 0.316, 0.02);  // -10 dB
}

TEST_F(MusicTest, StopKeepsThePositionAndRewindReturnsToTheStart) {
  MP3_OR_SKIP(mp3, "long", 0.8, 0.0);
  std::unique_ptr<platform::MusicStream> stream;
  ASSERT_EQ(platform::MusicStream::Create(&stream), S_OK);
  ASSERT_EQ(stream->RenderFile(mp3.c_str()), S_OK);
  auto position = [&] {
    // No valid position, so a call that leaves it unset shows.
    double at = -1;
    EXPECT_EQ(stream->GetCurrentPosition(&at), S_OK);
    return at;
  };
  EXPECT_EQ(position(), 0.0);
  ASSERT_EQ(stream->Run(), S_OK);
  ASSERT_TRUE(WaitFor([&] { return position() > 0.1; }));
  ASSERT_EQ(stream->Stop(), S_OK);
  const double stopped = position();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_DOUBLE_EQ(position(), stopped);
  ASSERT_EQ(stream->Run(), S_OK);
  ASSERT_TRUE(WaitFor([&] { return position() > stopped + 0.05; }));
  ASSERT_EQ(stream->Pause(), S_OK);
  ASSERT_EQ(stream->SetCurrentPosition(0.0), S_OK);
  EXPECT_LT(position(), 0.03);
  // The 0.8 s tone has not reached its end, so no event waits, and E_ABORT is the answer when
  // there is none.
  std::int32_t code = 0;
  EXPECT_EQ(stream->GetEvent(&code), platform::E_ABORT);
}

// Muted music lets the output rest and plays on unheard; heard again, it
// opens the output and goes on from where it has got to meanwhile.
TEST_F(MusicTest, MutedMusicLetsTheOutputRestAndPlaysOnUnheard) {
  MP3_OR_SKIP(mp3, "muted", 3.0, 0.0);
  std::unique_ptr<platform::MusicStream> stream;
  ASSERT_EQ(platform::MusicStream::Create(&stream), S_OK);
  ASSERT_EQ(stream->RenderFile(mp3.c_str()), S_OK);
  std::unique_ptr<platform::SoundDevice> device;
  ASSERT_EQ(platform::SoundDevice::Create(&device), S_OK);  // the same output
  device->SetRestDelay(std::chrono::milliseconds(50));
  ASSERT_EQ(stream->Run(), S_OK);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(device->OutputOpen()) << "music heard keeps the output";

  ASSERT_EQ(stream->SetVolume(DSBVOLUME_MIN), S_OK);
  ASSERT_TRUE(WaitFor([&] { return !device->OutputOpen(); })) << "muted, it rests";
  double muted = 0;
  ASSERT_EQ(stream->GetCurrentPosition(&muted), S_OK);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_EQ(stream->SetVolume(0), S_OK);
  EXPECT_TRUE(device->OutputOpen()) << "heard again, it opens at once";
  double back = 0;
  ASSERT_EQ(stream->GetCurrentPosition(&back), S_OK);
  EXPECT_GT(back, muted + 0.2) << "the music went on while unheard";

  ASSERT_EQ(stream->Stop(), S_OK);
  EXPECT_TRUE(WaitFor([&] { return !device->OutputOpen(); })) << "stopped, it rests";
}

// A sound server that goes away while the music plays: the output is let
// go, asked for again every second, and the music plays on once it is back.
TEST_F(MusicTest, MusicPlaysOnWhenALostOutputComesBack) {
  MP3_OR_SKIP(mp3, "lost", 0.5, 0.1);
  CMusicPlayer player;
  std::unique_ptr<platform::SoundDevice> device;
  {
    ScopedEnv gone("SDL_DISKAUDIOFILE", "/dev/full");
    ASSERT_EQ(player.Load(mp3), S_OK);
    ASSERT_EQ(platform::SoundDevice::Create(&device), S_OK);
    ASSERT_EQ(player.SetEventWindow(Notice()), S_OK);
    ASSERT_EQ(player.Play(), S_OK);
    ASSERT_TRUE(WaitFor([&] { return !device->OutputOpen(); })) << "the lost device is let go";
  }
  ASSERT_TRUE(WaitFor([&] { return device->OutputOpen(); })) << "and opened again";
  ASSERT_TRUE(WaitForNotice()) << "the music played on to its end";
  ASSERT_TRUE(disk_.Flush());
  EXPECT_EQ(LoudStretches(disk_.Left()).size(), 1u);
}

// Decoded once, the song is what SDL2_mixer's own player plays: the mixer
// decodes the same file for a chunk, sample by sample the same (to the
// rounding of SDL's resampler).
TEST_F(MusicTest, TheSongDecodesToWhatTheMixersOwnPlayerPlays) {
  MP3_OR_SKIP(mp3, "same", 0.5, 0.1);
  const std::string path = disk_.Dir().File("same.mp3").string();
  std::unique_ptr<platform::MusicStream> stream;
  ASSERT_EQ(platform::MusicStream::Create(&stream), S_OK);  // opens the output
  std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> reference(Mix_LoadWAV(path.c_str()),
                                                                 &Mix_FreeChunk);
  ASSERT_TRUE(reference);
  std::unique_ptr<platform::SongDecoder> decoder;
  double seconds = 0;
  ASSERT_EQ(platform::SongDecoder::Open(SDL_RWFromFile(path.c_str(), "rb"), &decoder, &seconds),
            S_OK);
  EXPECT_NEAR(seconds, 0.6, 0.1);
  platform::Song song;
  ASSERT_EQ(decoder->Decode(kRate, &song), S_OK);
  ASSERT_EQ(song.channels, 1);
  const auto* mixed = reinterpret_cast<const std::int16_t*>(reference->abuf);
  ASSERT_EQ(song.samples.size(), reference->alen / 4);
  // SDL resamples through floats: one step of rounding apart at most.
  std::size_t differ = 0;
  for (std::size_t i = 0; i < song.samples.size(); ++i)
    differ += std::abs(song.samples[i] - mixed[2 * i]) > 1 || mixed[2 * i] != mixed[2 * i + 1];
  EXPECT_EQ(differ, 0u);
}

TEST_F(MusicTest, UnplayableFilesFailToLoad) {
  WriteFile(disk_.Dir().File("text.mp3"), Bytes(2000, 'x'));
  WriteFile(disk_.Dir().File("empty.mp3"), {});
  for (const char* name : {"text.mp3", "empty.mp3", "absent.mp3", "."}) {
    SCOPED_TRACE(name);
    CMusicPlayer player;
    EXPECT_EQ(player.Load(Wide(disk_.Dir().File(name))), E_FAIL);
    EXPECT_EQ(player.Play(), E_FAIL);
  }
}

TEST_F(MusicTest, VolumeIsKeptInHundredthsOfADecibel) {
  CMusicPlayer player;
  const std::wstring name = Wide(disk_.Dir().File("absent.mp3"));
  EXPECT_EQ(player.Load(name), E_FAIL);  // the stream exists, the file does not
  std::wstring got;
  ASSERT_EQ(player.GetFileName(&got), S_OK);
  EXPECT_EQ(got, name);
  const std::pair<float, float> cases[] = {{90, 90}, {150, 100}, {-20, 0}, {50, 50}};
  for (const auto& [set, back] : cases) {
    player.SetVolume(set);
    EXPECT_FLOAT_EQ(player.GetVolume(), back) << set;
  }
}

// The player's operations keep their established virtual slots, GetFileName
// first; the destructor comes after them. With g++ (Itanium ABI) a pointer
// to a virtual member holds 1 + the byte offset of its slot.
template <typename Member>
std::ptrdiff_t SlotOf(Member member) {
  struct Representation {
    std::uintptr_t ptr;
    std::ptrdiff_t adjust;
  } rep{};
  // A compiler with a member pointer of another size stops the build here instead of yielding a
  // meaningless slot.
  static_assert(sizeof(Member) == sizeof(Representation));
  std::memcpy(&rep, &member, sizeof rep);
  // With 8-byte pointers, 1 gives slot 0 and 17 gives (17 - 1) / 8 = 2, which is Play.
  return static_cast<std::ptrdiff_t>((rep.ptr - 1) / sizeof(void*));
}

TEST(MusicPlayerLayout, OperationsKeepTheirSlots) {
  EXPECT_EQ(SlotOf(&CMusicPlayer::GetFileName), 0);
  EXPECT_EQ(SlotOf(&CMusicPlayer::Load), 1);
  EXPECT_EQ(SlotOf(&CMusicPlayer::Play), 2);
  EXPECT_EQ(SlotOf(&CMusicPlayer::Pause), 3);
  EXPECT_EQ(SlotOf(&CMusicPlayer::Stop), 4);
  EXPECT_EQ(SlotOf(&CMusicPlayer::Rewind), 5);
  EXPECT_EQ(SlotOf(&CMusicPlayer::GetVolume), 6);
  EXPECT_EQ(SlotOf(&CMusicPlayer::SetVolume), 7);
}

// Without a stream a set volume is not remembered, yet HandleGraphEvents still returns S_OK, so a
// notice without music is no error. GetFileName overwrites the caller's old text with an empty
// one.
TEST(MusicPlayerUnloaded, EveryControlFails) {
  CMusicPlayer player;
  EXPECT_EQ(player.Play(), E_FAIL);
  EXPECT_EQ(player.Pause(), E_FAIL);
  EXPECT_EQ(player.Stop(), E_FAIL);
  EXPECT_EQ(player.Rewind(), E_FAIL);
  EXPECT_EQ(player.SetEventWindow([] {}), E_FAIL);
  player.SetVolume(50);
  EXPECT_EQ(player.GetVolume(), 0.0f);
  EXPECT_EQ(player.HandleGraphEvents(), S_OK);
  std::wstring name = L"old";
  EXPECT_EQ(player.GetFileName(&name), S_OK);
  EXPECT_EQ(name, L"");
  EXPECT_EQ(player.GetFileName(nullptr), E_POINTER);
}

}  // namespace

namespace {

// The game's path: the end of the music reaches the frame's procedure as
// its notification message, through the real message queue.
struct NoticeWindow {
  // Dereferenced by Proc without a check, so it is set before the window exists.
  CMusicPlayer* player = nullptr;
  int notices = 0;
  std::thread::id thread;

  static platform::LRESULT Proc(void* context, platform::HWND hwnd, platform::UINT message,
                                platform::WPARAM wParam, platform::LPARAM lParam) {
    auto* self = static_cast<NoticeWindow*>(context);
    if (message != kMusicNotifyMessage)
      return platform::DefWindowProc(hwnd, message, wParam, lParam);
    ++self->notices;
    self->thread = std::this_thread::get_id();
    self->player->HandleGraphEvents();
    return 0;
  }
};

TEST_F(MusicTest, TheEndNoticeArrivesAtTheWindowAndTheLoopRestarts) {
  MP3_OR_SKIP(mp3, "window", 0.2, 0.1);
  platform::WindowSystem windows;
  ASSERT_TRUE(windows.Ok());
  CMusicPlayer player;
  NoticeWindow target{&player, 0, {}};
  platform::WindowCreateInfo info;
  info.title = "Morvelan";
  info.width = 80;
  info.height = 60;
  info.proc = &NoticeWindow::Proc;
  info.context = &target;
  const platform::HWND window = platform::CreateWindow(info);
  ASSERT_NE(window, nullptr);

  ASSERT_EQ(player.Load(mp3), S_OK);
  player.SetLoop(true);
  ASSERT_EQ(player.SetEventWindow(window), S_OK);
  ASSERT_EQ(player.Play(), S_OK);

  const Uint32 until = SDL_GetTicks() + 5000;
  platform::MSG msg{};
  while (target.notices < 2 && !SDL_TICKS_PASSED(SDL_GetTicks(), until)) {
    if (platform::PeekMessage(&msg)) {
      platform::TranslateMessage(&msg);
      platform::DispatchMessage(&msg);
    } else {
      SDL_Delay(5);
    }
  }
  EXPECT_EQ(target.notices, 2);  // the second end proves the first restarted it
  EXPECT_EQ(target.thread, std::this_thread::get_id());
  // Handling the second notice has started the music a third time, so it is stopped before the
  // window it reports to goes.
  player.Stop();
  platform::DestroyWindow(window);
}

}  // namespace

// The process's one SDL_mixer output. SDL_mixer's device, channel table and
// music slot are process-wide, so every sound device and music stream holds
// the same session; the last holder to let go closes the output.
//
// The output rests while nothing sounds: a keeper thread closes the device
// a few seconds after the last effect ended and the music stopped or went
// silent, and the next thing that must sound opens it again (SDL's audio
// thread would otherwise wake about 43 times a second to mix silence). A
// device that goes away (a sound server that ends) is closed the same way
// and opened again when something must sound; music that was heard is
// retried every second until the output is back.
// Private to platform/audio. UI thread only, except where said.
#pragma once

#include <SDL2/SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/hresult.h"
#include "platform/audio/alsa_messages.h"
#include "platform/audio/mixer_library.h"

namespace platform {

class MusicTrack;

struct OutputFormat {
  int rate = 0;
  std::uint16_t sdlFormat = 0;  // an SDL AUDIO_* value
  int channels = 0;

  int FrameBytes() const;
  friend bool operator==(const OutputFormat&, const OutputFormat&) = default;
};

// 22,050 Hz, 16-bit stereo: what both of the game's managers ask for.
OutputFormat DefaultOutputFormat();

class MixerSession {
 public:
  // How long the output stays open once nothing sounds. Closing a
  // PulseAudio stream in its first two seconds waits for the server to
  // start it (a second and more): a device that rested in that time would
  // hold up the next sound.
  static constexpr std::chrono::milliseconds kRestDelay{3000};

  // Hands out the open session, whatever format it was opened at, or opens
  // the output at `format`. DSERR_NODRIVER when SDL has no working output
  // (`why`, when given, says what SDL said); after that the same request
  // (format, SDL_AUDIODRIVER) fails at once for the rest of the run.
  static HRESULT Acquire(const OutputFormat& format, std::shared_ptr<MixerSession>* out,
                         std::string* why = nullptr);

  MixerSession(const MixerSession&) = delete;
  MixerSession& operator=(const MixerSession&) = delete;
  ~MixerSession();

  const OutputFormat& Format() const { return format_; }

  // Held around every call into the mixer: the keeper does not close the
  // output meanwhile. Open() tells whether the mixer may be called at all.
  class Use {
   public:
    bool Open() const { return session_->open_; }
    const MixerLibrary& Mix() const { return session_->mix_; }

   private:
    friend class MixerSession;
    Use(MixerSession* session, std::unique_lock<std::recursive_mutex> lock)
        : session_(session), lock_(std::move(lock)) {}
    MixerSession* session_;
    std::unique_lock<std::recursive_mutex> lock_;
  };
  // For something that must sound now: opens a resting output first (and
  // waits for one being closed). Not while holding another Use.
  Use Wake();
  // For a look or a halt: a resting output stays at rest.
  Use Peek();
  // Something stopped or went quiet: the keeper looks whether to rest.
  void Poke();

  // A channel that SDL_mixer never picks on its own; -1 when the channel
  // table cannot grow.
  int ReserveChannel();
  // Silences the channel and returns it to the pool at full volume.
  void ReleaseChannel(int channel);
  // 0..MIX_MAX_VOLUME, kept for the channel while the output rests.
  void SetChannelLevel(int channel, int level);

  // The music the mixer plays (null: none); the session keeps it alive.
  void SetTrack(std::shared_ptr<MusicTrack> track);
  bool HoldsTrack(const MusicTrack* track);

  // Whether the device is open now (resting or lost: closed).
  bool OutputOpen();
  // Test seam: how long the output stays open once nothing sounds.
  void SetRestDelay(std::chrono::milliseconds delay);

 private:
  MixerSession(const OutputFormat& format, const MixerLibrary& mix, QuietAlsa alsa);
  // Under mutex_.
  bool OpenDevice(std::string* why);
  // `rest`: closed for want of anything to sound, not for a lost device.
  // Lets go of `lock` (on mutex_) while SDL closes the device.
  void CloseDevice(bool rest, std::unique_lock<std::recursive_mutex>& lock);
  bool Idle() const;
  // SDL's audio subsystem, up while the device is open (and while it rests
  // on a driver that has no cost at rest).
  bool StartSubsystem(std::string* why);
  void StopSubsystem();
  void Keep();
  static void SDLCALL MixMusic(void* session, std::uint8_t* stream, int bytes);
  static int SDLCALL OnEvent(void* session, SDL_Event* event);

  const OutputFormat format_;
  const MixerLibrary mix_;
  QuietAlsa alsa_;
  // Taken before SDL's audio lock; the audio thread never takes it.
  std::recursive_mutex mutex_;
  bool open_ = false;
  bool closing_ = false;                // SDL is closing the device: hands off the mixer
  std::condition_variable_any closed_;  // closing_ went back to false
  bool subsystem_ = false;
  std::string driver_;  // SDL's name of the driver in use
  // No opening before then: the last one failed, or the device was lost.
  std::optional<std::chrono::steady_clock::time_point> retryAt_;
  std::vector<int> levels_;  // of every channel allocated
  std::vector<int> free_;    // lowest channel last, so it is handed out first
  std::shared_ptr<MusicTrack> track_;
  std::chrono::steady_clock::time_point lastUse_;
  std::optional<std::chrono::steady_clock::time_point> restedAt_;
  std::chrono::milliseconds restDelay_ = kRestDelay;

  // The keeper's wake-ups: the audio thread pokes too, so they have a lock
  // of their own that is taken last.
  std::mutex pokeLock_;
  std::condition_variable poked_;
  std::uint64_t pokes_ = 0;
  bool stopping_ = false;
  bool lost_ = false;  // under pokeLock_: SDL said the device went away
  std::thread keeper_;
};

// SDL_mixer's 0..128 level for a level in hundredths of a decibel.
int MixerLevel(std::int32_t hundredthsDb);

}  // namespace platform

#include "platform/audio/mixer_session.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>
#include <utility>

#include "platform/audio/music_track.h"
#include "platform/audio/sound_results.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// About 23 ms at 22,050 Hz: short enough that an effect starts promptly.
constexpr int kChunkFrames = 512;
// How often music that was heard asks for a lost output again.
constexpr std::chrono::seconds kRetryLost{1};

std::weak_ptr<MixerSession>& OpenSession() {
  static std::weak_ptr<MixerSession> session;
  return session;
}

// The channel-finished hook of SDL_mixer carries no context.
std::atomic<MixerSession*>& HookedSession() {
  static std::atomic<MixerSession*> session{nullptr};
  return session;
}

// Finding out that there is no output takes long (SDL tries every driver
// in turn, a tenth of a second and more), and the answer does not change
// within a run: after one failure the same request (driver choice and
// format) fails at once.
struct Request {
  std::string driver;
  OutputFormat format;
  friend bool operator==(const Request&, const Request&) = default;
};
struct FailedRequest {
  Request request;
  std::string why;
};
std::optional<FailedRequest>& LastFailure() {
  static std::optional<FailedRequest> failure;
  return failure;
}

std::string DriverChoice() {
  const char* driver = SDL_GetHint(SDL_HINT_AUDIODRIVER);
  return driver ? driver : "";
}

// Audio thread (or the UI thread inside a halt), within SDL's audio lock.
void SDLCALL OnChannelFinished(int) {
  if (MixerSession* session = HookedSession().load()) session->Poke();
}

}  // namespace

int OutputFormat::FrameBytes() const {
  return SDL_AUDIO_BITSIZE(sdlFormat) / 8 * channels;
}

OutputFormat DefaultOutputFormat() {
  return {22050, AUDIO_S16SYS, 2};
}

// Audio thread, within SDL's audio lock; the track only changes while the
// hook is off.
void SDLCALL MixerSession::MixMusic(void* session, Uint8* stream, int bytes) {
  auto* self = static_cast<MixerSession*>(session);
  if (!self->track_ || bytes <= 0) return;
  const bool playing = self->track_->Playing();
  self->track_->MixInto(stream, static_cast<std::size_t>(bytes));
  // Played to its end: the keeper looks whether the output may rest.
  if (playing && !self->track_->Playing()) self->Poke();
}

// The thread that pushes the event, the audio thread for a lost device.
int SDLCALL MixerSession::OnEvent(void* session, SDL_Event* event) {
  if (event->type == SDL_AUDIODEVICEREMOVED && !event->adevice.iscapture) {
    auto* self = static_cast<MixerSession*>(session);
    {
      std::lock_guard guard(self->pokeLock_);
      self->lost_ = true;
      ++self->pokes_;
    }
    self->poked_.notify_one();
  }
  return 1;
}

HRESULT MixerSession::Acquire(const OutputFormat& format, std::shared_ptr<MixerSession>* out,
                              std::string* why) {
  if (!out) return E_POINTER;
  out->reset();
  if (auto open = OpenSession().lock()) {
    *out = std::move(open);
    return S_OK;
  }
  const Request request{DriverChoice(), format};
  auto fail = [&](std::string reason) {
    if (why) *why = reason;
    LastFailure() = FailedRequest{request, std::move(reason)};
    return DSERR_NODRIVER;
  };
  if (LastFailure() && LastFailure()->request == request) {
    if (why) *why = LastFailure()->why;
    return DSERR_NODRIVER;
  }
  MixerLibrary mix;
  std::string missing;
  if (!MixerLibrary::Load(&mix, &missing)) return fail(missing);
  // A missing MP3 decoder shows later, when the music fails to load.
  mix.Init(MIX_INIT_MP3);
  std::shared_ptr<MixerSession> session(new (std::nothrow) MixerSession(format, mix, QuietAlsa()));
  if (!session) {
    mix.Quit();
    return E_OUTOFMEMORY;
  }
  std::string reason;
  bool opened = false;
  {
    std::lock_guard guard(session->mutex_);
    opened = session->OpenDevice(&reason);
  }
  if (!opened) {
    session.reset();
    return fail(reason);
  }
  try {
    session->keeper_ = std::thread(&MixerSession::Keep, session.get());
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  OpenSession() = session;
  *out = std::move(session);
  return S_OK;
}

MixerSession::MixerSession(const OutputFormat& format, const MixerLibrary& mix, QuietAlsa alsa)
    : format_(format), mix_(mix), alsa_(std::move(alsa)), lastUse_(Clock::now()) {
  HookedSession() = this;
}

MixerSession::~MixerSession() {
  {
    std::lock_guard guard(pokeLock_);
    stopping_ = true;
  }
  poked_.notify_all();
  if (keeper_.joinable()) keeper_.join();
  {
    std::unique_lock lock(mutex_);
    if (open_) CloseDevice(false, lock);
    StopSubsystem();  // also when it rested with the driver up
  }
  HookedSession() = nullptr;
  mix_.Quit();
}

bool MixerSession::StartSubsystem(std::string* why) {
  if (subsystem_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (why) *why = SDL_GetError();
    return false;
  }
  subsystem_ = true;
  const char* driver = SDL_GetCurrentAudioDriver();
  driver_ = driver ? driver : "";
  SDL_AddEventWatch(&MixerSession::OnEvent, this);
  return true;
}

void MixerSession::StopSubsystem() {
  if (!subsystem_) return;
  SDL_DelEventWatch(&MixerSession::OnEvent, this);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
}

bool MixerSession::OpenDevice(std::string* why) {
  if (!StartSubsystem(why)) return false;
  // No allowed changes: SDL converts to the real device, and the samples
  // we hand over are exactly in the format asked for.
  if (mix_.OpenAudioDevice(format_.rate, format_.sdlFormat, format_.channels, kChunkFrames, nullptr,
                           0) != 0) {
    if (why) *why = SDL_GetError();
    StopSubsystem();
    return false;
  }
  open_ = true;
  if (levels_.empty()) {
    const int allocated = mix_.AllocateChannels(-1);
    levels_.assign(static_cast<std::size_t>(allocated), MIX_MAX_VOLUME);
    for (int c = allocated - 1; c >= 0; --c) free_.push_back(c);
  } else {
    mix_.AllocateChannels(static_cast<int>(levels_.size()));
  }
  mix_.ReserveChannels(static_cast<int>(levels_.size()));
  for (std::size_t c = 0; c < levels_.size(); ++c) mix_.Volume(static_cast<int>(c), levels_[c]);
  // Music that played on unheard while the output rested is that much on.
  if (restedAt_ && track_ && track_->Playing()) {
    const double seconds = std::chrono::duration<double>(Clock::now() - *restedAt_).count();
    track_->Skip(static_cast<std::size_t>(seconds * format_.rate));
  }
  restedAt_.reset();
  mix_.ChannelFinished(&OnChannelFinished);
  mix_.HookMusic(&MixerSession::MixMusic, this);
  return true;
}

void MixerSession::CloseDevice(bool rest, std::unique_lock<std::recursive_mutex>& lock) {
  mix_.HookMusic(nullptr, nullptr);
  mix_.ChannelFinished(nullptr);
  // Closing waits for SDL's audio thread, which may wait on the driver for
  // as long as its buffer lasts (PulseAudio's null sink: near 2 s): the UI
  // thread is not held meanwhile. It sees a closed output, and a sound
  // that must be heard waits for the close to end.
  open_ = false;
  closing_ = true;
  lock.unlock();
  mix_.CloseAudio();
  lock.lock();
  closing_ = false;
  // Music at rest plays on unheard; music cut off by a lost device waits
  // for it where it was.
  if (rest) {
    restedAt_ = Clock::now();
  } else {
    restedAt_.reset();
  }
  // A lost device's driver may hold a dead connection (PulseAudio's does):
  // the next opening starts the driver afresh. ALSA's driver looks for new
  // cards ten times a second while it is up.
  if (!rest || driver_ == "alsa") StopSubsystem();
  closed_.notify_all();
}

bool MixerSession::Idle() const {
  return open_ && mix_.Playing(-1) == 0 && !(track_ && track_->Audible());
}

MixerSession::Use MixerSession::Wake() {
  std::unique_lock lock(mutex_);
  closed_.wait(lock, [&] { return !closing_; });
  const auto now = Clock::now();
  lastUse_ = now;
  // After a failed opening, once a second at most: finding out takes long.
  if (!open_ && (!retryAt_ || now >= *retryAt_)) {
    if (OpenDevice(nullptr)) {
      retryAt_.reset();
      Poke();  // the keeper watches it again
    } else {
      retryAt_ = now + kRetryLost;
    }
  }
  return Use(this, std::move(lock));
}

MixerSession::Use MixerSession::Peek() {
  return Use(this, std::unique_lock(mutex_));
}

void MixerSession::Poke() {
  {
    std::lock_guard guard(pokeLock_);
    ++pokes_;
  }
  poked_.notify_one();
}

void MixerSession::Keep() {
  std::optional<Clock::time_point> idleSince;
  for (;;) {
    std::uint64_t seen = 0;
    std::optional<Clock::time_point> until;
    {
      std::unique_lock guard(mutex_);
      bool lost = false;
      {
        std::lock_guard poke(pokeLock_);
        if (stopping_) {
          // SDL keeps an error text for each thread that set one; this
          // thread is not SDL's own, so SDL would not free it.
          SDL_TLSCleanup();
          return;
        }
        seen = pokes_;
        lost = std::exchange(lost_, false);
      }
      const auto now = Clock::now();
      if (lost && open_) {
        CloseDevice(false, guard);
        retryAt_ = now + kRetryLost;
      }
      if (!open_) {
        idleSince.reset();
        if (track_ && track_->Audible()) {
          if (retryAt_ && now < *retryAt_) {
            until = retryAt_;
          } else if (OpenDevice(nullptr)) {
            retryAt_.reset();
          } else {
            retryAt_ = now + kRetryLost;
            until = retryAt_;
          }
        }
      } else if (Idle()) {
        if (!idleSince) idleSince = now;
        const auto due = std::max(*idleSince, lastUse_) + restDelay_;
        if (now >= due) {
          CloseDevice(true, guard);
          idleSince.reset();
        } else {
          until = due;
        }
      } else {
        idleSince.reset();
      }
    }
    std::unique_lock lock(pokeLock_);
    const auto woken = [&] { return stopping_ || pokes_ != seen; };
    if (until) {
      poked_.wait_until(lock, *until, woken);
    } else {
      poked_.wait(lock, woken);
    }
  }
}

int MixerSession::ReserveChannel() {
  std::lock_guard guard(mutex_);
  if (free_.empty()) {
    const int allocated = static_cast<int>(levels_.size());
    const int wanted = std::max(16, allocated * 2);
    if (open_) {
      if (mix_.AllocateChannels(wanted) != wanted) {
        mix_.AllocateChannels(allocated);
        return -1;
      }
      mix_.ReserveChannels(wanted);
    }
    levels_.resize(static_cast<std::size_t>(wanted), MIX_MAX_VOLUME);
    for (int c = wanted - 1; c >= allocated; --c) free_.push_back(c);
  }
  const int channel = free_.back();
  free_.pop_back();
  SetChannelLevel(channel, MIX_MAX_VOLUME);
  return channel;
}

void MixerSession::ReleaseChannel(int channel) {
  std::lock_guard guard(mutex_);
  if (channel < 0 || channel >= static_cast<int>(levels_.size())) return;
  if (open_) mix_.HaltChannel(channel);
  SetChannelLevel(channel, MIX_MAX_VOLUME);
  free_.push_back(channel);
  std::sort(free_.rbegin(), free_.rend());
}

void MixerSession::SetChannelLevel(int channel, int level) {
  std::lock_guard guard(mutex_);
  if (channel < 0 || channel >= static_cast<int>(levels_.size())) return;
  levels_[static_cast<std::size_t>(channel)] = level;
  if (open_) mix_.Volume(channel, level);
}

void MixerSession::SetTrack(std::shared_ptr<MusicTrack> track) {
  std::lock_guard guard(mutex_);
  // The hook is off while the track changes: the audio thread is out of it.
  if (open_) mix_.HookMusic(nullptr, nullptr);
  track_ = std::move(track);
  if (open_) mix_.HookMusic(&MixerSession::MixMusic, this);
  Poke();
}

bool MixerSession::HoldsTrack(const MusicTrack* track) {
  std::lock_guard guard(mutex_);
  return track_.get() == track;
}

bool MixerSession::OutputOpen() {
  std::lock_guard guard(mutex_);
  return open_;
}

void MixerSession::SetRestDelay(std::chrono::milliseconds delay) {
  {
    std::lock_guard guard(mutex_);
    restDelay_ = delay;
  }
  Poke();
}

int MixerLevel(std::int32_t hundredthsDb) {
  const std::int32_t db = std::clamp(hundredthsDb, DSBVOLUME_MIN, DSBVOLUME_MAX);
  const double gain = std::pow(10.0, db / 2000.0);
  return static_cast<int>(std::lround(gain * MIX_MAX_VOLUME));
}

}  // namespace platform

#include "platform/audio/mixer_session.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/audio/sound_results.h"

namespace platform {
namespace {

// About 23 ms at 22,050 Hz: short enough that an effect starts promptly.
constexpr int kChunkFrames = 512;

std::weak_ptr<MixerSession>& OpenSession() {
  static std::weak_ptr<MixerSession> session;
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
std::optional<Request>& FailedRequest() {
  static std::optional<Request> request;
  return request;
}

std::string DriverChoice() {
  const char* driver = SDL_GetHint(SDL_HINT_AUDIODRIVER);
  return driver ? driver : "";
}

}  // namespace

int OutputFormat::FrameBytes() const { return SDL_AUDIO_BITSIZE(sdlFormat) / 8 * channels; }

OutputFormat DefaultOutputFormat() { return {22050, AUDIO_S16SYS, 2}; }

HRESULT MixerSession::Acquire(const OutputFormat& format, std::shared_ptr<MixerSession>* out) {
  if (!out) return E_POINTER;
  out->reset();
  if (auto open = OpenSession().lock()) {
    *out = std::move(open);
    return S_OK;
  }
  const Request request{DriverChoice(), format};
  if (FailedRequest() == request) return DSERR_NODRIVER;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    FailedRequest() = request;
    return DSERR_NODRIVER;
  }
  // A missing MP3 decoder shows later, when the music fails to load.
  Mix_Init(MIX_INIT_MP3);
  // No allowed changes: SDL converts to the real device, and the samples
  // we hand over are exactly in the format asked for.
  if (Mix_OpenAudioDevice(format.rate, format.sdlFormat, format.channels, kChunkFrames, nullptr,
                          0) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    FailedRequest() = request;
    return DSERR_NODRIVER;
  }
  std::shared_ptr<MixerSession> session(new MixerSession(format));
  OpenSession() = session;
  *out = std::move(session);
  return S_OK;
}

MixerSession::MixerSession(const OutputFormat& format) : format_(format) {
  allocated_ = Mix_AllocateChannels(-1);
  Mix_ReserveChannels(allocated_);
  for (int c = allocated_ - 1; c >= 0; --c) free_.push_back(c);
}

MixerSession::~MixerSession() {
  Mix_HookMusicFinished(nullptr);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerSession::ReserveChannel() {
  if (free_.empty()) {
    const int wanted = std::max(16, allocated_ * 2);
    if (Mix_AllocateChannels(wanted) != wanted) {
      Mix_AllocateChannels(allocated_);
      return -1;
    }
    Mix_ReserveChannels(wanted);
    for (int c = wanted - 1; c >= allocated_; --c) free_.push_back(c);
    allocated_ = wanted;
  }
  const int channel = free_.back();
  free_.pop_back();
  Mix_Volume(channel, MIX_MAX_VOLUME);
  return channel;
}

void MixerSession::ReleaseChannel(int channel) {
  if (channel < 0 || channel >= allocated_) return;
  Mix_HaltChannel(channel);
  Mix_Volume(channel, MIX_MAX_VOLUME);
  free_.push_back(channel);
  std::sort(free_.rbegin(), free_.rend());
}

int MixerLevel(std::int32_t hundredthsDb) {
  const std::int32_t db = std::clamp(hundredthsDb, DSBVOLUME_MIN, DSBVOLUME_MAX);
  const double gain = std::pow(10.0, db / 2000.0);
  return static_cast<int>(std::lround(gain * MIX_MAX_VOLUME));
}

}  // namespace platform

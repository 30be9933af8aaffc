// The process's one SDL_mixer output. SDL_mixer's device, channel table and
// music slot are process-wide, so every sound device and music stream holds
// the same session; the last holder to let go closes the output.
// Private to platform/audio. UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/hresult.h"

namespace platform {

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
  // Hands out the open session, whatever format it was opened at, or opens
  // the output at `format`. DSERR_NODRIVER when SDL has no working output;
  // after that the same request (format, SDL_AUDIODRIVER) fails at once
  // for the rest of the run.
  static HRESULT Acquire(const OutputFormat& format, std::shared_ptr<MixerSession>* out);

  MixerSession(const MixerSession&) = delete;
  MixerSession& operator=(const MixerSession&) = delete;
  ~MixerSession();

  const OutputFormat& Format() const { return format_; }

  // A channel that SDL_mixer never picks on its own; -1 when the channel
  // table cannot grow.
  int ReserveChannel();
  // Silences the channel and returns it to the pool at full volume.
  void ReleaseChannel(int channel);

 private:
  explicit MixerSession(const OutputFormat& format);

  OutputFormat format_;
  int allocated_ = 0;
  std::vector<int> free_;  // lowest channel last, so it is handed out first
};

// SDL_mixer's 0..128 level for a level in hundredths of a decibel.
int MixerLevel(std::int32_t hundredthsDb);

}  // namespace platform

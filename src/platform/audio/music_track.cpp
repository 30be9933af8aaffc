/*
 * Feeds decoded samples to the mixer and keeps the play position. MixInto and Skip move the
 * position on and SetFrame places it, all under lock_, which is not recursive. The playing flag
 * and the level are atomics and change without that lock.
 */
#include "platform/audio/music_track.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

namespace platform {

// Members initialise in declaration order, as frames_ needs samples_ and channels_ first. A
// trailing half frame is dropped: 5 stereo samples make 2 frames.
MusicTrack::MusicTrack(Song song, std::function<void()> onEnd)
    : samples_(std::move(song.samples)),
      channels_(song.channels == 1 ? 1 : 2),
      frames_(samples_.size() / channels_),
      onEnd_(std::move(onEnd)) {}

void MusicTrack::MixInto(std::uint8_t* stream, std::size_t bytes) {
  if (!playing_) return;
  constexpr std::size_t kFrameBytes = 4;  // 16-bit stereo
  bool ended = false;
  {
    std::lock_guard guard(lock_);
    // The inner min keeps the subtraction from wrapping. With 4096 bytes asked and 300 frames
    // left, n is 300.
    const std::size_t n = std::min(bytes / kFrameBytes, frames_ - std::min(next_, frames_));
    const int level = level_;
    const std::int16_t* from = samples_.data() + next_ * channels_;
    // As the mixer's own music player does: a copy at full level, a scaled
    // mix below it; a mono song goes out to both sides, a piece at a time.
    std::int16_t both[1024];
    // At level 0 nothing is written, yet next_ still advances below.
    for (std::size_t done = 0; done < n && level > 0;) {
      const std::size_t part = std::min<std::size_t>(n - done, 512);
      const std::int16_t* out = from + done * channels_;
      if (channels_ == 1) {
        for (std::size_t i = 0; i < part; ++i) both[2 * i] = both[2 * i + 1] = out[i];
        out = both;
      }
      std::uint8_t* to = stream + done * kFrameBytes;
      const Uint32 length = static_cast<Uint32>(part * kFrameBytes);
      if (level >= MIX_MAX_VOLUME) {
        std::memcpy(to, out, length);
      } else {
        SDL_MixAudioFormat(to, reinterpret_cast<const Uint8*>(out), AUDIO_S16SYS, length, level);
      }
      done += part;
    }
    next_ += n;
    ended = next_ >= frames_;
  }
  // Outside lock_, so onEnd_ can read the position without deadlock.
  if (ended) {
    playing_ = false;
    if (onEnd_) onEnd_();
  }
}

bool MusicTrack::Audible() const {
  return playing_ && level_ > 0 && !AtEnd();
}

std::size_t MusicTrack::Frame() const {
  std::lock_guard guard(lock_);
  return next_;
}

void MusicTrack::SetFrame(std::size_t frame) {
  std::lock_guard guard(lock_);
  next_ = std::min(frame, frames_);
}

void MusicTrack::Skip(std::size_t frames) {
  std::lock_guard guard(lock_);
  next_ += std::min(frames, frames_ - std::min(next_, frames_));
}

}  // namespace platform

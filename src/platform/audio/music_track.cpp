#include "platform/audio/music_track.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

namespace platform {

MusicTrack::MusicTrack(ChunkPtr samples, int frameBytes, SDL_AudioFormat format,
                       std::function<void()> onEnd)
    : samples_(std::move(samples)),
      frameBytes_(static_cast<std::size_t>(frameBytes)),
      bytes_(samples_->alen / frameBytes_ * frameBytes_),
      format_(format),
      onEnd_(std::move(onEnd)) {}

void MusicTrack::MixInto(std::uint8_t* stream, std::size_t bytes) {
  if (!playing_) return;
  bool ended = false;
  {
    std::lock_guard guard(lock_);
    if (next_ >= bytes_) {
      ended = true;
    } else {
      const std::size_t n = std::min(bytes, bytes_ - next_);
      const int level = level_;
      // As the mixer's own music player does: a copy at full level, a
      // scaled mix below it.
      if (level >= MIX_MAX_VOLUME) {
        std::memcpy(stream, samples_->abuf + next_, n);
      } else if (level > 0) {
        SDL_MixAudioFormat(stream, samples_->abuf + next_, format_, static_cast<Uint32>(n), level);
      }
      next_ += n;
      ended = next_ >= bytes_;
    }
  }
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
  return next_ / frameBytes_;
}

void MusicTrack::SetFrame(std::size_t frame) {
  std::lock_guard guard(lock_);
  next_ = std::min(frame, Frames()) * frameBytes_;
}

void MusicTrack::Skip(std::size_t frames) {
  std::lock_guard guard(lock_);
  const std::size_t left = (bytes_ - std::min(next_, bytes_)) / frameBytes_;
  next_ += std::min(frames, left) * frameBytes_;
}

}  // namespace platform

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

void MusicTrack::KeepOneSideIfBothMatch() {
  if (format_ != AUDIO_S16SYS || frameBytes_ != 4 || oneSide_) return;
  auto* frames = reinterpret_cast<std::int16_t*>(samples_->abuf);
  const std::size_t n = bytes_ / 4;
  for (std::size_t i = 0; i < n; ++i)
    if (frames[2 * i] != frames[2 * i + 1]) return;
  for (std::size_t i = 0; i < n; ++i) frames[i] = frames[2 * i];
  if (void* smaller = SDL_realloc(samples_->abuf, n * 2))
    samples_->abuf = static_cast<Uint8*>(smaller);
  samples_->alen = static_cast<Uint32>(n * 2);
  frameBytes_ = 2;
  bytes_ = n * 2;
  next_ = next_ / 2;
  oneSide_ = true;
}

void MusicTrack::MixInto(std::uint8_t* stream, std::size_t bytes) {
  if (!playing_) return;
  if (oneSide_) {
    // Out to both sides, a piece at a time.
    Sint16 both[1024];
    while (bytes >= 4 && playing_) {
      const std::size_t frames = std::min<std::size_t>(bytes / 4, 512);
      std::size_t got = 0;
      {
        std::lock_guard guard(lock_);
        got = std::min(frames, (bytes_ - std::min(next_, bytes_)) / 2);
        if (got > 0) {
          const auto* side = reinterpret_cast<const Sint16*>(samples_->abuf + next_);
          for (std::size_t i = 0; i < got; ++i) both[2 * i] = both[2 * i + 1] = side[i];
        }
      }
      MixFrames(stream, reinterpret_cast<const std::uint8_t*>(both), got * 4, got * 2);
      stream += frames * 4;
      bytes -= frames * 4;
    }
    return;
  }
  MixFrames(stream, nullptr, bytes, bytes);
}

// `from` null: the kept samples themselves.
void MusicTrack::MixFrames(std::uint8_t* stream, const std::uint8_t* from, std::size_t bytes,
                           std::size_t kept) {
  bool ended = false;
  {
    std::lock_guard guard(lock_);
    if (next_ >= bytes_) {
      ended = true;
    } else {
      const std::size_t n = std::min(kept, bytes_ - next_);
      const std::size_t out = from ? std::min(bytes, n * 2) : n;
      const std::uint8_t* source = from ? from : samples_->abuf + next_;
      const int level = level_;
      // As the mixer's own music player does: a copy at full level, a
      // scaled mix below it.
      if (level >= MIX_MAX_VOLUME) {
        std::memcpy(stream, source, out);
      } else if (level > 0) {
        SDL_MixAudioFormat(stream, source, format_, static_cast<Uint32>(out), level);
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

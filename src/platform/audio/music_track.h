// Decoded music and where it stands: the samples in the mixer's format,
// read by the mixer's audio thread while the UI thread moves the position,
// starts, stops and sets the level. Private to platform/audio.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace platform {

// The chunk never plays on a channel: its memory goes without
// Mix_FreeChunk, which would look through the mixer's channels while the
// output may be closing on another thread.
struct ChunkFree {
  void operator()(Mix_Chunk* chunk) const {
    if (chunk->allocated) SDL_free(chunk->abuf);
    SDL_free(chunk);
  }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;

class MusicTrack {
 public:
  // `samples` holds frames of `frameBytes` bytes in the mixer's format (a
  // part frame at the end is not played); `onEnd` runs on the audio thread
  // when the track has played to its end (it must not call into the mixer).
  MusicTrack(ChunkPtr samples, int frameBytes, SDL_AudioFormat format, std::function<void()> onEnd);

  // A 16-bit stereo track whose two sides are the same throughout (a mono
  // song) keeps one side only: half the memory, the same output. Before
  // the track is played.
  void KeepOneSideIfBothMatch();

  // Audio thread: adds the track's next `bytes` bytes to `stream`, which
  // holds silence and nothing else yet.
  void MixInto(std::uint8_t* stream, std::size_t bytes);

  void SetPlaying(bool playing) { playing_ = playing; }
  bool Playing() const { return playing_; }
  // 0..MIX_MAX_VOLUME.
  void SetLevel(int level) { level_ = level; }
  // Playing, not at its end and not silent: worth keeping the output for.
  bool Audible() const;

  std::size_t Frames() const { return bytes_ / frameBytes_; }
  std::size_t Frame() const;
  void SetFrame(std::size_t frame);
  bool AtEnd() const { return Frame() >= Frames(); }
  // The time the output rested, played on unheard: at its end the end
  // notice comes with the next mixing.
  void Skip(std::size_t frames);

 private:
  void MixFrames(std::uint8_t* stream, const std::uint8_t* from, std::size_t bytes,
                 std::size_t kept);

  mutable std::mutex lock_;
  ChunkPtr samples_;
  std::size_t frameBytes_;  // as kept
  std::size_t bytes_;       // whole frames only
  bool oneSide_ = false;    // kept mono, mixed out to both sides
  const SDL_AudioFormat format_;
  const std::function<void()> onEnd_;
  std::size_t next_ = 0;  // byte offset of the next frame, under lock_
  std::atomic<bool> playing_{false};
  std::atomic<int> level_{128};
};

}  // namespace platform

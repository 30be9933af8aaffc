// Decoded music and where it stands: 16-bit samples at the mixer's rate,
// read by the mixer's audio thread while the UI thread moves the position,
// starts, stops and sets the level. The mixer's output is 16-bit stereo; a
// mono song goes to both sides. Private to platform/audio.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/audio/song_decoder.h"

namespace platform {

class MusicTrack {
 public:
  // `onEnd` runs on the audio thread when the track has played to its end
  // (it must not call into the mixer). A song of no samples is at its end.
  MusicTrack(Song song, std::function<void()> onEnd);

  // Audio thread: adds the track's next `bytes` bytes of 16-bit stereo to
  // `stream`, which holds silence and nothing else yet.
  void MixInto(std::uint8_t* stream, std::size_t bytes);

  void SetPlaying(bool playing) { playing_ = playing; }
  bool Playing() const { return playing_; }
  // 0..MIX_MAX_VOLUME.
  void SetLevel(int level) { level_ = level; }
  // Playing, not at its end and not silent: worth keeping the output for.
  bool Audible() const;

  std::size_t Frames() const { return frames_; }
  std::size_t Frame() const;
  void SetFrame(std::size_t frame);
  bool AtEnd() const { return Frame() >= Frames(); }
  // The time the output rested, played on unheard: at its end the end
  // notice comes with the next mixing.
  void Skip(std::size_t frames);

 private:
  mutable std::mutex lock_;
  const std::vector<std::int16_t> samples_;
  const std::size_t channels_;
  const std::size_t frames_;
  const std::function<void()> onEnd_;
  std::size_t next_ = 0;  // the next frame, under lock_
  std::atomic<bool> playing_{false};
  std::atomic<int> level_{128};
};

}  // namespace platform

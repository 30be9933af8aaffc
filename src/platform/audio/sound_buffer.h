// A static sound buffer: one reserved mixer channel playing a sample store
// that duplicates share. UI thread only.
#pragma once

#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <span>

#include "base/hresult.h"
#include "platform/audio/wave_format.h"

namespace platform {

class SampleStore;

class SoundBuffer {
 public:
  // Made by SoundDevice. `flags` are the DSBCAPS_* creation flags.
  SoundBuffer(std::shared_ptr<SampleStore> store, int channel, std::uint32_t flags);
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;
  // Stops this copy and gives its channel back.
  ~SoundBuffer();

  // A buffer on the same samples with its own channel, position and
  // status; it starts stopped at the beginning. E_OUTOFMEMORY.
  HRESULT Duplicate(std::unique_ptr<SoundBuffer>* out);

  // DSBSTATUS_PLAYING and DSBSTATUS_BUFFERLOST bits.
  HRESULT GetStatus(std::uint32_t* status) const;
  // DS_OK once the memory is back (its content is then undefined);
  // DSERR_BUFFERLOST while it cannot be.
  HRESULT Restore();

  // The region `offset`..`offset + bytes` of the samples, in the buffer's
  // own format, for filling. One lock at a time per sample store.
  HRESULT Lock(std::uint32_t offset, std::uint32_t bytes, std::span<std::uint8_t>* region);
  // Hands the filled region to the mixer; every copy playing from these
  // samples stops, since the memory it reads is rewritten.
  HRESULT Unlock(std::span<std::uint8_t> region);

  // Where the next Play starts; a playing copy jumps there.
  HRESULT SetCurrentPosition(std::uint32_t offset);
  // Plays once from the current position to the end, after which the
  // position is back at the beginning. A playing copy is left alone.
  HRESULT Play();

  // Hundredths of a decibel, DSBVOLUME_MIN..DSBVOLUME_MAX. Without
  // DSBCAPS_CTRLVOLUME: DSERR_CONTROLUNAVAIL, and the copy stays at full
  // volume.
  HRESULT SetVolume(std::int32_t hundredthsDb);
  HRESULT GetVolume(std::int32_t* hundredthsDb) const;

  const WaveFormat& Format() const;
  std::uint32_t Bytes() const;
  std::uint32_t Flags() const { return flags_; }

  // Test seam: the memory is taken away, as when another program takes the
  // output. Every copy stops; Restore then fails `failedRestores` times
  // with `restoreError` before the memory comes back.
  void LoseMemory(std::uint32_t failedRestores, HRESULT restoreError);

 private:
  bool Playing() const;

  std::shared_ptr<SampleStore> store_;
  int channel_;
  std::uint32_t flags_;
  std::uint32_t position_ = 0;
  std::int32_t volume_ = 0;
  // What the channel plays: a window on the store's mixed samples. It must
  // stay put while the channel plays.
  Mix_Chunk window_{};
};

}  // namespace platform

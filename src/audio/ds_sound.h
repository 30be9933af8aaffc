// One loaded sound effect held in a fixed number of buffers on the same
// samples, so that that many copies can sound at once. UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "audio/wav_reader.h"
#include "base/hresult.h"
#include "platform/audio/sound_buffer.h"

class DSSound {
 public:
  // Restore attempts before a lost buffer is given up for this request;
  // each waits 10 ms while the memory is still lost (about half a second).
  static constexpr int kRestoreAttempts = 50;

  DSSound();
  DSSound(const DSSound&) = delete;
  DSSound& operator=(const DSSound&) = delete;
  virtual ~DSSound();

  // Takes the buffers (entry 0 and its duplicates, null entries allowed)
  // and the open reader, fills the samples and sets every position to 0.
  // E_INVALIDARG for no buffers, a size of 0 or no reader; a failure to
  // fill is returned. On failure the sound stays without buffers.
  HRESULT InitBuffers(std::uint32_t bufferBytes,
                      std::vector<std::unique_ptr<platform::SoundBuffer>> buffers,
                      std::unique_ptr<WavReader> reader);

  // Plays once on the first buffer not playing, or on a busy one picked
  // with rand() (left playing as it is). A lost buffer is restored and
  // filled first. CO_E_NOTINITIALIZED without buffers.
  HRESULT Play();
  // 0..100 percent on every buffer; buffers made without volume control
  // refuse it and stay at full volume.
  void SetVolume(float percent);

  std::uint32_t BufferCount() const { return static_cast<std::uint32_t>(buffers_.size()); }
  // Null for an index out of range or a missing entry.
  platform::SoundBuffer* Buffer(std::uint32_t index) const;

 private:
  platform::SoundBuffer* ChooseBuffer() const;
  HRESULT RecoverBuffer(platform::SoundBuffer& buffer, bool* restored);
  HRESULT RestoreLost(platform::SoundBuffer& buffer);
  HRESULT LoadBufferData(platform::SoundBuffer* buffer);

  std::vector<std::unique_ptr<platform::SoundBuffer>> buffers_;
  std::uint32_t bufferBytes_ = 0;
  std::unique_ptr<WavReader> reader_;
};

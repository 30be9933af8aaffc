// The sample memory that a buffer and its duplicates play: the samples in
// the buffer's own format, as locked and filled, and their conversion into
// the mixer's format, which the mixer channels read.
// Private to platform/audio. UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/hresult.h"
#include "platform/audio/mixer_session.h"
#include "platform/audio/wave_format.h"

namespace platform {

class SampleStore {
 public:
  // DSERR_BADFORMAT for a format the mixer cannot take, E_OUTOFMEMORY.
  static HRESULT Create(std::shared_ptr<MixerSession> mixer, const WaveFormat& format,
                        std::uint32_t bytes, std::shared_ptr<SampleStore>* out);

  SampleStore(const SampleStore&) = delete;
  SampleStore& operator=(const SampleStore&) = delete;

  const WaveFormat& Format() const { return format_; }
  std::uint32_t Bytes() const { return static_cast<std::uint32_t>(samples_.size()); }
  MixerSession& Mixer() { return *mixer_; }

  // Channels playing from this store: they are halted before its mixed
  // samples change.
  void AddChannel(int channel) { channels_.push_back(channel); }
  void RemoveChannel(int channel);

  bool Lost() const { return lost_; }
  void Lose(std::uint32_t failedRestores, HRESULT restoreError);
  HRESULT Restore();

  HRESULT Lock(std::uint32_t offset, std::uint32_t bytes, std::span<std::uint8_t>* region);
  // Converts the whole store again, halting whatever plays from it.
  HRESULT Unlock(std::span<std::uint8_t> region);

  // The mixed samples from the frame that holds byte `offset` of the
  // buffer's own data to the end.
  std::span<std::uint8_t> MixedFrom(std::uint32_t offset);

 private:
  SampleStore(std::shared_ptr<MixerSession> mixer, const WaveFormat& format);
  HRESULT Convert();
  void HaltChannels();

  std::shared_ptr<MixerSession> mixer_;
  WaveFormat format_;
  std::vector<std::uint8_t> samples_;
  std::vector<std::uint8_t> mixed_;
  std::vector<int> channels_;
  bool locked_ = false;
  bool lost_ = false;
  std::uint32_t failedRestores_ = 0;
  HRESULT restoreError_ = S_OK;
};

}  // namespace platform

/*
 * Keeps each sound twice: the bytes a caller writes, in their own format, and a copy in the
 * mixer's format that channels read. Lock hands out a span over the first copy, and Unlock halts
 * the listed channels and converts everything again into the second. Lose closes the store to Lock
 * until Restore has cleared the lost flag. MixedFrom links the two copies by turning a byte offset
 * in the first into a frame in the second.
 */
#include "platform/audio/sample_store.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <new>

#include "platform/audio/sample_conversion.h"
#include "platform/audio/sound_results.h"

namespace platform {

HRESULT SampleStore::Create(std::shared_ptr<MixerSession> mixer, const WaveFormat& format,
                            std::uint32_t bytes, std::shared_ptr<SampleStore>* out) {
  if (!out) return E_POINTER;
  out->reset();
  if (!mixer) return DSERR_NODRIVER;
  if (!CanConvert(format, mixer->Format())) return DSERR_BADFORMAT;
  try {
    std::shared_ptr<SampleStore> store(new SampleStore(std::move(mixer), format));
    // 8-bit PCM is unsigned, so silence is its midpoint 0x80; in the wider formats zero is
    // silence.
    store->samples_.assign(bytes, format.bitsPerSample == 8 ? 0x80 : 0);
    const HRESULT hr = store->Convert();
    if (Failed(hr)) return hr;
    *out = std::move(store);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

SampleStore::SampleStore(std::shared_ptr<MixerSession> mixer, const WaveFormat& format)
    : mixer_(std::move(mixer)), format_(format) {}

void SampleStore::RemoveChannel(int channel) {
  std::erase(channels_, channel);
}

void SampleStore::HaltChannels() {
  const MixerSession::Use use = mixer_->Peek();
  if (!use.Open()) return;
  // Halting takes the mixer's lock; a channel not playing needs none.
  for (int channel : channels_)
    if (use.Mix().Playing(channel)) use.Mix().HaltChannel(channel);
}

// Also drops a lock that is out, so an Unlock that follows answers DSERR_INVALIDCALL.
void SampleStore::Lose(std::uint32_t failedRestores, HRESULT restoreError) {
  HaltChannels();
  lost_ = true;
  locked_ = false;
  failedRestores_ = failedRestores;
  restoreError_ = restoreError;
  // Lost memory holds nothing worth hearing until it is filled again.
  std::fill(samples_.begin(), samples_.end(), std::uint8_t{0x55});
  std::fill(mixed_.begin(), mixed_.end(), std::uint8_t{0x55});
}

HRESULT SampleStore::Restore() {
  if (!lost_) return DS_OK;
  // With a count of 2, two calls return restoreError_ and the third brings the memory back.
  if (failedRestores_ > 0) {
    --failedRestores_;
    return restoreError_;
  }
  lost_ = false;
  return DS_OK;
}

HRESULT SampleStore::Lock(std::uint32_t offset, std::uint32_t bytes,
                          std::span<std::uint8_t>* region) {
  if (!region) return DSERR_INVALIDPARAM;
  *region = {};
  if (lost_) return DSERR_BUFFERLOST;
  if (locked_) return DSERR_INVALIDCALL;
  // Comparing with what is left after `offset` avoids a sum that could wrap: of 100 bytes, offset
  // 90 leaves 10, so a request for 20 is refused.
  if (offset > samples_.size() || bytes > samples_.size() - offset || bytes == 0)
    return DSERR_INVALIDPARAM;
  locked_ = true;
  *region = std::span<std::uint8_t>(samples_).subspan(offset, bytes);
  return DS_OK;
}

HRESULT SampleStore::Unlock(std::span<std::uint8_t> region) {
  if (!locked_) return DSERR_INVALIDCALL;
  const auto* first = samples_.data();
  // Only lying inside the store is checked, not being the region Lock gave out. A refused region
  // leaves the lock held.
  if (region.data() < first || region.data() + region.size() > first + samples_.size())
    return DSERR_INVALIDPARAM;
  locked_ = false;
  return Convert();
}

HRESULT SampleStore::Convert() {
  // The mixer reads the converted samples on its own thread.
  HaltChannels();
  // Success puts a new vector into mixed_, so spans taken from MixedFrom before are no longer
  // valid.
  return ConvertSamples(format_, samples_, mixer_->Format(), &mixed_);
}

std::span<std::uint8_t> SampleStore::MixedFrom(std::uint32_t offset) {
  const std::uint64_t frames = samples_.size() / format_.blockAlign;
  const std::uint64_t frameBytes = static_cast<std::uint64_t>(mixer_->Format().FrameBytes());
  const std::uint64_t mixedFrames = mixed_.size() / frameBytes;
  // A store smaller than one frame has nothing to play, and the division below needs a frame count
  // above zero.
  if (frames == 0) return {};
  const std::uint64_t frame = std::min<std::uint64_t>(offset / format_.blockAlign, frames);
  // Multiplies before dividing to keep precision, in 64 bits. With 1000 source frames of 2 bytes
  // and 2000 mixed frames of 4, offset 501 is frame 250, mixed frame 500, byte 2000.
  const std::uint64_t start = frame * mixedFrames / frames * frameBytes;
  return std::span<std::uint8_t>(mixed_).subspan(static_cast<std::size_t>(start));
}

}  // namespace platform

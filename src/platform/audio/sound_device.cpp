/*
 * Makes sound buffers on a mixer session that devices and buffers hold together through shared
 * pointers. Create acquires the session at the default format, and CreateSoundBuffer builds a
 * sample store on it and then reserves a channel. SetPrimaryFormat can swap the session for one at
 * another format, but only while no one else holds it. If that swap fails mixer_ may be empty, so
 * methods that use it check it first.
 */
#include "platform/audio/sound_device.h"

#include <SDL.h>

#include <new>

#include "platform/audio/mixer_session.h"
#include "platform/audio/sample_store.h"
#include "platform/audio/sound_results.h"

namespace platform {
namespace {

// For 22,050 Hz, 16-bit stereo this gives a block alignment of 4 and 88,200 bytes a second.
WaveFormat AsWaveFormat(const OutputFormat& output) {
  WaveFormat format;
  format.formatTag = WAVE_FORMAT_PCM;
  format.channels = static_cast<std::uint16_t>(output.channels);
  format.samplesPerSec = static_cast<std::uint32_t>(output.rate);
  format.bitsPerSample = static_cast<std::uint16_t>(SDL_AUDIO_BITSIZE(output.sdlFormat));
  format.blockAlign = static_cast<std::uint16_t>(output.FrameBytes());
  format.avgBytesPerSec = format.blockAlign * format.samplesPerSec;
  return format;
}

// `output` may be partly filled when this returns false, so it is to be used only after true.
bool AsOutputFormat(const WaveFormat& format, OutputFormat* output) {
  if (format.formatTag != WAVE_FORMAT_PCM || format.channels == 0 || format.channels > 8 ||
      format.samplesPerSec == 0 || format.samplesPerSec > 384000)
    return false;
  switch (format.bitsPerSample) {
    case 8:
      output->sdlFormat = AUDIO_U8;
      break;
    case 16:
      output->sdlFormat = AUDIO_S16SYS;
      break;
    case 32:
      output->sdlFormat = AUDIO_S32SYS;
      break;
    default:
      return false;
  }
  output->rate = static_cast<int>(format.samplesPerSec);
  output->channels = format.channels;
  // FrameBytes depends on the sample format and channels, so both are set before this check. The
  // limits above keep the byte rate within 32 bits: at most 8 * 4 * 384,000 = 12,288,000.
  return format.blockAlign == output->FrameBytes() &&
         format.avgBytesPerSec == format.blockAlign * format.samplesPerSec;
}

}  // namespace

HRESULT SoundDevice::Create(std::unique_ptr<SoundDevice>* out, std::string* why) {
  if (!out) return DSERR_INVALIDPARAM;
  out->reset();
  std::shared_ptr<MixerSession> mixer;
  const HRESULT hr = MixerSession::Acquire(DefaultOutputFormat(), &mixer, why);
  if (Failed(hr)) return hr;
  auto* device = new (std::nothrow) SoundDevice(std::move(mixer));
  if (!device) return E_OUTOFMEMORY;
  out->reset(device);
  return DS_OK;
}

// The parameter is already moved from when primary_ is set, so the format is read through mixer_.
// This needs mixer_ to stay declared before primary_.
SoundDevice::SoundDevice(std::shared_ptr<MixerSession> mixer)
    : mixer_(std::move(mixer)), primary_(AsWaveFormat(mixer_->Format())) {}

SoundDevice::~SoundDevice() = default;

HRESULT SoundDevice::SetCooperativeLevel(const void* window, std::uint32_t level) {
  // The levels run from 1 to 4 without gaps, so a range check covers them.
  if (!window || level < DSSCL_NORMAL || level > DSSCL_WRITEPRIMARY) return DSERR_INVALIDPARAM;
  level_ = level;
  return DS_OK;
}

HRESULT SoundDevice::SetPrimaryFormat(const WaveFormat& format) {
  if (!mixer_) return DSERR_NODRIVER;
  if (level_ < DSSCL_PRIORITY) return DSERR_PRIOLEVELNEEDED;
  OutputFormat wanted;
  if (!AsOutputFormat(format, &wanted)) return DSERR_BADFORMAT;
  // The same output format needs no reopening, so this succeeds even while buffers or other
  // devices share the session.
  if (wanted == mixer_->Format()) {
    primary_ = format;
    return DS_OK;
  }
  // Buffers and music hold the session too: their samples are in the
  // format it was opened at.
  if (mixer_.use_count() > 1) return DSERR_ALLOCATED;
  const OutputFormat previous = mixer_->Format();
  // This was the last reference, so the old session is gone before one at the new format is asked
  // for.
  mixer_.reset();
  HRESULT hr = MixerSession::Acquire(wanted, &mixer_);
  if (Failed(hr)) {
    // Goes back to the old format so that the device keeps working. Either way the caller gets the
    // first error, not the result of this second attempt.
    if (Failed(MixerSession::Acquire(previous, &mixer_))) return hr;
    primary_ = AsWaveFormat(previous);
    return hr;
  }
  primary_ = format;
  return DS_OK;
}

HRESULT SoundDevice::CreateSoundBuffer(const BufferDesc& desc, std::unique_ptr<SoundBuffer>* out) {
  if (!out) return DSERR_INVALIDPARAM;
  out->reset();
  if (!desc.format || desc.bufferBytes == 0 || desc.bufferBytes > kMaxBufferBytes ||
      !(desc.algorithm3d == GUID_NULL) || (desc.flags & DSBCAPS_PRIMARYBUFFER))
    return DSERR_INVALIDPARAM;
  if (!mixer_) return DSERR_NODRIVER;
  std::shared_ptr<SampleStore> store;
  const HRESULT hr = SampleStore::Create(mixer_, *desc.format, desc.bufferBytes, &store);
  if (Failed(hr)) return hr;
  // Reserved only once the store exists, so that a refused format or lack of memory there leaves
  // no channel to give back.
  const int channel = mixer_->ReserveChannel();
  if (channel < 0) return E_OUTOFMEMORY;
  auto* buffer = new (std::nothrow) SoundBuffer(std::move(store), channel, desc.flags);
  if (!buffer) {
    // No buffer exists to release the channel in its destructor, so it is done here.
    mixer_->ReleaseChannel(channel);
    return E_OUTOFMEMORY;
  }
  out->reset(buffer);
  return DS_OK;
}

bool SoundDevice::OutputOpen() const {
  return mixer_ && mixer_->OutputOpen();
}

void SoundDevice::SetRestDelay(std::chrono::milliseconds delay) {
  if (mixer_) mixer_->SetRestDelay(delay);
}

HRESULT SoundDevice::DuplicateSoundBuffer(SoundBuffer& original,
                                          std::unique_ptr<SoundBuffer>* out) {
  // The copy gets its channel from the original's own session; this device's mixer_ plays no part.
  return original.Duplicate(out);
}

}  // namespace platform

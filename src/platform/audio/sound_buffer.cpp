/*
 * Plays a shared sample store on one mixer channel that belongs to this buffer alone. Memory calls
 * go straight to the store and so affect every duplicate, while position, volume and channel are
 * kept per buffer. Play points window_ at the store's mixed samples without copying them, which is
 * why the store has to know the channel and halt it before those samples change.
 */
#include "platform/audio/sound_buffer.h"

#include <new>

#include "platform/audio/mixer_session.h"
#include "platform/audio/sample_store.h"
#include "platform/audio/sound_results.h"

namespace platform {

SoundBuffer::SoundBuffer(std::shared_ptr<SampleStore> store, int channel, std::uint32_t flags)
    : store_(std::move(store)), channel_(channel), flags_(flags) {
  store_->AddChannel(channel_);
}

SoundBuffer::~SoundBuffer() {
  // The store forgets the channel before it is released; otherwise it could later halt a sound
  // that has been given the same number.
  store_->RemoveChannel(channel_);
  store_->Mixer().ReleaseChannel(channel_);
}

HRESULT SoundBuffer::Duplicate(std::unique_ptr<SoundBuffer>* out) {
  if (!out) return DSERR_INVALIDPARAM;
  out->reset();
  const int channel = store_->Mixer().ReserveChannel();
  if (channel < 0) return E_OUTOFMEMORY;
  // From here the copy's destructor gives the channel back; only a failed allocation leaves that
  // to this method.
  auto* copy = new (std::nothrow) SoundBuffer(store_, channel, flags_);
  if (!copy) {
    store_->Mixer().ReleaseChannel(channel);
    return E_OUTOFMEMORY;
  }
  out->reset(copy);
  // Sets the level of the new channel too, not just the number. Without the flag SetVolume would
  // refuse.
  if (flags_ & DSBCAPS_CTRLVOLUME) copy->SetVolume(volume_);
  return DS_OK;
}

bool SoundBuffer::Playing() const {
  const MixerSession::Use use = store_->Mixer().Peek();
  // A resting output plays nothing.
  return use.Open() && use.Mix().Playing(channel_) && !use.Mix().Paused(channel_);
}

HRESULT SoundBuffer::GetStatus(std::uint32_t* status) const {
  if (!status) return DSERR_INVALIDPARAM;
  if (store_->Lost()) {
    *status = DSBSTATUS_BUFFERLOST;
  } else {
    *status = Playing() ? DSBSTATUS_PLAYING : 0;
  }
  return DS_OK;
}

HRESULT SoundBuffer::Restore() {
  return store_->Restore();
}

HRESULT SoundBuffer::Lock(std::uint32_t offset, std::uint32_t bytes,
                          std::span<std::uint8_t>* region) {
  return store_->Lock(offset, bytes, region);
}

HRESULT SoundBuffer::Unlock(std::span<std::uint8_t> region) {
  return store_->Unlock(region);
}

HRESULT SoundBuffer::SetCurrentPosition(std::uint32_t offset) {
  if (offset > store_->Bytes()) return DSERR_INVALIDPARAM;
  // Noted before the halt, since Playing is false afterwards. A lost buffer only stores the
  // position.
  const bool wasPlaying = !store_->Lost() && Playing();
  if (wasPlaying) {
    const MixerSession::Use use = store_->Mixer().Peek();
    if (use.Open()) use.Mix().HaltChannel(channel_);
  }
  position_ = offset;
  return wasPlaying ? Play() : DS_OK;
}

HRESULT SoundBuffer::Play() {
  if (store_->Lost()) return DSERR_BUFFERLOST;
  if (Playing()) return DS_OK;
  const std::span<std::uint8_t> samples = store_->MixedFrom(position_);
  // Used up by this start: the next Play begins at 0 unless SetCurrentPosition is called in
  // between.
  position_ = 0;
  if (samples.empty()) return DS_OK;
  // Tells SDL_mixer that the sample memory is not its own to free; the store owns it.
  window_.allocated = 0;
  window_.abuf = samples.data();
  window_.alen = static_cast<Uint32>(samples.size());
  window_.volume = MIX_MAX_VOLUME;
  const MixerSession::Use use = store_->Mixer().Wake();
  // No output to be had (a sound server gone): the request is not heard.
  if (!use.Open()) return E_FAIL;
  // 0 means no repeats and -1 no time limit. SDL_mixer returns the channel it used, or -1 on
  // failure.
  return use.Mix().PlayChannelTimed(channel_, &window_, 0, -1) == channel_ ? DS_OK : E_FAIL;
}

HRESULT SoundBuffer::SetVolume(std::int32_t hundredthsDb) {
  if (!(flags_ & DSBCAPS_CTRLVOLUME)) return DSERR_CONTROLUNAVAIL;
  if (hundredthsDb < DSBVOLUME_MIN || hundredthsDb > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
  volume_ = hundredthsDb;
  // Volume is applied to the channel, so it holds across Plays while window_ stays at full volume.
  store_->Mixer().SetChannelLevel(channel_, MixerLevel(volume_));
  return DS_OK;
}

HRESULT SoundBuffer::GetVolume(std::int32_t* hundredthsDb) const {
  if (!hundredthsDb) return DSERR_INVALIDPARAM;
  if (!(flags_ & DSBCAPS_CTRLVOLUME)) return DSERR_CONTROLUNAVAIL;
  *hundredthsDb = volume_;
  return DS_OK;
}

const WaveFormat& SoundBuffer::Format() const {
  return store_->Format();
}

std::uint32_t SoundBuffer::Bytes() const {
  return store_->Bytes();
}

void SoundBuffer::LoseMemory(std::uint32_t failedRestores, HRESULT restoreError) {
  store_->Lose(failedRestores, restoreError);
}

}  // namespace platform

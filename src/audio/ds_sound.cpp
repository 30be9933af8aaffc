/*
 * Fills a set of sound buffers from one WAV reader and plays them, refilling the samples when the
 * platform has lost them. InitBuffers must succeed before Play can work; it keeps the reader,
 * because every later refill reads the file's data again. Play chooses a buffer, recovers it if it
 * is lost, reloads if that was needed, and only then starts it.
 */
#include "audio/ds_sound.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "audio/volume_percent.h"
#include "platform/audio/sound_results.h"

DSSound::DSSound() = default;

DSSound::~DSSound() = default;

platform::SoundBuffer* DSSound::Buffer(std::uint32_t index) const {
  return index < buffers_.size() ? buffers_[index].get() : nullptr;
}

HRESULT DSSound::InitBuffers(std::uint32_t bufferBytes,
                             std::vector<std::unique_ptr<platform::SoundBuffer>> buffers,
                             std::unique_ptr<WavReader> reader) {
  if (buffers.empty() || bufferBytes == 0 || !reader) return E_INVALIDARG;
  buffers_ = std::move(buffers);
  bufferBytes_ = bufferBytes;
  reader_ = std::move(reader);
  // The copies share the samples: filling the first fills them all.
  HRESULT hr = LoadBufferData(buffers_[0].get());
  if (Failed(hr)) {
    // Leaves the object as if never initialised, so that Play answers CO_E_NOTINITIALIZED and
    // SetVolume does nothing.
    buffers_.clear();
    reader_.reset();
    return hr;
  }
  for (auto& buffer : buffers_)
    if (buffer) buffer->SetCurrentPosition(0);
  return S_OK;
}

platform::SoundBuffer* DSSound::ChooseBuffer() const {
  for (const auto& buffer : buffers_) {
    if (!buffer) continue;
    std::uint32_t status = 0;
    // A buffer whose status cannot be read is chosen too; RecoverBuffer asks again and hands the
    // failure to Play's caller.
    if (Failed(buffer->GetStatus(&status)) || !(status & DSBSTATUS_PLAYING)) return buffer.get();
  }
  // The list must not be empty, or the remainder would divide by zero; Play checks that first. The
  // draw covers null entries too, so the result needs a null check.
  return buffers_[static_cast<std::size_t>(std::rand()) % buffers_.size()].get();
}

HRESULT DSSound::RestoreLost(platform::SoundBuffer& buffer) {
  HRESULT hr = E_FAIL;
  for (int attempt = 0; attempt < kRestoreAttempts; ++attempt) {
    // Waits only while the memory is still lost, then tries once more. With 50 attempts of 10 ms
    // the UI thread can be held for about 500 ms.
    if (buffer.Restore() == DSERR_BUFFERLOST)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    hr = buffer.Restore();
    if (hr == DS_OK) return DS_OK;
  }
  return hr;
}

HRESULT DSSound::RecoverBuffer(platform::SoundBuffer& buffer, bool* restored) {
  *restored = false;
  std::uint32_t status = 0;
  HRESULT hr = buffer.GetStatus(&status);
  if (Failed(hr)) return hr;
  if (!(status & DSBSTATUS_BUFFERLOST)) return S_OK;
  hr = RestoreLost(buffer);
  if (Failed(hr)) return hr;
  *restored = true;
  return S_OK;
}

HRESULT DSSound::Play() {
  if (buffers_.empty()) return CO_E_NOTINITIALIZED;
  platform::SoundBuffer* buffer = ChooseBuffer();
  if (!buffer) return E_FAIL;
  bool restored = false;
  HRESULT hr = RecoverBuffer(*buffer, &restored);
  if (Failed(hr)) return hr;
  // Restoring brings back the memory but not the samples, so they are read in again before
  // playing. Filling this one buffer serves all its copies.
  if (restored) {
    hr = LoadBufferData(buffer);
    if (Failed(hr)) return hr;
    for (auto& each : buffers_)
      if (each) each->SetCurrentPosition(0);
  }
  return buffer->Play();
}

HRESULT DSSound::LoadBufferData(platform::SoundBuffer* buffer) {
  if (!buffer) return CO_E_NOTINITIALIZED;
  std::uint32_t status = 0;
  HRESULT hr = buffer->GetStatus(&status);
  if (Failed(hr)) return hr;
  if (status & DSBSTATUS_BUFFERLOST) {
    hr = RestoreLost(*buffer);
    if (Failed(hr)) return hr;
  }
  std::span<std::uint8_t> region;
  hr = buffer->Lock(0, bufferBytes_, &region);
  if (Failed(hr)) return hr;

  // An earlier load left the reader at the end of what it read; without this a refill would find
  // no samples.
  reader_->SeekToData();
  std::uint32_t read = 0;
  hr = reader_->ReadData(region.data(), static_cast<std::uint32_t>(region.size()), &read);
  if (Failed(hr)) {
    // The lock is given back on this path as well, and the read's failure is what the caller gets.
    buffer->Unlock(region);
    return hr;
  }
  const platform::WaveFormat* format = reader_->Format();
  // PCM of 8 bits is unsigned with its middle at 0x80, while 16-bit samples are signed around 0.
  // If 900 of 1000 bytes were read, the last 100 get this value.
  const std::uint8_t silence = format && format->bitsPerSample == 8 ? 0x80 : 0;
  if (read < region.size()) std::memset(region.data() + read, silence, region.size() - read);
  // Unlock hands the samples to the mixer; if that fails the sound is
  // not really loaded.
  return buffer->Unlock(region);
}

void DSSound::SetVolume(float percent) {
  if (buffers_.empty()) return;
  const std::int32_t level = PercentToHundredthsDb(percent);
  for (auto& buffer : buffers_)
    if (buffer) buffer->SetVolume(level);
}

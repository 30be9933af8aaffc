/*
 * Opens a sound device and builds sounds on it. InitDevice has to open the device before the other
 * calls can work; without one they answer CO_E_NOTINITIALIZED. CreateSound reads the WAV file's
 * size and format, makes one buffer and duplicates it, then hands buffers and reader to a DSSound
 * that fills them. Everything is held in local owners until the end, so an early return frees what
 * was made.
 */
#include "audio/ds_sound_manager.h"

#include <new>
#include <vector>

#include "platform/audio/sound_results.h"

DSSoundManager::DSSoundManager() = default;

DSSoundManager::~DSSoundManager() = default;

HRESULT DSSoundManager::InitDevice(const void* window, std::uint32_t cooperativeLevel,
                                   std::uint16_t channels, std::uint32_t samplesPerSec,
                                   std::uint16_t bitsPerSample) {
  device_.reset();
  noDevice_.clear();
  HRESULT hr = platform::SoundDevice::Create(&device_, &noDevice_);
  if (Failed(hr)) {
    // Keeps NoDeviceReason from being empty after a failed opening, since empty means that an
    // output was found.
    if (noDevice_.empty()) noDevice_ = "no output";
    return hr;
  }
  noDevice_.clear();
  hr = device_->SetCooperativeLevel(window, cooperativeLevel);
  // The device stays held after this failure, so Device() is not null although InitDevice failed.
  if (Failed(hr)) return hr;
  return SetPrimaryFormat(channels, samplesPerSec, bitsPerSample);
}

HRESULT DSSoundManager::SetPrimaryFormat(std::uint16_t channels, std::uint32_t samplesPerSec,
                                         std::uint16_t bitsPerSample) {
  if (!device_) return CO_E_NOTINITIALIZED;
  platform::WaveFormat format;
  format.formatTag = platform::WAVE_FORMAT_PCM;
  format.channels = channels;
  format.samplesPerSec = samplesPerSec;
  format.bitsPerSample = bitsPerSample;
  // 16 bits and 2 channels make 16 / 8 * 2 = 4 bytes a frame, and at 44100 samples a second 176400
  // bytes a second.
  format.blockAlign = static_cast<std::uint16_t>(bitsPerSample / 8 * channels);
  format.avgBytesPerSec = format.blockAlign * samplesPerSec;
  format.cbSize = 0;
  return device_->SetPrimaryFormat(format);
}

HRESULT DSSoundManager::CreateSound(std::unique_ptr<DSSound>* sound, const wchar_t* path,
                                    std::uint32_t creationFlags, std::uint32_t count,
                                    const platform::Guid& algorithm3d) {
  if (!sound) return E_INVALIDARG;
  // Done before the other checks, so that their failures leave the caller with null too.
  sound->reset();
  if (!device_) return CO_E_NOTINITIALIZED;
  if (!path || count < 1) return E_INVALIDARG;

  std::unique_ptr<WavReader> reader(new (std::nothrow) WavReader);
  if (!reader) return E_OUTOFMEMORY;
  reader->Open(path);
  if (reader->DataSize() == 0) return E_FAIL;

  std::vector<std::unique_ptr<platform::SoundBuffer>> buffers;
  try {
    buffers.resize(count);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  platform::BufferDesc desc;
  desc.flags = creationFlags;
  desc.bufferBytes = reader->DataSize();
  desc.format = reader->Format();
  desc.algorithm3d = algorithm3d;
  // Kept to the end, because it may be DS_NO_VIRTUALIZATION, a success that the caller is told of.
  HRESULT result = device_->CreateSoundBuffer(desc, &buffers[0]);
  if (Failed(result)) return result;
  for (std::uint32_t i = 1; i < count; ++i) {
    const HRESULT hr = device_->DuplicateSoundBuffer(*buffers[0], &buffers[i]);
    if (Failed(hr)) return hr;
  }

  std::unique_ptr<DSSound> made(new (std::nothrow) DSSound);
  if (!made) return E_OUTOFMEMORY;
  // Read before the call below, which moves the reader away.
  const std::uint32_t bytes = reader->DataSize();
  const HRESULT hr = made->InitBuffers(bytes, std::move(buffers), std::move(reader));
  // A sound that could not be filled is a failure, not a quiet success.
  if (Failed(hr)) return hr;
  *sound = std::move(made);
  return result == DS_NO_VIRTUALIZATION ? DS_NO_VIRTUALIZATION : S_OK;
}

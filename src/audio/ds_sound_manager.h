// Owns one sound device, sets its primary format and makes sounds. The
// frame and the view each own one; both share the process's one output.
// UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "audio/ds_sound.h"
#include "base/hresult.h"
#include "platform/audio/sound_device.h"

class DSSoundManager {
 public:
  DSSoundManager();
  DSSoundManager(const DSSoundManager&) = delete;
  DSSoundManager& operator=(const DSSoundManager&) = delete;
  virtual ~DSSoundManager();

  // Drops any device held and opens a new one; the device's failure, then
  // the cooperative level's, then SetPrimaryFormat's result. `window` only
  // identifies the owner.
  virtual HRESULT InitDevice(const void* window, std::uint32_t cooperativeLevel,
                             std::uint16_t channels, std::uint32_t samplesPerSec,
                             std::uint16_t bitsPerSample);
  // PCM at the given layout. CO_E_NOTINITIALIZED without device.
  virtual HRESULT SetPrimaryFormat(std::uint16_t channels, std::uint32_t samplesPerSec,
                                   std::uint16_t bitsPerSample);
  // Loads the WAV file at `path` into `count` buffers. `*sound` is null on
  // any failure: E_INVALIDARG (null place or path, count 0),
  // CO_E_NOTINITIALIZED (no device), E_FAIL (no such file or no data),
  // or the platform's failure unchanged. DS_NO_VIRTUALIZATION is a success.
  virtual HRESULT CreateSound(std::unique_ptr<DSSound>* sound, const wchar_t* path,
                              std::uint32_t creationFlags, std::uint32_t count,
                              const platform::Guid& algorithm3d);

  // Null until InitDevice succeeded in opening one.
  platform::SoundDevice* Device() const { return device_.get(); }
  // Why the last InitDevice found no output, in the sound library's words;
  // empty when it found one.
  const std::string& NoDeviceReason() const { return noDevice_; }

 private:
  std::unique_ptr<platform::SoundDevice> device_;
  std::string noDevice_;
};

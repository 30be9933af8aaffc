// The sound output: a device with a primary format that makes static
// buffers. Every device of the process shares one mixer output, opened at
// the primary format. UI thread only.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "base/hresult.h"
#include "platform/audio/sound_buffer.h"
#include "platform/audio/wave_format.h"

namespace platform {

class MixerSession;

struct Guid {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::array<std::uint8_t, 8> data4{};
  friend bool operator==(const Guid&, const Guid&) = default;
};
inline constexpr Guid GUID_NULL{};

struct BufferDesc {
  std::uint32_t flags = 0;  // DSBCAPS_*
  std::uint32_t bufferBytes = 0;
  const WaveFormat* format = nullptr;
  Guid algorithm3d = GUID_NULL;  // no 3D processing exists: only GUID_NULL
};

// The largest static buffer, as the game's platform has always allowed.
inline constexpr std::uint32_t kMaxBufferBytes = 0x0FFFFFFF;

class SoundDevice {
 public:
  // Opens (or joins) the output at 22,050 Hz, 16-bit stereo.
  // DSERR_NODRIVER when there is no working audio output; `why`, when
  // given, then says what the sound library said.
  static HRESULT Create(std::unique_ptr<SoundDevice>* out, std::string* why = nullptr);

  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;
  ~SoundDevice();

  // `window` only identifies the caller; `level` is a DSSCL_* value.
  HRESULT SetCooperativeLevel(const void* window, std::uint32_t level);

  // Needs DSSCL_PRIORITY or above (DSERR_PRIOLEVELNEEDED). PCM, 8, 16 or 32
  // bits, with consistent block alignment and byte rate (DSERR_BADFORMAT).
  // The output is reopened at the new format only while this device is its
  // only user; shared with others it answers DSERR_ALLOCATED.
  HRESULT SetPrimaryFormat(const WaveFormat& format);
  const WaveFormat& PrimaryFormat() const { return primary_; }

  // A stopped buffer at the beginning, filled with silence.
  // DSERR_INVALIDPARAM for a missing format, a size of 0 or above
  // kMaxBufferBytes, a 3D algorithm or the primary flag; DSERR_BADFORMAT
  // for a format the output cannot take; E_OUTOFMEMORY.
  HRESULT CreateSoundBuffer(const BufferDesc& desc, std::unique_ptr<SoundBuffer>* out);
  HRESULT DuplicateSoundBuffer(SoundBuffer& original, std::unique_ptr<SoundBuffer>* out);

  // The output rests (its device closed) a moment after nothing sounds,
  // and opens again for the next sound: whether it is open now.
  bool OutputOpen() const;
  // Test seam: how long the output stays open once nothing sounds.
  void SetRestDelay(std::chrono::milliseconds delay);

 private:
  explicit SoundDevice(std::shared_ptr<MixerSession> mixer);

  std::shared_ptr<MixerSession> mixer_;
  std::uint32_t level_ = 0;
  WaveFormat primary_;
};

}  // namespace platform

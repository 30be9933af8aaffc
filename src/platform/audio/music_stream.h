// A music stream on the mixer's music slot: load a file, run, pause, stop,
// seek, level, and a notice when the stream has played to its end. The
// MP3 file is decoded once, whole, at the mixer's rate: playing it costs a
// copy, not a decoder and a resampler on every mixing.
// Every call on the UI thread, except that the notice runs on the mixer's
// audio thread.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>

#include "base/hresult.h"
#include "platform/audio/music_track.h"

namespace platform {

class MixerSession;
struct StreamEvents;

// Runs on the mixer's audio thread whenever an event starts waiting. It must
// not call into the mixer or block; posting a message (SDL_PushEvent) is the
// intended use. May be empty.
using StreamNotice = std::function<void()>;

class MusicStream {
 public:
  // Opens (or joins) the output. DSERR_NODRIVER without one.
  static HRESULT Create(std::unique_ptr<MusicStream>* out);

  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;
  // Frees the music without stopping it first and without an end event.
  ~MusicStream();

  // Music longer than this is refused: decoded it would take more than
  // 50 MB.
  static constexpr double kMaxSeconds = 600.0;

  // Replaces what was loaded (E_FAIL, and the old music stays, when the
  // file cannot be read, is no MP3 or is longer than kMaxSeconds). The
  // stream is stopped at 0 afterwards. The song decodes on a thread of its
  // own; the first call that needs it waits for it, and a song that fails
  // only then has no samples (it is at its end at once).
  HRESULT RenderFile(const wchar_t* path);

  // E_FAIL while nothing is loaded. Run continues from the current
  // position; Pause and Stop keep it. Run at the end of the stream
  // completes again at once.
  HRESULT Run();
  HRESULT Pause();
  HRESULT Stop();
  HRESULT SetCurrentPosition(double seconds);
  HRESULT GetCurrentPosition(double* seconds) const;
  bool Running() const { return state_ == State::kRunning; }

  // Hundredths of a decibel, DSBVOLUME_MIN..DSBVOLUME_MAX (E_INVALIDARG).
  HRESULT SetVolume(std::int32_t hundredthsDb);
  HRESULT GetVolume(std::int32_t* hundredthsDb) const;

  HRESULT SetNotify(StreamNotice notice);
  // The oldest waiting event (EC_COMPLETE), or E_ABORT when none waits.
  HRESULT GetEvent(std::int32_t* code);

 private:
  enum class State { kStopped, kPaused, kRunning };

  MusicStream(std::shared_ptr<MixerSession> mixer, std::shared_ptr<StreamEvents> events);
  void ReleaseTrack();
  void Settle() const;
  HRESULT Launch();
  void Complete();

  std::shared_ptr<MixerSession> mixer_;
  std::shared_ptr<StreamEvents> events_;
  // The song being decoded, and once the first call that needs it took it
  // (Settle), the song itself; none when it did not decode after all.
  mutable std::future<Song> decoding_;
  mutable std::shared_ptr<MusicTrack> track_;
  State state_ = State::kStopped;
  std::int32_t volume_ = 0;
};

}  // namespace platform

// The background music: one stream, looped when the frame asks for it.
// UI thread only; the end-of-stream notice comes back through the target
// given to SetEventWindow and then HandleGraphEvents, on the UI thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/hresult.h"
#include "base/window_handle.h"
#include "platform/audio/music_stream.h"

// The window message that carries the music's notice (WM_APP + 1).
inline constexpr std::uint32_t kMusicNotifyMessage = 0x8001;

class CMusicPlayer {
 public:
  CMusicPlayer();
  CMusicPlayer(const CMusicPlayer&) = delete;
  CMusicPlayer& operator=(const CMusicPlayer&) = delete;

  // `*name` gets a copy of the file last loaded (empty before). E_POINTER.
  virtual HRESULT GetFileName(std::wstring* name);
  // Creates the stream on first use (its failure clears the name) and
  // loads the file into it; the stream's result.
  virtual HRESULT Load(std::wstring name);
  // E_FAIL until a Load made the stream.
  virtual HRESULT Play();
  virtual HRESULT Pause();
  // Keeps the position; Rewind goes back to the beginning.
  virtual HRESULT Stop();
  virtual HRESULT Rewind();
  // Percent 0..100; 0 without stream.
  virtual float GetVolume();
  virtual void SetVolume(float percent);
  // Frees the name and the stream; the music is not stopped first.
  // Declared after the operations so that they keep their slots.
  virtual ~CMusicPlayer();

  // `notice` runs on the mixer's audio thread each time an event waits; the
  // window layer posts kMusicNotifyMessage from it. E_FAIL without stream.
  HRESULT SetEventWindow(platform::StreamNotice notice);
  // The game's form: the notice is posted to `window` as kMusicNotifyMessage,
  // which its procedure answers with HandleGraphEvents.
  HRESULT SetEventWindow(platform::HWND window);
  // Takes every waiting event; a completed stream starts again from the
  // beginning while the loop flag is set. Always 0.
  HRESULT HandleGraphEvents();

  void SetLoop(bool loop) { loop_ = loop; }
  bool Loop() const { return loop_; }

  // Whether the music runs, and where it is in seconds (0 when that cannot
  // be read): what a player hears, for whoever needs to know.
  bool Running() const;
  double Position() const;

 private:
  std::unique_ptr<platform::MusicStream> graph_;
  std::wstring fileName_;
  bool loop_ = false;
};

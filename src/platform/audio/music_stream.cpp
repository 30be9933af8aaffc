#include "platform/audio/music_stream.h"

#include <cmath>
#include <deque>
#include <mutex>
#include <new>
#include <string_view>

#include "platform/audio/mixer_session.h"
#include "platform/audio/sound_results.h"
#include "platform/paths/file_lookup.h"

namespace platform {

// What the audio thread and the UI thread share for one stream.
struct StreamEvents {
  std::mutex lock;
  std::deque<std::int32_t> waiting;
  StreamNotice notice;
};

namespace {

// The mixer has one music slot and one finished hook without context: this
// names the stream whose music is in the slot.
std::mutex& SlotLock() {
  static std::mutex lock;
  return lock;
}
std::shared_ptr<StreamEvents>& SlotOwner() {
  static std::shared_ptr<StreamEvents> owner;
  return owner;
}

void Post(StreamEvents& events, std::int32_t code) {
  std::lock_guard guard(events.lock);
  events.waiting.push_back(code);
  // Under the lock, so that a stream going away waits for a notice that is
  // under way instead of leaving it to run on.
  if (events.notice) events.notice();
}

// Audio thread, inside the mixer's lock: no mixer calls from here.
void SDLCALL OnMusicFinished() {
  std::shared_ptr<StreamEvents> events;
  {
    std::lock_guard guard(SlotLock());
    events = SlotOwner();
  }
  if (events) Post(*events, EC_COMPLETE);
}

void SetSlotOwner(const std::shared_ptr<StreamEvents>& events) {
  std::lock_guard guard(SlotLock());
  SlotOwner() = events;
}

void ReleaseSlot(const std::shared_ptr<StreamEvents>& events) {
  std::lock_guard guard(SlotLock());
  if (SlotOwner() == events) SlotOwner().reset();
}

// What Mix_LoadMUS would take from the name: ".mp3" is MP3 whatever the
// first bytes say; anything else is told by its content.
Mix_MusicType TypeByName(std::wstring_view path) {
  constexpr std::wstring_view kMp3 = L".mp3";
  if (path.size() < kMp3.size()) return MUS_NONE;
  const std::wstring_view end = path.substr(path.size() - kMp3.size());
  for (std::size_t i = 0; i < kMp3.size(); ++i) {
    const wchar_t c = end[i] >= L'A' && end[i] <= L'Z' ? end[i] - L'A' + L'a' : end[i];
    if (c != kMp3[i]) return MUS_NONE;
  }
  return MUS_MP3;
}

// Moves `source` past the ID3v2 tags in front of the song. SDL2_mixer 2.6
// reads past its own buffer on a text frame longer than the tag it sits
// in; the game wants no tags, so the mixer never sees them.
void SkipTags(SDL_RWops* source) {
  const Sint64 size = SDL_RWsize(source);
  Sint64 start = 0;
  for (;;) {
    Uint8 header[10];
    if (SDL_RWseek(source, start, RW_SEEK_SET) != start ||
        SDL_RWread(source, header, 1, sizeof header) != sizeof header) {
      break;
    }
    // "ID3", a version and revision below 0xFF, flags, and a size of four
    // 7-bit bytes that leaves the header and an optional footer out.
    const bool tag = header[0] == 'I' && header[1] == 'D' && header[2] == '3' &&
                     header[3] != 0xFF && header[4] != 0xFF &&
                     (header[6] | header[7] | header[8] | header[9]) < 0x80;
    if (!tag) break;
    const Sint64 body = (Sint64{header[6]} << 21) | (Sint64{header[7]} << 14) |
                        (Sint64{header[8]} << 7) | Sint64{header[9]};
    const Sint64 footer = header[3] >= 4 && (header[5] & 0x10) != 0 ? 10 : 0;
    const Sint64 next = start + 10 + body + footer;
    // A tag cut short leaves no song.
    start = size >= 0 && next > size ? size : next;
  }
  SDL_RWseek(source, start, RW_SEEK_SET);
}

}  // namespace

HRESULT MusicStream::Create(std::unique_ptr<MusicStream>* out) {
  if (!out) return E_POINTER;
  out->reset();
  std::shared_ptr<MixerSession> mixer;
  const HRESULT hr = MixerSession::Acquire(DefaultOutputFormat(), &mixer);
  if (Failed(hr)) return hr;
  try {
    auto events = std::make_shared<StreamEvents>();
    out->reset(new MusicStream(std::move(mixer), std::move(events)));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  Mix_HookMusicFinished(&OnMusicFinished);
  return S_OK;
}

MusicStream::MusicStream(std::shared_ptr<MixerSession> mixer, std::shared_ptr<StreamEvents> events)
    : mixer_(std::move(mixer)), events_(std::move(events)) {}

MusicStream::~MusicStream() {
  ReleaseSlot(events_);
  {
    std::lock_guard guard(events_->lock);
    events_->notice = nullptr;
  }
  music_.reset();
}

bool MusicStream::InMixer() const {
  {
    std::lock_guard guard(SlotLock());
    if (SlotOwner() != events_) return false;
  }
  return Mix_PlayingMusic() != 0;
}

HRESULT MusicStream::RenderFile(const wchar_t* path) {
  if (!path) return E_POINTER;
  // The mixer reads the very file checked here: a pipe or a device under
  // the name is refused before it can stall the loader.
  StdioFile file = OpenFileForReading(path);
  if (!file) return E_FAIL;
  SDL_RWops* source = SDL_RWFromFP(file.get(), SDL_TRUE);
  if (!source) return E_FAIL;
  file.release();    // the RWops closes it, also when loading fails
  SkipTags(source);  // the mixer reads on from where the source stands
  Mix_Music* loaded = Mix_LoadMUSType_RW(source, TypeByName(path), 1);
  if (!loaded) return E_FAIL;
  ReleaseSlot(events_);
  music_.reset(loaded);
  state_ = State::kStopped;
  launched_ = false;
  start_ = 0.0;
  return S_OK;
}

HRESULT MusicStream::Launch(double seconds) {
  SetSlotOwner(events_);
  Mix_VolumeMusic(MixerLevel(volume_));
  if (Mix_FadeInMusicPos(music_.get(), 0, 0, seconds) != 0) {
    ReleaseSlot(events_);
    return E_FAIL;
  }
  launched_ = true;
  return S_OK;
}

void MusicStream::Complete() {
  Post(*events_, EC_COMPLETE);
}

HRESULT MusicStream::Run() {
  if (!music_) return E_FAIL;
  if (state_ == State::kRunning) return S_OK;
  if (InMixer()) {
    Mix_ResumeMusic();
  } else if (AtEnd()) {
    Complete();
  } else {
    const HRESULT hr = Launch(start_);
    if (Failed(hr)) return hr;
  }
  state_ = State::kRunning;
  return S_OK;
}

HRESULT MusicStream::Pause() {
  if (!music_) return E_FAIL;
  if (InMixer()) Mix_PauseMusic();
  state_ = State::kPaused;
  return S_OK;
}

HRESULT MusicStream::Stop() {
  if (!music_) return E_FAIL;
  if (InMixer()) Mix_PauseMusic();
  state_ = State::kStopped;
  return S_OK;
}

HRESULT MusicStream::SetCurrentPosition(double seconds) {
  if (!music_) return E_FAIL;
  if (!(seconds >= 0.0) || !std::isfinite(seconds)) return E_INVALIDARG;
  if (InMixer() && Mix_SetMusicPosition(seconds) == 0) return S_OK;
  // Ended, or never handed to the mixer: the next launch starts there, and
  // a stream running at its end plays on from there at once.
  launched_ = false;
  start_ = seconds;
  return state_ == State::kRunning ? Launch(start_) : S_OK;
}

HRESULT MusicStream::GetCurrentPosition(double* seconds) const {
  if (!seconds) return E_POINTER;
  if (!music_) return E_FAIL;
  double at = start_;
  if (InMixer()) {
    at = Mix_GetMusicPosition(music_.get());
  } else if (AtEnd()) {
    at = Mix_MusicDuration(music_.get());
  }
  if (at < 0.0) return E_NOTIMPL;
  *seconds = at;
  return S_OK;
}

HRESULT MusicStream::SetVolume(std::int32_t hundredthsDb) {
  if (hundredthsDb < DSBVOLUME_MIN || hundredthsDb > DSBVOLUME_MAX) return E_INVALIDARG;
  volume_ = hundredthsDb;
  if (InMixer()) Mix_VolumeMusic(MixerLevel(volume_));
  return S_OK;
}

HRESULT MusicStream::GetVolume(std::int32_t* hundredthsDb) const {
  if (!hundredthsDb) return E_POINTER;
  *hundredthsDb = volume_;
  return S_OK;
}

HRESULT MusicStream::SetNotify(StreamNotice notice) {
  std::lock_guard guard(events_->lock);
  events_->notice = std::move(notice);
  return S_OK;
}

HRESULT MusicStream::GetEvent(std::int32_t* code) {
  if (!code) return E_POINTER;
  std::lock_guard guard(events_->lock);
  if (events_->waiting.empty()) return E_ABORT;
  *code = events_->waiting.front();
  events_->waiting.pop_front();
  return S_OK;
}

}  // namespace platform

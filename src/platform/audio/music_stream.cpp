#include "platform/audio/music_stream.h"

#include <SDL.h>

#include <cmath>
#include <deque>
#include <future>
#include <mutex>
#include <new>
#include <string_view>
#include <system_error>

#include "platform/audio/mixer_session.h"
#include "platform/audio/music_track.h"
#include "platform/audio/song_decoder.h"
#include "platform/audio/sound_results.h"
#include "platform/files/regular_file.h"

namespace platform {

// What the audio thread and the UI thread share for one stream.
struct StreamEvents {
  std::mutex lock;
  std::deque<std::int32_t> waiting;
  StreamNotice notice;
};

namespace {

void Post(StreamEvents& events, std::int32_t code) {
  std::lock_guard guard(events.lock);
  events.waiting.push_back(code);
  // Under the lock, so that a stream going away waits for a notice that is
  // under way instead of leaving it to run on.
  if (events.notice) events.notice();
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
  return S_OK;
}

MusicStream::MusicStream(std::shared_ptr<MixerSession> mixer, std::shared_ptr<StreamEvents> events)
    : mixer_(std::move(mixer)), events_(std::move(events)) {}

MusicStream::~MusicStream() {
  if (decoding_.valid()) decoding_.wait();
  ReleaseTrack();
  std::lock_guard guard(events_->lock);
  events_->notice = nullptr;
}

void MusicStream::ReleaseTrack() {
  if (track_ && mixer_->HoldsTrack(track_.get())) mixer_->SetTrack(nullptr);
}

HRESULT MusicStream::RenderFile(const wchar_t* path) {
  if (!path) return E_POINTER;
  Settle();  // a song still decoding from before: one decoder at a time
  // The mixer plays the song as 16-bit stereo, the game's output.
  const OutputFormat& output = mixer_->Format();
  if (output.sdlFormat != AUDIO_S16SYS || output.channels != 2) return E_FAIL;
  // The decoder reads the very file checked here: a pipe or a device under
  // the name is refused before it can stall it.
  StdioFile file = OpenFileForReading(path);
  if (!file) return E_FAIL;
  SDL_RWops* source = SDL_RWFromFP(file.get(), SDL_TRUE);
  if (!source) return E_FAIL;
  file.release();    // the RWops closes it
  SkipTags(source);  // the decoder reads on from where the source stands
  std::unique_ptr<SongDecoder> decoder;
  double seconds = 0.0;
  const HRESULT hr = SongDecoder::Open(source, &decoder, &seconds);  // takes the source
  if (Failed(hr)) return hr == E_OUTOFMEMORY ? hr : E_FAIL;
  if (seconds > kMaxSeconds) return E_FAIL;
  // The whole song takes tens of milliseconds to decode: that goes on
  // beside the UI thread, and the first call that needs the song waits.
  try {
    decoding_ = std::async(std::launch::async,
                           [decoder = std::move(decoder), rate = output.rate]() mutable {
                             Song song;
                             if (Failed(decoder->Decode(rate, &song))) song = Song{};
                             decoder.reset();
                             // SDL keeps an error text for each thread that set
                             // one; this thread is not SDL's, so SDL would not
                             // free it.
                             SDL_TLSCleanup();
                             return song;
                           });
  } catch (const std::system_error&) {
    return E_OUTOFMEMORY;
  }
  ReleaseTrack();
  track_.reset();
  state_ = State::kStopped;
  return S_OK;
}

void MusicStream::Settle() const {
  if (!decoding_.valid()) return;
  // A song that did not decode after all is one without samples: it is
  // at its end from the start.
  Song song = decoding_.get();
  try {
    std::weak_ptr<StreamEvents> events = events_;
    track_ = std::make_shared<MusicTrack>(std::move(song), [events] {
      if (auto waiting = events.lock()) Post(*waiting, EC_COMPLETE);
    });
  } catch (const std::bad_alloc&) {
    return;
  }
  track_->SetLevel(MixerLevel(volume_));
}

HRESULT MusicStream::Launch() {
  track_->SetPlaying(true);
  if (!mixer_->HoldsTrack(track_.get())) mixer_->SetTrack(track_);
  // Music heard opens a resting output; silent music lets it rest.
  if (track_->Audible()) {
    mixer_->Wake();
  } else {
    mixer_->Poke();
  }
  return S_OK;
}

void MusicStream::Complete() {
  Post(*events_, EC_COMPLETE);
}

HRESULT MusicStream::Run() {
  Settle();
  if (!track_) return E_FAIL;
  if (state_ == State::kRunning) return S_OK;
  if (track_->AtEnd()) {
    Complete();
  } else {
    const HRESULT hr = Launch();
    if (Failed(hr)) return hr;
  }
  state_ = State::kRunning;
  return S_OK;
}

HRESULT MusicStream::Pause() {
  Settle();
  if (!track_) return E_FAIL;
  track_->SetPlaying(false);
  mixer_->Poke();
  state_ = State::kPaused;
  return S_OK;
}

HRESULT MusicStream::Stop() {
  Settle();
  if (!track_) return E_FAIL;
  track_->SetPlaying(false);
  mixer_->Poke();
  state_ = State::kStopped;
  return S_OK;
}

HRESULT MusicStream::SetCurrentPosition(double seconds) {
  Settle();
  if (!track_) return E_FAIL;
  if (!(seconds >= 0.0) || !std::isfinite(seconds)) return E_INVALIDARG;
  const double frame = seconds * mixer_->Format().rate;
  track_->SetFrame(frame >= double(track_->Frames()) ? track_->Frames()
                                                     : static_cast<std::size_t>(frame));
  // A stream running at its end plays on from there at once.
  return state_ == State::kRunning && !track_->AtEnd() ? Launch() : S_OK;
}

HRESULT MusicStream::GetCurrentPosition(double* seconds) const {
  if (!seconds) return E_POINTER;
  Settle();
  if (!track_) return E_FAIL;
  *seconds = static_cast<double>(track_->Frame()) / mixer_->Format().rate;
  return S_OK;
}

HRESULT MusicStream::SetVolume(std::int32_t hundredthsDb) {
  if (hundredthsDb < DSBVOLUME_MIN || hundredthsDb > DSBVOLUME_MAX) return E_INVALIDARG;
  volume_ = hundredthsDb;
  if (!track_) return S_OK;
  track_->SetLevel(MixerLevel(volume_));
  // Heard again (unmuted): the output must be there.
  if (track_->Audible()) {
    mixer_->Wake();
  } else {
    mixer_->Poke();
  }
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

// A whole MP3 song decoded once into 16-bit samples at the output's rate:
// libmpg123 decodes it as SDL2_mixer's own player would, and SDL's
// resampler brings it to the rate, as that player does on every mixing.
// A mono song stays mono (the mixer sends it to both sides). Private to
// platform/audio. Any one thread per decoder.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "base/hresult.h"

struct mpg123_handle_struct;

namespace platform {

struct Song {
  std::vector<std::int16_t> samples;  // interleaved
  int channels = 0;                   // 1 or 2
};

class SongDecoder {
 public:
  // Takes `source` (closed with the decoder) and reads the song's format
  // and length. E_FAIL when it is no MP3, E_OUTOFMEMORY; `*seconds` is the
  // length the song says it has (0 when it does not know).
  static HRESULT Open(SDL_RWops* source, std::unique_ptr<SongDecoder>* out, double* seconds);

  SongDecoder(const SongDecoder&) = delete;
  SongDecoder& operator=(const SongDecoder&) = delete;
  ~SongDecoder();

  // Decodes the whole song at `rate` Hz. E_FAIL when nothing could be
  // decoded or converted, E_OUTOFMEMORY.
  HRESULT Decode(int rate, Song* song);

 private:
  SongDecoder(mpg123_handle_struct* handle, SDL_RWops* source);

  mpg123_handle_struct* handle_;
  SDL_RWops* source_;
  long rate_ = 0;
  int channels_ = 0;
  int encoding_ = 0;
};

}  // namespace platform

/*
 * Reads an MP3 through SDL's file interface and turns it into 16-bit samples at a chosen rate.
 * Open ties an mpg123 handle to the source and fixes the song's rate, channels and encoding, which
 * Decode relies on. Decode then passes blocks from mpg123 through an SDL audio stream, emptying
 * the stream after each one. The decoder owns both handle and source until it is destroyed.
 */
#include "platform/audio/song_decoder.h"

#include <mpg123.h>
#include <sys/types.h>

#include <new>

namespace platform {
namespace {

// SDL_RWread gives 0 both at the end and on an error, so mpg123 sees a failed read as the end of
// the file.
ssize_t ReadSource(void* source, void* into, size_t bytes) {
  return static_cast<ssize_t>(SDL_RWread(static_cast<SDL_RWops*>(source), into, 1, bytes));
}

// Both sides report the new position, or a negative value on failure, so only `whence` needs
// translating.
off_t SeekSource(void* source, off_t offset, int whence) {
  const int from = whence == SEEK_SET   ? RW_SEEK_SET
                   : whence == SEEK_CUR ? RW_SEEK_CUR
                                        : RW_SEEK_END;
  return static_cast<off_t>(SDL_RWseek(static_cast<SDL_RWops*>(source), offset, from));
}

// mpg123's samples as SDL names them; 0 for one SDL cannot take.
SDL_AudioFormat SdlFormat(int encoding) {
  switch (encoding) {
    case MPG123_ENC_SIGNED_8:
      return AUDIO_S8;
    case MPG123_ENC_UNSIGNED_8:
      return AUDIO_U8;
    case MPG123_ENC_SIGNED_16:
      return AUDIO_S16SYS;
    case MPG123_ENC_UNSIGNED_16:
      return AUDIO_U16SYS;
    case MPG123_ENC_SIGNED_32:
      return AUDIO_S32SYS;
    case MPG123_ENC_FLOAT_32:
      return AUDIO_F32SYS;
    default:
      return 0;
  }
}

// Frees the stream on every way out of Decode, early returns included.
struct StreamFree {
  void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};

}  // namespace

// Once `source` is known not to be null it is closed on every failure: by hand until a decoder
// exists, by the decoder's destructor after that. The caller must not close it again.
HRESULT SongDecoder::Open(SDL_RWops* source, std::unique_ptr<SongDecoder>* out, double* seconds) {
  *out = nullptr;
  *seconds = 0.0;
  if (!source) return E_FAIL;
  mpg123_init();  // a no-op since 1.27, needed before
  int error = MPG123_OK;
  mpg123_handle* handle = mpg123_new(nullptr, &error);
  if (!handle) {
    SDL_RWclose(source);
    return E_OUTOFMEMORY;
  }
  std::unique_ptr<SongDecoder> decoder(new (std::nothrow) SongDecoder(handle, source));
  if (!decoder) {
    mpg123_delete(handle);
    SDL_RWclose(source);
    return E_OUTOFMEMORY;
  }
  // The formats SDL2_mixer's player allows, so that the song decodes as it
  // always did; and no complaints on standard error.
  mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
  // Starts from no allowed format, so that only the ones added below can come out, each of which
  // SdlFormat knows.
  mpg123_format_none(handle);
  const long* rates = nullptr;
  size_t count = 0;
  mpg123_rates(&rates, &count);
  for (size_t i = 0; i < count; ++i) {
    mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO,
                  MPG123_ENC_SIGNED_8 | MPG123_ENC_UNSIGNED_8 | MPG123_ENC_SIGNED_16 |
                      MPG123_ENC_UNSIGNED_16 | MPG123_ENC_SIGNED_32 | MPG123_ENC_FLOAT_32);
  }
  // The reader must be replaced before the handle is opened. No cleanup callback is given, which
  // leaves closing the source to the destructor. Asking for the format makes mpg123 read up to the
  // first frame, so data without one fails here.
  if (mpg123_replace_reader_handle(handle, &ReadSource, &SeekSource, nullptr) != MPG123_OK ||
      mpg123_open_handle(handle, source) != MPG123_OK ||
      mpg123_getformat(handle, &decoder->rate_, &decoder->channels_, &decoder->encoding_) !=
          MPG123_OK ||
      decoder->rate_ <= 0 || (decoder->channels_ != 1 && decoder->channels_ != 2) ||
      SdlFormat(decoder->encoding_) == 0) {
    return E_FAIL;
  }
  // An unknown length comes back negative and leaves `*seconds` at 0.
  const off_t frames = mpg123_length(handle);
  if (frames > 0) *seconds = static_cast<double>(frames) / static_cast<double>(decoder->rate_);
  *out = std::move(decoder);
  return S_OK;
}

SongDecoder::SongDecoder(mpg123_handle_struct* handle, SDL_RWops* source)
    : handle_(handle), source_(source) {}

SongDecoder::~SongDecoder() {
  // The handle still refers to the source, so it goes first.
  mpg123_delete(handle_);
  SDL_RWclose(source_);
}

// Reads on from where the handle stands and does not rewind it, so a decoder serves for one pass
// through the song.
HRESULT SongDecoder::Decode(int rate, Song* song) {
  song->samples.clear();
  song->channels = channels_;
  const SDL_AudioFormat from = SdlFormat(encoding_);
  std::unique_ptr<SDL_AudioStream, StreamFree> stream(
      SDL_NewAudioStream(from, static_cast<Uint8>(channels_), static_cast<int>(rate_), AUDIO_S16SYS,
                         static_cast<Uint8>(channels_), rate));
  if (!stream) return E_FAIL;
  try {
    // The length the song gives, to grow once; a little more if it is off.
    const off_t frames = mpg123_length(handle_);
    // For 441,000 stereo frames at 44,100 Hz brought to 22,050 Hz this reserves (220,500 + 4096) *
    // 2 = 449,192 samples.
    if (frames > 0) {
      song->samples.reserve(static_cast<std::size_t>(
          (static_cast<double>(frames) * rate / rate_ + 4096) * channels_));
    }
    std::vector<unsigned char> decoded(16384);
    std::vector<std::int16_t> converted(16384);
    // Empties the stream into the song; false on a conversion error. SDL counts in bytes, hence
    // the factor of 2 per sample.
    auto drain = [&] {
      for (;;) {
        const int got = SDL_AudioStreamGet(stream.get(), converted.data(),
                                           static_cast<int>(converted.size() * 2));
        if (got <= 0) return got == 0;
        song->samples.insert(song->samples.end(), converted.begin(), converted.begin() + got / 2);
      }
    };
    for (;;) {
      size_t bytes = 0;
      const int result = mpg123_read(handle_, decoded.data(), decoded.size(), &bytes);
      // Data can arrive together with any result, the final one included, so it is passed on
      // before the result is looked at.
      if (bytes > 0 &&
          SDL_AudioStreamPut(stream.get(), decoded.data(), static_cast<int>(bytes)) != 0)
        return E_FAIL;
      if (!drain()) return E_FAIL;
      if (result == MPG123_NEW_FORMAT) {
        // A change of format midway (a song glued from two) is where it ends.
        long now = 0;
        int channels = 0, encoding = 0;
        // The message may also come with the format unchanged, in which case decoding goes on.
        if (mpg123_getformat(handle_, &now, &channels, &encoding) != MPG123_OK || now != rate_ ||
            channels != channels_ || encoding != encoding_) {
          break;
        }
        continue;
      }
      // An error that brings no data ends the song but keeps what was decoded before it.
      if (result == MPG123_DONE || (result != MPG123_OK && bytes == 0)) break;
    }
    // The resampler holds back its last samples until it is flushed, so one more drain is needed.
    if (SDL_AudioStreamFlush(stream.get()) != 0 || !drain()) return E_FAIL;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  // Cuts a partial frame at the end: 7 stereo samples become 6.
  song->samples.resize(song->samples.size() / channels_ * channels_);
  return song->samples.empty() ? E_FAIL : S_OK;
}

}  // namespace platform

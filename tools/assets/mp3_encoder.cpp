/*
 * Feeds mono samples to LAME in chunks and gathers the MP3 bytes in one vector. The settings come
 * first, lame_init_params fixes them, then the chunks are encoded in order and a flush fetches
 * what the encoder still holds. Each result passes through Check, so a refusal becomes an
 * exception, and the smart pointer closes the encoder on that way out too.
 */
#include "mp3_encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

struct LameCloser {
  void operator()(lame_global_flags* gf) const { lame_close(gf); }
};

// LAME reports errors as negative numbers; zero and above is success or a byte count.
void Check(int result, const char* what) {
  if (result < 0) throw std::runtime_error(std::string("mp3 encoder: ") + what + " failed");
}

}  // namespace

std::vector<std::uint8_t> EncodeMp3(const std::vector<std::int16_t>& samples, int rate, int kbps) {
  std::unique_ptr<lame_global_flags, LameCloser> gf(lame_init());
  if (!gf) throw std::runtime_error("mp3 encoder: out of memory");
  Check(lame_set_in_samplerate(gf.get(), rate), "sample rate");
  Check(lame_set_out_samplerate(gf.get(), rate), "output rate");
  Check(lame_set_num_channels(gf.get(), 1), "channels");
  Check(lame_set_mode(gf.get(), MONO), "mode");
  Check(lame_set_brate(gf.get(), kbps), "bit rate");
  Check(lame_set_VBR(gf.get(), vbr_off), "constant rate");
  Check(lame_set_quality(gf.get(), 5), "quality");
  Check(lame_set_bWriteVbrTag(gf.get(), 0), "tag frame");
  // Must follow all the setters and come before the first encode call.
  Check(lame_init_params(gf.get()), "set-up");

  std::vector<std::uint8_t> out;
  constexpr int chunk = 8192;
  // The worst case the library documents for one call: 1.25 x samples + 7200.
  std::vector<unsigned char> buffer(chunk * 5 / 4 + 7200);
  for (std::size_t at = 0; at < samples.size(); at += chunk) {
    // The last chunk may be short: 20000 samples go in as 8192, 8192 and 3616.
    const int n = static_cast<int>(std::min<std::size_t>(chunk, samples.size() - at));
    // The library reads the input without changing it; its prototype is not const.
    auto* pcm = const_cast<short*>(reinterpret_cast<const short*>(samples.data() + at));
    // Mono input, so there is no right channel. The result may be 0 while the encoder is still
    // collecting samples for a frame.
    const int written = lame_encode_buffer(gf.get(), pcm, nullptr, n, buffer.data(),
                                           static_cast<int>(buffer.size()));
    Check(written, "encoding");
    out.insert(out.end(), buffer.begin(), buffer.begin() + written);
  }
  // Without the flush the end of the music would be lost, as the encoder keeps samples back
  // between calls.
  const int tail = lame_encode_flush(gf.get(), buffer.data(), static_cast<int>(buffer.size()));
  Check(tail, "flush");
  out.insert(out.end(), buffer.begin(), buffer.begin() + tail);
  if (out.empty()) throw std::runtime_error("mp3 encoder: no output");
  return out;
}

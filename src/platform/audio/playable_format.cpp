/*
 * Judges a format against the default output, not against an open session's Format().
 */
#include "platform/audio/playable_format.h"

#include "platform/audio/mixer_session.h"
#include "platform/audio/sample_conversion.h"

namespace platform {

bool CanPlayWave(const WaveFormat& format) {
  return CanConvert(format, DefaultOutputFormat());
}

}  // namespace platform

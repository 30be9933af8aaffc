/*
 * Silences ALSA's error output by installing an empty handler for the life of a QuietAlsa object.
 * The library handle doubles as the mark of ownership: whoever holds it restores the default
 * handler and closes the library.
 */
#include "platform/audio/alsa_messages.h"

#include <dlfcn.h>

#include <utility>

namespace platform {
namespace {

// The prototypes of alsa/error.h, which the build does not need.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                              const char* fmt, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

void Quiet(const char*, int, const char*, int, const char*, ...) {}

void SetHandler(void* library, ErrorHandler handler) {
  // Null when the library could not be loaded; there is then nothing to silence.
  if (!library) return;
  if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler")))
    set(handler);
}

}  // namespace

QuietAlsa::QuietAlsa() : library_(dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
  SetHandler(library_, &Quiet);
}

QuietAlsa::QuietAlsa(QuietAlsa&& other) noexcept
    : library_(std::exchange(other.library_, nullptr)) {}

// The old handle passes to the other object, whose destructor releases it.
QuietAlsa& QuietAlsa::operator=(QuietAlsa&& other) noexcept {
  std::swap(library_, other.library_);
  return *this;
}

QuietAlsa::~QuietAlsa() {
  if (!library_) return;
  // A null handler is ALSA's default again.
  SetHandler(library_, nullptr);
  // Closed last, because restoring the handler calls into the library.
  dlclose(library_);
}

}  // namespace platform

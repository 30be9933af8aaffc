// ALSA's own complaints on standard error (eight lines of them on a
// machine without a sound card, each time SDL tries its ALSA driver). The
// game says once that it has no sound instead. Private to platform/audio.
#pragma once

namespace platform {

// While one lives, the ALSA library (when it is installed) keeps its
// messages to itself. The library is shared with SDL, which loads it by
// the same name; holding it keeps the quiet handler in place.
class QuietAlsa {
 public:
  QuietAlsa();
  QuietAlsa(QuietAlsa&& other) noexcept;
  QuietAlsa& operator=(QuietAlsa&& other) noexcept;
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;
  ~QuietAlsa();

 private:
  void* library_ = nullptr;
};

}  // namespace platform

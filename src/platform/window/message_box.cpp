#include "platform/window/message_box.h"

#include <SDL.h>
#include <signal.h>

#include <array>

#include "platform/window/forked_box.h"
#include "platform/window/window.h"

namespace platform {
namespace {

MessageBoxCapture* activeCapture = nullptr;

Uint32 SdlIcon(UINT type) {
  switch (type & 0xF0) {
    case MB_ICONERROR:
      return SDL_MESSAGEBOX_ERROR;
    case MB_ICONWARNING:
      return SDL_MESSAGEBOX_WARNING;
    default:
      return SDL_MESSAGEBOX_INFORMATION;
  }
}

// SDL turns an interrupt or a terminate request into a quit event, which
// nobody reads while a box blocks the thread: Ctrl+C or kill would leave
// the process waiting on a box the player may never see. While one is up,
// they end the process as they would any program.
class DefaultEndingSignals {
 public:
  DefaultEndingSignals() {
    struct sigaction ending {};
    ending.sa_handler = SIG_DFL;
    sigemptyset(&ending.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
      changed_[i] = sigaction(kSignals[i], nullptr, &saved_[i]) == 0 &&
                    saved_[i].sa_handler != SIG_IGN &&  // as started in the background
                    sigaction(kSignals[i], &ending, nullptr) == 0;
    }
  }
  ~DefaultEndingSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
      if (changed_[i]) sigaction(kSignals[i], &saved_[i], nullptr);
    }
  }
  DefaultEndingSignals(const DefaultEndingSignals&) = delete;
  DefaultEndingSignals& operator=(const DefaultEndingSignals&) = delete;

 private:
  static constexpr std::array<int, 2> kSignals{SIGINT, SIGTERM};
  std::array<struct sigaction, 2> saved_{};
  std::array<bool, 2> changed_{};
};

}  // namespace

MessageBoxCapture::MessageBoxCapture() : previous_(activeCapture) {
  activeCapture = this;
}

MessageBoxCapture::~MessageBoxCapture() {
  activeCapture = previous_;
}

int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  if (activeCapture != nullptr) {
    activeCapture->shown_.push_back(ShownMessageBox{owner, text, caption, type});
    return IDOK;
  }
  const DefaultEndingSignals ending;
  const ForkedBoxEndsWithUs boxGoesToo;
  const int shown =
      SDL_ShowSimpleMessageBox(SdlIcon(type), caption.c_str(), text.c_str(), GetSdlWindow(owner));
  return shown == 0 ? IDOK : 0;
}

}  // namespace platform

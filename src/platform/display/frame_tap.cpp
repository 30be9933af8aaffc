/*
 * Puts a screen decorator in front of a real screen and streams each successfully shown frame over
 * a Unix socket, blocking until one byte comes back. The decorator shows first and sends second,
 * so the peer hears of a frame only after the inner screen has accepted it. Any failed exchange
 * closes the socket for good, and later frames are then shown without being sent.
 */
#include "platform/display/frame_tap.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {

namespace {

class TappedScreen final : public Screen {
 public:
  TappedScreen(std::shared_ptr<Screen> inner, std::shared_ptr<FrameTap> tap)
      : inner_(std::move(inner)), tap_(std::move(tap)) {}
  HRESULT Show(SDL_Surface* frame) override {
    const HRESULT hr = inner_->Show(frame);
    // The result of Send is dropped: a lost checker must not turn a shown frame into a failed one.
    if (Succeeded(hr)) tap_->Send(frame);
    return hr;
  }
  HRESULT ShowChanges(SDL_Surface* frame, const ChangedArea& changed) override {
    const HRESULT hr = inner_->ShowChanges(frame, changed);
    // A frame not shown leaves the one before on the screen, which the
    // checker holds already.
    if (Succeeded(hr)) tap_->Send(frame);
    return hr;
  }

 private:
  std::shared_ptr<Screen> inner_;
  std::shared_ptr<FrameTap> tap_;
};

}  // namespace

std::shared_ptr<FrameTap> FrameTap::Connect(const std::string& socketPath) {
  sockaddr_un address{};
  // A path that exactly fills sun_path is refused too, because the zeroed address must keep at
  // least one byte as the terminator.
  if (socketPath.empty() || socketPath.size() >= sizeof(address.sun_path)) return nullptr;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socketPath.data(), socketPath.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
    ::close(fd);
    return nullptr;
  }
  return std::shared_ptr<FrameTap>(new FrameTap(fd));
}

FrameTap::~FrameTap() {
  Close();
}

std::shared_ptr<Screen> FrameTap::Wrap(std::shared_ptr<Screen> inner,
                                       std::shared_ptr<FrameTap> tap) {
  // Without a tap the caller gets its own screen back, undecorated.
  if (!inner || !tap) return inner;
  return std::make_shared<TappedScreen>(std::move(inner), std::move(tap));
}

void FrameTap::Close() {
  if (socket_ >= 0) ::close(socket_);
  // The -1 makes a second Close harmless, as when the destructor follows a failed Send, and makes
  // Send return early.
  socket_ = -1;
}

bool FrameTap::SendAll(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  while (size > 0) {
    // No SIGPIPE for a checker that went away.
    const ssize_t sent = ::send(socket_, bytes, size, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    // A stream socket may take only part of the data, so the rest goes out in further rounds.
    bytes += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

bool FrameTap::Send(SDL_Surface* frame) {
  if (socket_ < 0 || frame == nullptr || frame->pixels == nullptr) return false;
  const SDL_PixelFormat& format = *frame->format;
  const std::array<std::uint32_t, 8> header{kMagic,
                                            static_cast<std::uint32_t>(frame->w),
                                            static_cast<std::uint32_t>(frame->h),
                                            format.BytesPerPixel,
                                            format.Rmask,
                                            format.Gmask,
                                            format.Bmask,
                                            sent_++};
  bool ok = SendAll(header.data(), sizeof(header));
  // Rows go out without their padding: 640 pixels of 2 bytes send 1280 bytes, even where the pitch
  // is larger.
  const std::size_t rowBytes = static_cast<std::size_t>(frame->w) * format.BytesPerPixel;
  const bool locked = SDL_MUSTLOCK(frame) && SDL_LockSurface(frame) == 0;
  for (int y = 0; ok && y < frame->h; ++y) {
    ok = SendAll(static_cast<const std::uint8_t*>(frame->pixels) +
                     static_cast<std::ptrdiff_t>(y) * frame->pitch,
                 rowBytes);
  }
  if (locked) SDL_UnlockSurface(frame);
  std::uint8_t answer = 0;
  ssize_t got = 0;
  // After a failed send, ok skips the read and got stays 0. A peer that closed also gives 0, so
  // both end in Close. The value of the answer is not looked at, only its arrival.
  while (ok && (got = ::recv(socket_, &answer, 1, 0)) < 0 && errno == EINTR) {
  }
  if (!ok || got != 1) {
    Close();
    return false;
  }
  return true;
}

}  // namespace platform

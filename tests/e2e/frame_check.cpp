// The checker of the game's frame tap: listens on a Unix socket for the
// frames the game composed, and for each one reads the game's window back
// from the X server (XGetImage) and compares it with that frame, placed as
// the game places a picture that a whole multiple fits: scaled by that
// multiple, pixel for pixel, centred between black bars. The game waits
// for the answer to each frame, so the window holds that frame while it is
// read; a window the server has not finished drawing is read again.
//
// frame_check SOCKET GO_FILE MIN_FRAMES [HASH_FILE]
// With HASH_FILE, a line for every frame handed over: a hash of its colours,
// so that two runs can be told to have shown the same frames.
// Prints "listening" once the socket is there. Frames before GO_FILE
// exists are answered unchecked (the window may still be finding its
// place); every frame after it is checked. GO_FILE.idle is made whenever a
// frame was answered unchecked: no check is under way then, and the window
// may be covered. Ends when the game hangs up.
// Exit code 0 when at least MIN_FRAMES were checked and all matched, 1
// otherwise, 2 for bad arguments or no X server.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::uint32_t kMagic = 0x3146564D;  // "MVF1"
constexpr int kReadTries = 100;               // 10 ms apart
constexpr long kReportedFrames = 3;

struct Frame {
  std::uint32_t width = 0, height = 0, bytes = 0, red = 0, green = 0, blue = 0, number = 0;
  std::vector<std::uint8_t> pixels;
};

bool ReadAll(int fd, void* data, std::size_t size) {
  auto* at = static_cast<std::uint8_t*>(data);
  while (size > 0) {
    const ssize_t got = ::recv(fd, at, size, 0);
    if (got <= 0) return false;
    at += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

bool ReadFrame(int fd, Frame& frame) {
  std::uint32_t header[8];
  if (!ReadAll(fd, header, sizeof(header)) || header[0] != kMagic) return false;
  frame.width = header[1];
  frame.height = header[2];
  frame.bytes = header[3];
  frame.red = header[4];
  frame.green = header[5];
  frame.blue = header[6];
  frame.number = header[7];
  if (frame.width == 0 || frame.height == 0 || frame.width > 8192 || frame.height > 8192 ||
      (frame.bytes != 3 && frame.bytes != 4)) {
    return false;
  }
  frame.pixels.resize(std::size_t{frame.width} * frame.height * frame.bytes);
  return ReadAll(fd, frame.pixels.data(), frame.pixels.size());
}

// Turns pixel values of one format into 0xRRGGBB.
class Channels {
 public:
  Channels(std::uint32_t red, std::uint32_t green, std::uint32_t blue) : masks_{red, green, blue} {
    for (int c = 0; c < 3; ++c) {
      while (masks_[c] != 0 && ((masks_[c] >> shifts_[c]) & 1u) == 0) ++shifts_[c];
      tops_[c] = masks_[c] >> shifts_[c];
    }
  }
  std::uint32_t Rgb(std::uint32_t value) const {
    std::uint32_t rgb = 0;
    for (int c = 0; c < 3; ++c) {
      std::uint32_t v = tops_[c] == 0 ? 0 : (value & masks_[c]) >> shifts_[c];
      if (tops_[c] != 0xFF && tops_[c] != 0) v = v * 255 / tops_[c];
      rgb = rgb << 8 | v;
    }
    return rgb;
  }

 private:
  std::uint32_t masks_[3];
  int shifts_[3] = {0, 0, 0};
  std::uint32_t tops_[3] = {0, 0, 0};
};

std::uint32_t FramePixel(const Frame& frame, const Channels& channels, std::uint32_t x,
                         std::uint32_t y) {
  const std::uint8_t* p = &frame.pixels[(std::size_t{y} * frame.width + x) * frame.bytes];
  std::uint32_t value = 0;
  std::memcpy(&value, p, frame.bytes);  // little-endian, as the game wrote it
  return channels.Rgb(value);
}

bool HasName(Display* x, Window w) {
  char* name = nullptr;
  const bool is =
      XFetchName(x, w, &name) != 0 && name != nullptr && std::strcmp(name, "Morvelan") == 0;
  if (name != nullptr) XFree(name);
  return is;
}

// The game's own window (not the window manager's frame around it).
Window FindGameWindow(Display* x, Window under) {
  if (HasName(x, under)) return under;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(x, under, &root, &parent, &children, &count) == 0) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && found == 0; ++i) found = FindGameWindow(x, children[i]);
  if (children != nullptr) XFree(children);
  return found;
}

int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;  // a window gone between the search and the read
}

struct Mismatch {
  long pixels = 0;
  int left = 0, top = 0, right = -1, bottom = -1;  // bounding box
  int x = -1, y = -1;                              // first one
  std::uint32_t expected = 0, got = 0;
  std::string why;
};

// The window against `frame` placed on it; empty when they agree.
Mismatch Compare(Display* x, Window window, const Frame& frame) {
  Mismatch m;
  XWindowAttributes attributes{};
  if (window == 0 || XGetWindowAttributes(x, window, &attributes) == 0) {
    m.why = "no game window";
    m.pixels = 1;
    return m;
  }
  const int w = attributes.width, h = attributes.height;
  const int fw = static_cast<int>(frame.width), fh = static_cast<int>(frame.height);
  const int factor = std::min(w / fw, h / fh);
  // A whole multiple is shown when it fills 85 % of the height, or is the
  // fit itself; smooth scaling is not what this check reads.
  const bool whole = factor >= 1 && (static_cast<long>(fh) * factor * 100 >= h * 85L ||
                                     fw * factor == w || fh * factor == h);
  if (!whole) {
    m.why = "the window (" + std::to_string(w) + " x " + std::to_string(h) +
            ") holds no whole multiple of the frame";
    m.pixels = 1;
    return m;
  }
  const int x0 = (w - fw * factor) / 2, y0 = (h - fh * factor) / 2;
  XImage* image = XGetImage(x, window, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h),
                            AllPlanes, ZPixmap);
  if (image == nullptr) {
    m.why = "the window could not be read";
    m.pixels = 1;
    return m;
  }
  const Channels composed(frame.red, frame.green, frame.blue);
  const Channels shown(static_cast<std::uint32_t>(image->red_mask),
                       static_cast<std::uint32_t>(image->green_mask),
                       static_cast<std::uint32_t>(image->blue_mask));
  // The frame's rows as 0xRRGGBB, then each window row as it should be.
  std::vector<std::uint32_t> picture(std::size_t{frame.width} * frame.height);
  for (std::uint32_t y = 0; y < frame.height; ++y) {
    for (std::uint32_t xx = 0; xx < frame.width; ++xx) {
      picture[std::size_t{y} * frame.width + xx] = FramePixel(frame, composed, xx, y);
    }
  }
  const bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 &&
                      image->green_mask == 0xFF00 && image->blue_mask == 0xFF &&
                      image->byte_order == LSBFirst;
  std::vector<std::uint32_t> expectedRow(static_cast<std::size_t>(w));
  for (int y = 0; y < h; ++y) {
    const bool rowInside = y >= y0 && y < y0 + fh * factor;
    for (int xx = 0; xx < w; ++xx) {
      const bool inside = rowInside && xx >= x0 && xx < x0 + fw * factor;
      expectedRow[static_cast<std::size_t>(xx)] =
          inside ? picture[static_cast<std::size_t>((y - y0) / factor) * frame.width +
                           static_cast<std::size_t>((xx - x0) / factor)]
                 : 0;
    }
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line);
    for (int xx = 0; xx < w; ++xx) {
      const std::uint32_t expected = expectedRow[static_cast<std::size_t>(xx)];
      const std::uint32_t got =
          direct ? row[xx] & 0xFFFFFF
                 : shown.Rgb(static_cast<std::uint32_t>(XGetPixel(image, xx, y)));
      if (got == expected) continue;
      if (m.pixels++ == 0) {
        m.x = xx;
        m.y = y;
        m.expected = expected;
        m.got = got;
        m.left = m.right = xx;
        m.top = m.bottom = y;
      }
      m.left = std::min(m.left, xx);
      m.right = std::max(m.right, xx);
      m.top = std::min(m.top, y);
      m.bottom = std::max(m.bottom, y);
    }
  }
  XDestroyImage(image);
  return m;
}

int Listen(const char* path) {
  sockaddr_un address{};
  if (std::strlen(path) >= sizeof(address.sun_path)) return -1;
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path);
  ::unlink(path);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(fd, 1) != 0) {
    return -1;
  }
  return fd;
}

void Touch(const char* path) {
  if (FILE* file = std::fopen(path, "a")) std::fclose(file);
}

bool Exists(const char* path) {
  struct stat st {};
  return ::stat(path, &st) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: frame_check SOCKET GO_FILE MIN_FRAMES [HASH_FILE]\n");
    return 2;
  }
  const char* goFile = argv[2];
  const std::string idleFile = std::string(goFile) + ".idle";
  const long minFrames = std::strtol(argv[3], nullptr, 10);
  Display* x = XOpenDisplay(nullptr);
  if (x == nullptr) {
    std::fprintf(stderr, "frame_check: no X server\n");
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);
  const int listener = Listen(argv[1]);
  if (listener < 0) {
    std::perror("frame_check: socket");
    return 2;
  }
  std::puts("listening");
  std::fflush(stdout);
  pollfd waiting{listener, POLLIN, 0};
  if (::poll(&waiting, 1, 60000) != 1) {
    std::fprintf(stderr, "frame_check: the game never came\n");
    return 1;
  }
  const int game = ::accept(listener, nullptr, nullptr);
  if (game < 0) return 1;

  Window window = 0;
  long checked = 0, bad = 0;
  Frame frame;
  FILE* hashes = argc == 5 ? std::fopen(argv[4], "w") : nullptr;
  while (ReadFrame(game, frame)) {
    if (hashes != nullptr) {
      const Channels channels(frame.red, frame.green, frame.blue);
      std::uint64_t hash = 1469598103934665603ull;
      for (std::uint32_t y = 0; y < frame.height; ++y) {
        for (std::uint32_t xx = 0; xx < frame.width; ++xx) {
          hash = (hash ^ FramePixel(frame, channels, xx, y)) * 1099511628211ull;
        }
      }
      std::fprintf(hashes, "%016llx\n", static_cast<unsigned long long>(hash));
      std::fflush(hashes);
    }
    // A few differing frames tell enough; the rest go by unchecked, so
    // that the game's keys keep their pace.
    const bool checking = Exists(goFile);
    if (!checking) Touch(idleFile.c_str());
    if (bad < kReportedFrames && checking) {
      Mismatch m;
      for (int attempt = 0; attempt < kReadTries; ++attempt) {
        if (window == 0 || attempt > 0) window = FindGameWindow(x, DefaultRootWindow(x));
        m = Compare(x, window, frame);
        if (m.pixels == 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      ++checked;
      if (m.pixels != 0) {
        if (bad++ < kReportedFrames) {
          if (!m.why.empty()) {
            std::printf("frame %u: %s\n", frame.number, m.why.c_str());
          } else {
            std::printf(
                "frame %u: %ld pixels differ within (%d,%d)-(%d,%d); first at (%d,%d): "
                "%06x shown, %06x composed\n",
                frame.number, m.pixels, m.left, m.top, m.right, m.bottom, m.x, m.y, m.got,
                m.expected);
          }
        }
      }
    }
    const std::uint8_t answer = 1;
    if (::send(game, &answer, 1, MSG_NOSIGNAL) != 1) break;
  }
  if (hashes != nullptr) std::fclose(hashes);
  ::close(game);
  ::close(listener);
  ::unlink(argv[1]);
  XCloseDisplay(x);
  std::printf("frame_check: %ld frames checked, %ld differ\n", checked, bad);
  return checked >= minFrames && bad == 0 ? 0 : 1;
}

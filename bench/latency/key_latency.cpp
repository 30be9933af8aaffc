// key_latency: the time from a key press to the first frame that shows it,
// as the X server sees it. Records every DAMAGE event on a window; for
// each trial it watches a region of the window for a while, notes which
// pixel columns changed by themselves (a falling piece), sends a key with
// XTEST and waits for the first damage after which the region differs
// from the picture before the press in a column that stayed still.
//   key_latency <window id> <x> <y> <width> <height> <trials> <key>...
// The keys (X key names) take turns, one a trial (Left Right: the piece
// goes to and fro). Each press comes at a random moment of a frame.
// Prints one line a trial ("<ms>", or "miss" when
// nothing showed within a second), then "median <ms> p95 <ms> misses <n>".
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr double kWatchSeconds = 0.25;  // before the press
constexpr double kGiveUpSeconds = 1.0;  // after it
constexpr double kRestSeconds = 0.15;   // between the release and the next trial
// The press falls anywhere within a frame: without this the trials lock
// onto the frames (each starts a fixed time after the last one showed).
constexpr double kJitterSeconds = 0.05;

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

struct Area {
  int x, y, w, h;
};

// The region's pixels, row by row; empty when the window cannot be read.
std::vector<unsigned long> Grab(Display* x, Window window, const Area& r) {
  std::vector<unsigned long> pixels;
  XImage* image = XGetImage(x, window, r.x, r.y, static_cast<unsigned>(r.w),
                            static_cast<unsigned>(r.h), AllPlanes, ZPixmap);
  if (!image) return pixels;
  pixels.resize(static_cast<std::size_t>(r.w) * r.h);
  for (int row = 0; row < r.h; ++row) {
    for (int col = 0; col < r.w; ++col) {
      pixels[static_cast<std::size_t>(row) * r.w + col] = XGetPixel(image, col, row) & 0xFFFFFF;
    }
  }
  XDestroyImage(image);
  return pixels;
}

// Columns in which `a` and `b` differ, marked in `columns`.
void MarkChanged(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b,
                 const Area& r, std::vector<bool>* columns) {
  if (a.size() != b.size()) return;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) (*columns)[i % r.w] = true;
  }
}

bool DiffersInStillColumns(const std::vector<unsigned long>& before,
                           const std::vector<unsigned long>& now, const Area& r,
                           const std::vector<bool>& moving) {
  if (before.size() != now.size()) return false;
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (!moving[i % r.w] && before[i] != now[i]) return true;
  }
  return false;
}

class DamageWatch {
 public:
  DamageWatch(Display* x, Window window) : x_(x) {
    int error = 0;
    if (!XDamageQueryExtension(x, &eventBase_, &error)) return;
    damage_ = XDamageCreate(x, window, XDamageReportNonEmpty);
  }
  bool Ok() const { return damage_ != 0; }
  // Waits for the next damage until `deadline`; true with its arrival time.
  bool Next(double deadline, double* when) {
    for (;;) {
      while (XPending(x_) > 0) {
        XEvent event;
        XNextEvent(x_, &event);
        if (event.type == eventBase_ + XDamageNotify) {
          *when = Now();
          // Re-armed: the next frame reports again.
          XDamageSubtract(x_, damage_, None, None);
          XFlush(x_);
          return true;
        }
      }
      const double left = deadline - Now();
      if (left <= 0) return false;
      timespec pause{0, 200'000};  // 0.2 ms
      nanosleep(&pause, nullptr);
    }
  }

 private:
  Display* x_;
  int eventBase_ = 0;
  Damage damage_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 8) {
    std::fprintf(stderr, "usage: key_latency <window> <x> <y> <w> <h> <trials> <key>...\n");
    return 2;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  const Area region{std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
  const int trials = std::atoi(argv[6]);
  Display* x = XOpenDisplay(nullptr);
  if (!x) {
    std::fprintf(stderr, "key_latency: no X display\n");
    return 1;
  }
  int ev = 0, er = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(x, &ev, &er, &major, &minor)) {
    std::fprintf(stderr, "key_latency: no XTEST\n");
    return 1;
  }
  std::vector<KeyCode> keys;
  for (int i = 7; i < argc; ++i) {
    const KeySym sym = XStringToKeysym(argv[i]);
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(x, sym);
    if (code == 0) {
      std::fprintf(stderr, "key_latency: no key %s\n", argv[i]);
      return 2;
    }
    keys.push_back(code);
  }
  DamageWatch damage(x, window);
  if (!damage.Ok()) {
    std::fprintf(stderr, "key_latency: no DAMAGE\n");
    return 1;
  }
  std::srand(static_cast<unsigned>(Now() * 1e6));
  XSetInputFocus(x, window, RevertToParent, CurrentTime);
  XSync(x, False);

  std::vector<double> times;
  int misses = 0;
  for (int trial = 0; trial < trials; ++trial) {
    // Watch: what moves by itself, and the picture just before the press.
    std::vector<bool> moving(static_cast<std::size_t>(region.w), false);
    std::vector<unsigned long> before = Grab(x, window, region);
    const double watchEnd =
        Now() + kWatchSeconds + kJitterSeconds * (std::rand() / (RAND_MAX + 1.0));
    double when = 0;
    while (damage.Next(watchEnd, &when)) {
      std::vector<unsigned long> now = Grab(x, window, region);
      MarkChanged(before, now, region, &moving);
      before = std::move(now);
    }
    // Frames that came during the last grab.
    while (damage.Next(Now(), &when)) {
      std::vector<unsigned long> now = Grab(x, window, region);
      MarkChanged(before, now, region, &moving);
      before = std::move(now);
    }
    const KeyCode key = keys[static_cast<std::size_t>(trial) % keys.size()];
    const double pressed = Now();
    XTestFakeKeyEvent(x, key, True, CurrentTime);
    XFlush(x);
    double shown = -1;
    const double giveUp = pressed + kGiveUpSeconds;
    while (damage.Next(giveUp, &when)) {
      if (DiffersInStillColumns(before, Grab(x, window, region), region, moving)) {
        shown = when;
        break;
      }
    }
    XTestFakeKeyEvent(x, key, False, CurrentTime);
    XFlush(x);
    if (shown < 0) {
      ++misses;
      std::puts("miss");
    } else {
      times.push_back((shown - pressed) * 1000.0);
      std::printf("%.2f\n", times.back());
    }
    std::fflush(stdout);
    const double rest = Now() + kRestSeconds;
    while (damage.Next(rest, &when)) {
    }
  }
  if (times.empty()) {
    std::printf("median - p95 - misses %d\n", misses);
    return 1;
  }
  std::sort(times.begin(), times.end());
  const auto at = [&](double q) {
    return times[std::min(times.size() - 1,
                          static_cast<std::size_t>(q * (times.size() - 1) + 0.5))];
  };
  std::printf("median %.2f p95 %.2f misses %d\n", at(0.5), at(0.95), misses);
  XCloseDisplay(x);
  return 0;
}

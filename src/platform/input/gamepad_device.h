// Game controllers: every controller SDL's game-controller database knows,
// with its buttons and axes named as SDL names them (the layout of an Xbox
// pad). Controllers plugged in or out while the game runs are opened and
// closed as they come and go. Their changes are buffered between reads,
// stamped with the tick count, like the keyboard's.
//
// Every operation is for the window thread; the event watch may run on any
// thread SDL pushes events from and shares only the guarded buffer with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace platform {

// SDL_GameControllerButton's values.
enum class PadButton : std::uint8_t {
  A = 0,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
};

// SDL_GameControllerAxis's values; sticks run from -32768 (left, up) to
// 32767 (right, down).
enum class PadAxis : std::uint8_t { LeftX = 0, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

struct PadEvent {
  enum Kind : std::uint8_t {
    ButtonDown,
    ButtonUp,
    AxisMotion,
    Unplugged,  // the pad is gone; SDL has released its buttons before
  };
  Kind kind = ButtonDown;
  std::uint8_t control = 0;  // a PadButton or a PadAxis
  std::int16_t value = 0;    // the axis position
  std::int32_t pad = 0;      // SDL's instance id of the controller
  std::uint32_t timeStamp = 0;
};

class GamepadDevice {
 public:
  // Events kept between two reads; the oldest go first beyond it.
  static constexpr std::size_t kMaxBufferedEvents = 256;

  // Starts SDL's controller support and opens the controllers plugged in.
  // Null when that support cannot start: the game then runs without.
  static std::unique_ptr<GamepadDevice> Create();
  GamepadDevice(const GamepadDevice&) = delete;
  GamepadDevice& operator=(const GamepadDevice&) = delete;
  ~GamepadDevice();  // closes the controllers; no event is heard after it

  // Opens the controllers plugged in since the last read and closes the
  // ones gone, then moves the buffered events, oldest first, into `out`.
  void Read(std::vector<PadEvent>* out);

  std::size_t OpenCount() const { return controllers_.size(); }

  // True when a read would have something to say: buffered events, or a
  // controller that came or went. A loop that sleeps asks it first.
  bool HasPendingData();

 private:
  GamepadDevice() = default;
  static int OnSdlEvent(void* self, SDL_Event* event);
  void HearEvent(const SDL_Event& event);
  void OpenNew();
  void CloseGone();

  struct ControllerCloser {
    void operator()(_SDL_GameController* controller) const;
  };
  std::vector<std::unique_ptr<_SDL_GameController, ControllerCloser>> controllers_;
  bool started_ = false;
  bool watching_ = false;

  // Shared with the event watch.
  std::mutex mutex_;
  std::deque<PadEvent> buffer_;
  bool plugged_ = false;  // a controller came or went since the last read
};

}  // namespace platform

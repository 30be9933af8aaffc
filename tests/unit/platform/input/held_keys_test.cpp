// The keyboard and keys held as the window gains the focus. X's headers
// come last: their macros (None, Bool) would break gtest's.
#include <gtest/gtest.h>

#include <initializer_list>

#include "keyboard_fixture.h"
#include "platform/input/dik_codes.h"

// clang-format off: kept last
#include <SDL_syswm.h>
// clang-format on

namespace inputtest {
namespace {

// X tells the window which keys are down as it gains the focus; a key held
// since then reaches it as the server's auto-repeat, whose first press SDL
// takes for a fresh one. Here the X events come as SDL passes them on.
class HeldKeyTest : public KeyboardTest {
 protected:
  void X(const XEvent& x) {
    SDL_SysWMmsg message{};
    SDL_VERSION(&message.version);
    message.subsystem = SDL_SYSWM_X11;
    message.msg.x11.event = x;
    SDL_Event e{};
    e.type = SDL_SYSWMEVENT;
    e.syswm.msg = &message;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    Drain();
  }
  void Keymap(std::initializer_list<int> keycodes) {
    XEvent x{};
    x.type = KeymapNotify;
    for (int k : keycodes) x.xkeymap.key_vector[k / 8] |= static_cast<char>(1 << (k % 8));
    X(x);
  }
  // A key event of the X server and the SDL event SDL makes of it.
  void XKey(int keycode, SDL_Scancode scancode, bool down) {
    XEvent x{};
    x.type = down ? KeyPress : KeyRelease;
    x.xkey.keycode = static_cast<unsigned>(keycode);
    X(x);
    Key(scancode, down);
  }
  static constexpr int kXKeycodeX = 53, kXKeycodeC = 54;
};

TEST_F(HeldKeyTest, AKeyDownAsTheFocusComesIsNoPressUntilPressedAgain) {
  FocusAndAcquire();
  Keymap({kXKeycodeX});
  XKey(kXKeycodeX, SDL_SCANCODE_X, true);  // the first auto-repeat
  XKey(kXKeycodeC, SDL_SCANCODE_C, true);  // another key is pressed as ever
  Read read = ReadEvents();
  ASSERT_EQ(read.events.size(), 1u);
  EXPECT_EQ(read.events[0].keyCode, DIK_C);

  XKey(kXKeycodeX, SDL_SCANCODE_X, false);
  XKey(kXKeycodeX, SDL_SCANCODE_X, true);
  read = ReadEvents();
  ASSERT_EQ(read.events.size(), 2u);
  EXPECT_EQ(read.events[0].data, 0u) << "the release (the game never saw it down)";
  EXPECT_EQ(read.events[1].keyCode, DIK_X);
  EXPECT_EQ(read.events[1].data, 0x80u) << "pressed again: a press";
}

TEST_F(HeldKeyTest, LosingTheFocusForgetsWhatWasHeld) {
  FocusAndAcquire();
  Keymap({kXKeycodeX});
  XEvent out{};
  out.type = FocusOut;
  X(out);
  XKey(kXKeycodeX, SDL_SCANCODE_X, true);
  ASSERT_EQ(ReadEvents().events.size(), 1u);
}

}  // namespace
}  // namespace inputtest

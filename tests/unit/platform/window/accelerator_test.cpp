/*
 * Checks which key events an accelerator table turns into a command. Each case pushes a made-up
 * SDL key event, takes it back from the queue as a MSG and hands that to TranslateAccelerator. The
 * return value and the frame's recorded WM_COMMAND must agree: both present for a match, both
 * absent otherwise.
 */
#include "platform/window/accelerator.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "window_fixture.h"

namespace windowtest {
namespace {

struct AcceleratorCase {
  const char* name;
  SDL_Keycode key;
  Uint16 mod;
  bool down;
  Uint8 repeat;
  bool translated;
  friend void PrintTo(const AcceleratorCase& c, std::ostream* os) { *os << c.name; }
};

// WindowTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AcceleratorTest : public WindowTest, public ::testing::WithParamInterface<AcceleratorCase> {};

TEST_P(AcceleratorTest, OnlyAltF11IsCommand100) {
  const AcceleratorCase& c = GetParam();
  const AcceleratorTable table = {{FVIRTKEY | FALT, static_cast<std::uint16_t>(VK_F11), 100}};
  const HWND frame = MakeFrame();
  // Creation messages are taken out first, so that the PeekMessage below gets the key and the log
  // holds nothing older.
  Drain();
  recorder.log.clear();

  PushKey(frame, c.key, c.mod, c.down, c.repeat);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg));
  EXPECT_EQ(TranslateAccelerator(frame, &table, &msg), c.translated);
  // Looked up without draining the queue: the command has to reach the window before
  // TranslateAccelerator returns.
  const Received* command = recorder.Last(frame, WM_COMMAND);
  if (c.translated) {
    ASSERT_NE(command, nullptr);
    // The low word is the command's number from the table; the high word is 1 for a command that
    // comes from an accelerator.
    EXPECT_EQ(command->wParam, MakeWParam(100, 1));
  } else {
    EXPECT_EQ(command, nullptr);
  }
}

// The modifiers must match exactly, so Ctrl with Alt fails, though either Alt key will do.
// Releases and repeats of a held key give no command.
INSTANTIATE_TEST_SUITE_P(
    Keys, AcceleratorTest,
    ::testing::Values(AcceleratorCase{"AltF11", SDLK_F11, KMOD_LALT, true, 0, true},
                      AcceleratorCase{"RightAltF11", SDLK_F11, KMOD_RALT, true, 0, true},
                      AcceleratorCase{"F11Alone", SDLK_F11, KMOD_NONE, true, 0, false},
                      AcceleratorCase{"CtrlAltF11", SDLK_F11, KMOD_LALT | KMOD_LCTRL, true, 0,
                                      false},
                      AcceleratorCase{"Release", SDLK_F11, KMOD_LALT, false, 0, false},
                      AcceleratorCase{"AutoRepeat", SDLK_F11, KMOD_LALT, true, 1, false},
                      AcceleratorCase{"AltF10", SDLK_F10, KMOD_LALT, true, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, AcceleratorRefusesNullArguments) {
  MSG msg;
  EXPECT_FALSE(TranslateAccelerator(nullptr, nullptr, &msg));
  const AcceleratorTable table;
  EXPECT_FALSE(TranslateAccelerator(nullptr, &table, nullptr));
}

}  // namespace
}  // namespace windowtest

/*
 * Pushes SDL key and window events at a keyboard device and checks what its buffered reads and its
 * state reads answer. Most tests start by giving the frame window the focus and acquiring the
 * device, since acquiring is refused while that window is inactive. Changes then gather in a
 * buffer of limited size until a read takes them, oldest first, with stamps from a clock the test
 * moves by hand. Losing the focus drops the buffer and the acquisition, and the next read says so
 * once. The last tests cover refused versions, settings and read parameters.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <thread>

#include "keyboard_fixture.h"
#include "platform/input/dik_codes.h"

namespace inputtest {
namespace {

TEST_F(KeyboardTest, ChangesArriveInOrderWithCodesDataAndClockStamps) {
  FocusAndAcquire();
  Key(SDL_SCANCODE_LEFT, true);
  clock.AdvanceMilliseconds(37);
  Key(SDL_SCANCODE_LEFT, false);
  clock.AdvanceMilliseconds(5);
  Key(SDL_SCANCODE_SPACE, true);

  // The one read comes at tick 1042, yet the stamps are 1000, 1000 + 37 = 1037 and 1037 + 5 =
  // 1042: a change is stamped as it arrives, not as it is read.
  const Read read = ReadEvents();
  EXPECT_EQ(read.hr, DI_OK);
  ASSERT_EQ(read.events.size(), 3u);
  EXPECT_EQ(read.events[0].keyCode, DIK_LEFT);
  EXPECT_EQ(read.events[0].data, 0x80u);
  EXPECT_EQ(read.events[0].timeStamp, 1000u);
  EXPECT_EQ(read.events[1].keyCode, DIK_LEFT);
  EXPECT_EQ(read.events[1].data, 0u);
  EXPECT_EQ(read.events[1].timeStamp, 1037u);
  EXPECT_EQ(read.events[2].keyCode, DIK_SPACE);
  EXPECT_EQ(read.events[2].timeStamp, 1042u);
  EXPECT_LT(read.events[0].sequence, read.events[1].sequence);
  EXPECT_LT(read.events[1].sequence, read.events[2].sequence);

  EXPECT_EQ(ReadEvents().events.size(), 0u) << "a read takes what it returns";
}

TEST_F(KeyboardTest, RepeatsUnknownKeysAndOtherWindowsAreNotChanges) {
  FocusAndAcquire();
  Key(SDL_SCANCODE_A, true);
  Key(SDL_SCANCODE_A, true, /*repeat=*/1);
  Key(SDL_SCANCODE_A, true, /*repeat=*/1);
  Key(SDL_SCANCODE_F24, true);  // no PC key code
  Key(SDL_SCANCODE_Q, true, 0, /*windowId=*/GetSdlWindowId(frame) + 100);
  Key(SDL_SCANCODE_A, false);

  // Of the six key events only the first press of A and its release count as changes.
  const Read read = ReadEvents();
  ASSERT_EQ(read.events.size(), 2u);
  EXPECT_EQ(read.events[0].keyCode, DIK_A);
  EXPECT_EQ(read.events[0].data, 0x80u);
  EXPECT_EQ(read.events[1].keyCode, DIK_A);
  EXPECT_EQ(read.events[1].data, 0u);
}

TEST_F(KeyboardTest, AFrameReadsSixteenAndLeavesTheRestForTheNext) {
  // Ten presses and ten releases make 20 changes, which a buffer of 16 would not hold; with 32 the
  // split into 16 and 4 comes from the read size alone.
  ASSERT_EQ(keyboard->SetProperty(DIPROP_BUFFERSIZE, BufferSize(32)), DI_OK);
  FocusAndAcquire();
  for (int i = 0; i < 10; ++i) {
    Key(SDL_SCANCODE_DOWN, true);
    Key(SDL_SCANCODE_DOWN, false);
  }
  const Read first = ReadEvents(16);
  EXPECT_EQ(first.hr, DI_OK);
  ASSERT_EQ(first.events.size(), 16u);
  const Read second = ReadEvents(16);
  EXPECT_EQ(second.hr, DI_OK);
  ASSERT_EQ(second.events.size(), 4u);
  // What the first read left keeps its numbering, so the sequence runs on across the two reads.
  EXPECT_EQ(second.events[0].sequence, first.events[15].sequence + 1);
  EXPECT_EQ(second.events[3].data, 0u);
}

TEST_F(KeyboardTest, AFullBufferKeepsTheOldestAndTheNextReadReportsTheOverflow) {
  FocusAndAcquire();
  for (int i = 0; i < 9; ++i) {
    clock.AdvanceMilliseconds(1);
    Key(SDL_SCANCODE_RIGHT, true);
    Key(SDL_SCANCODE_RIGHT, false);
  }  // 18 changes into a buffer of 16
  const Read read = ReadEvents();
  // The overflow code is a success code: the read still hands over the events kept, so a caller
  // must not treat it as a failed read.
  EXPECT_EQ(read.hr, DI_BUFFEROVERFLOW);
  EXPECT_TRUE(Succeeded(read.hr));
  ASSERT_EQ(read.events.size(), 16u);
  EXPECT_EQ(read.events[0].timeStamp, 1001u);
  // Each tick from 1001 brings a press and a release, so 16 places hold the eight pairs up to
  // 1008; the pair of tick 1009 is what got dropped.
  EXPECT_EQ(read.events[15].timeStamp, 1008u);

  // The clock still stands at 1009, so this press has the dropped pair's stamp; a single event in
  // the next read shows that the dropped ones do not come back.
  Key(SDL_SCANCODE_RIGHT, true);
  const Read next = ReadEvents();
  EXPECT_EQ(next.hr, DI_OK) << "the overflow is reported once";
  ASSERT_EQ(next.events.size(), 1u);
  EXPECT_EQ(next.events[0].timeStamp, 1009u);
}

TEST_F(KeyboardTest, AnUnacquiredDeviceHearsNothing) {
  Focus(true);
  EXPECT_EQ(ReadEvents().hr, DIERR_NOTACQUIRED);
  Key(SDL_SCANCODE_S, true);  // before acquisition: not buffered
  ASSERT_EQ(keyboard->Acquire(), DI_OK);
  EXPECT_EQ(keyboard->Acquire(), DI_NOEFFECT);
  // This release comes while the device is acquired and is left unread, so the empty read at the
  // end also shows that nothing is carried over from one acquisition to the next.
  Key(SDL_SCANCODE_S, false);
  ASSERT_EQ(keyboard->Unacquire(), DI_OK);
  EXPECT_EQ(keyboard->Unacquire(), DI_NOEFFECT);
  Key(SDL_SCANCODE_X, true);  // after: not buffered either
  const Read unacquired = ReadEvents();
  EXPECT_EQ(unacquired.hr, DIERR_NOTACQUIRED);
  EXPECT_EQ(unacquired.events.size(), 0u);

  ASSERT_EQ(keyboard->Acquire(), DI_OK);
  const Read read = ReadEvents();
  EXPECT_EQ(read.hr, DI_OK);
  EXPECT_EQ(read.events.size(), 0u) << "acquisition starts with an empty buffer";
}

TEST_F(KeyboardTest, OnlyTheActiveWindowMayAcquire) {
  EXPECT_EQ(keyboard->Acquire(), DIERR_OTHERAPPHASPRIO);
  // Having been active earlier is not enough; the window must be active at the moment of the call.
  Focus(true);
  Focus(false);
  EXPECT_EQ(keyboard->Acquire(), DIERR_OTHERAPPHASPRIO);
  Focus(true);
  EXPECT_EQ(keyboard->Acquire(), DI_OK);
}

// Another window was active for a moment and the owner read then, with no
// deactivation of its own to follow: the device it still wants comes back
// once its window is active again, reported as lost so the state is read
// afresh.
TEST_F(KeyboardTest, ADropWithoutUnacquireIsTakenBackWhenActiveAgain) {
  FocusAndAcquire();
  WindowCreateInfo info;
  info.title = "Other";
  info.style = WS_CAPTION | WS_VISIBLE;
  info.width = 100;
  info.height = 100;
  info.proc = &FrameProc;
  const HWND other = CreateWindow(info);
  ASSERT_NE(other, nullptr);
  // Only the gain is sent, with no loss for the window that was active before, so the device has
  // to conclude from another window's gain that its own is no longer active.
  auto gain = [&](HWND window) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = GetSdlWindowId(window);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    Drain();
  };
  gain(other);
  EXPECT_EQ(ReadEvents().hr, DIERR_INPUTLOST);
  EXPECT_EQ(keyboard->Acquire(), DIERR_OTHERAPPHASPRIO);
  EXPECT_EQ(ReadEvents().hr, DIERR_NOTACQUIRED) << "not while the other window is active";
  gain(frame);
  // Nobody called Acquire since the refusal above: this read takes the device back by itself, and
  // still answers lost input so that the caller refreshes its state. The key pressed next is
  // buffered as usual.
  EXPECT_EQ(ReadEvents().hr, DIERR_INPUTLOST);
  Key(SDL_SCANCODE_X, true);
  const Read back = ReadEvents();
  EXPECT_EQ(back.hr, DI_OK);
  ASSERT_EQ(back.events.size(), 1u);
  EXPECT_EQ(back.events[0].keyCode, DIK_X);

  // An explicit Unacquire ends the device's claim, so although the frame is active, reads no
  // longer take it back.
  ASSERT_EQ(keyboard->Unacquire(), DI_OK);
  EXPECT_EQ(ReadEvents().hr, DIERR_NOTACQUIRED) << "given back: it stays so";
  DestroyWindow(other);
}

// The focus can go between two frames either still in SDL's queue (the
// watch has seen it) or already pumped (the window layer has too).
class FocusLossTest : public KeyboardTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FocusLossTest, ReportsLostInputOnceAndUnacquires) {
  const bool pumped = GetParam();
  FocusAndAcquire();
  Key(SDL_SCANCODE_UP, true);  // buffered before the loss, and dropped with it
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = GetSdlWindowId(frame);
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  // Draining hands the loss to the window layer before the device is read; both ways must give the
  // same answers below.
  if (pumped) Drain();
  Key(SDL_SCANCODE_UP, false);  // after the loss: not heard

  const Read lost = ReadEvents();
  EXPECT_EQ(lost.hr, DIERR_INPUTLOST);
  EXPECT_EQ(lost.events.size(), 0u);
  // Lost input is said by one read only; later ones answer that the device is not acquired until
  // the owner acquires it again.
  EXPECT_EQ(ReadEvents().hr, DIERR_NOTACQUIRED);
  std::uint8_t state[256];
  EXPECT_EQ(keyboard->GetDeviceState(sizeof(state), state), DIERR_NOTACQUIRED);
  EXPECT_EQ(keyboard->Acquire(), DIERR_OTHERAPPHASPRIO);

  Focus(true);
  ASSERT_EQ(keyboard->Acquire(), DI_OK);
  const Read back = ReadEvents();
  EXPECT_EQ(back.hr, DI_OK);
  // The press buffered before the loss must not turn up after acquiring again, or the game would
  // act on a stale key.
  EXPECT_EQ(back.events.size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(QueuedOrPumped, FocusLossTest, ::testing::Bool());

TEST_F(KeyboardTest, AfterLostInputTheGameReacquiresAndReadsTheWholeKeyboard) {
  FocusAndAcquire();
  Key(SDL_SCANCODE_LEFT, true);
  Focus(false);
  Focus(true);

  // The game's answer to lost input: acquire, refresh the state, read again.
  ASSERT_EQ(ReadEvents().hr, DIERR_INPUTLOST);
  ASSERT_EQ(keyboard->Acquire(), DI_OK);
  std::uint8_t state[256];
  // Filled with a value other than zero, so that the zeros checked below prove that the call wrote
  // all 256 bytes.
  std::fill(std::begin(state), std::end(state), std::uint8_t{0xAA});
  ASSERT_EQ(keyboard->GetDeviceState(sizeof(state), state), DI_OK);
  // Nothing is held on the headless keyboard: Left does not stay stuck down.
  for (int code = 0; code < 256; ++code) EXPECT_EQ(state[code], 0) << "code " << code;
  const Read read = ReadEvents();
  EXPECT_EQ(read.hr, DI_OK);
  EXPECT_EQ(read.events.size(), 0u);
}

TEST_F(KeyboardTest, ChangesPushedFromAnotherThreadArriveWhole) {
  // The reading loop may fall behind the pusher, and an overflow would fail its check for DI_OK,
  // so the buffer is made as large as allowed.
  ASSERT_EQ(keyboard->SetProperty(DIPROP_BUFFERSIZE, BufferSize(kMaxBufferedKeyEvents)), DI_OK);
  FocusAndAcquire();
  constexpr int kPresses = 200;
  const Uint32 windowId = GetSdlWindowId(frame);
  // SDL runs event watches on the thread that pushes, so the device's buffer is filled here while
  // the test's thread empties it.
  std::thread pusher([windowId] {
    for (int i = 0; i < kPresses; ++i) {
      SDL_Event e{};
      e.type = (i % 2 == 0) ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.windowID = windowId;
      e.key.keysym.scancode = SDL_SCANCODE_P;
      SDL_PushEvent(&e);
    }
  });
  std::vector<DeviceObjectData> all;
  while (all.size() < static_cast<std::size_t>(kPresses)) {
    const Read read = ReadEvents();
    ASSERT_EQ(read.hr, DI_OK);
    all.insert(all.end(), read.events.begin(), read.events.end());
    if (read.events.empty()) std::this_thread::yield();
  }
  pusher.join();
  ASSERT_EQ(all.size(), static_cast<std::size_t>(kPresses));
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].keyCode, DIK_P);
    EXPECT_EQ(all[i].data, i % 2 == 0 ? 0x80u : 0u) << i;
    if (i > 0) {
      // Steps of exactly one mean that no change was lost or numbered twice between the threads.
      EXPECT_EQ(all[i].sequence, all[i - 1].sequence + 1);
    }
  }
}

TEST_F(KeyboardTest, ADestroyedDeviceIsNoLongerCalled) {
  FocusAndAcquire();
  // The events below still go through SDL and the window, so the device must have taken its watch
  // away when it was destroyed.
  keyboard.reset();
  Key(SDL_SCANCODE_A, true);  // under ASan a stale watch would be a use after free
  Focus(false);
}

TEST_F(KeyboardTest, AHugeBufferRequestIsCapped) {
  ASSERT_EQ(keyboard->SetProperty(DIPROP_BUFFERSIZE, BufferSize(0xFFFFFFFFu)), DI_OK);
  FocusAndAcquire();
  // The loop runs up to and including the limit, which makes one change too many. Press and
  // release alternate, since a key pressed twice without a release might not count as two changes.
  for (std::uint32_t i = 0; i <= kMaxBufferedKeyEvents; ++i) Key(SDL_SCANCODE_C, i % 2 == 0);
  std::uint32_t total = 0;
  HRESULT first = E_FAIL;
  // The bound only keeps a faulty device from looping for ever; normally the first empty read ends
  // it.
  for (int frameNo = 0; frameNo < 100; ++frameNo) {
    const Read read = ReadEvents(256);
    if (frameNo == 0) first = read.hr;
    total += static_cast<std::uint32_t>(read.events.size());
    if (read.events.empty()) break;
  }
  EXPECT_EQ(first, DI_BUFFEROVERFLOW);
  EXPECT_EQ(total, kMaxBufferedKeyEvents);
}

// ---- Set-up and parameter errors --------------------------------------------

TEST(InputSystemTest, VersionsAndDevices) {
  std::unique_ptr<InputSystem> input;
  // An older version and a newer one are refused with different codes, and the caller's pointer
  // stays null.
  EXPECT_EQ(InputSystem::Create(0x0700, &input), DIERR_OLDDIRECTINPUTVERSION);
  EXPECT_EQ(input, nullptr);
  EXPECT_EQ(InputSystem::Create(0x0900, &input), DIERR_BETADIRECTINPUTVERSION);
  EXPECT_EQ(InputSystem::Create(DIRECTINPUT_VERSION, nullptr), DIERR_INVALIDPARAM);
  ASSERT_EQ(InputSystem::Create(DIRECTINPUT_VERSION, &input), DI_OK);
  EXPECT_EQ(input->Initialize(DIRECTINPUT_VERSION), DI_OK);
  EXPECT_EQ(input->Initialize(0x0500), DIERR_OLDDIRECTINPUTVERSION);

  std::unique_ptr<KeyboardDevice> device;
  EXPECT_EQ(input->CreateDevice(DeviceId{2}, &device), DIERR_DEVICENOTREG);
  EXPECT_EQ(device, nullptr);
  ASSERT_EQ(input->CreateDevice(GUID_SysKeyboard, &device), DI_OK);
  input.reset();  // the device outlives its factory
  EXPECT_EQ(device->Acquire(), DIERR_INVALIDPARAM) << "no format or cooperative level yet";
  EXPECT_EQ(device->SetDataFormat(DataFormat{16, 4}), DIERR_INVALIDPARAM);
}

TEST_F(KeyboardTest, BadSettingsAreRefused) {
  struct LevelCase {
    std::uint32_t flags;
    HRESULT expected;
  };
  // One of the exclusive pair and one of the foreground pair must be given, with no unknown bits,
  // or the flags are invalid. Well-formed flags that ask for background or exclusive use are
  // unsupported instead.
  const LevelCase levels[] = {
      {0, DIERR_INVALIDPARAM},
      {DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND, DIERR_INVALIDPARAM},
      {DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_BACKGROUND, DIERR_INVALIDPARAM},
      {DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | 0x100, DIERR_INVALIDPARAM},
      {DISCL_NONEXCLUSIVE | DISCL_BACKGROUND, DIERR_UNSUPPORTED},
      {DISCL_EXCLUSIVE | DISCL_FOREGROUND, DIERR_UNSUPPORTED},
      {DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY, DI_OK},
  };
  for (const LevelCase& c : levels) {
    EXPECT_EQ(keyboard->SetCooperativeLevel(frame, c.flags), c.expected) << std::hex << c.flags;
  }
  EXPECT_EQ(keyboard->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND),
            DIERR_INVALIDPARAM);

  // Each of these starts from a request that would be accepted and spoils one aspect of it, so a
  // refusal can have no other cause.
  PropertyDword wrongSize = BufferSize(16);
  wrongSize.header.size = 24;
  PropertyDword wrongHeader = BufferSize(16);
  wrongHeader.header.headerSize = 20;
  PropertyDword perObject = BufferSize(16);
  perObject.header.object = DIK_A;
  perObject.header.how = 1;
  EXPECT_EQ(keyboard->SetProperty(DIPROP_BUFFERSIZE, wrongSize), DIERR_INVALIDPARAM);
  EXPECT_EQ(keyboard->SetProperty(DIPROP_BUFFERSIZE, wrongHeader), DIERR_INVALIDPARAM);
  EXPECT_EQ(keyboard->SetProperty(DIPROP_BUFFERSIZE, perObject), DIERR_INVALIDPARAM);
  EXPECT_EQ(keyboard->SetProperty(2, BufferSize(16)), DIERR_UNSUPPORTED);

  // The same kinds of calls with valid values are now refused because the device is acquired:
  // settings can change only after Unacquire.
  FocusAndAcquire();
  EXPECT_EQ(keyboard->SetDataFormat(c_dfDIKeyboard), DIERR_ACQUIRED);
  EXPECT_EQ(keyboard->SetCooperativeLevel(frame, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND),
            DIERR_ACQUIRED);
  EXPECT_EQ(keyboard->SetProperty(DIPROP_BUFFERSIZE, BufferSize(8)), DIERR_ACQUIRED);
}

TEST_F(KeyboardTest, BadReadsFailCleanly) {
  FocusAndAcquire();
  Key(SDL_SCANCODE_A, true);
  DeviceObjectData records[16];
  // The count goes in as the room in the array and comes back as the number of records, zero on a
  // refused read, so it is set to 16 again before the next tries.
  std::uint32_t count = 16;
  EXPECT_EQ(keyboard->GetDeviceData(16, records, &count, 0), DIERR_INVALIDPARAM);
  EXPECT_EQ(count, 0u);
  count = 16;
  EXPECT_EQ(keyboard->GetDeviceData(sizeof(records[0]), nullptr, &count, 0), DIERR_INVALIDPARAM);
  EXPECT_EQ(count, 0u);
  count = 16;
  EXPECT_EQ(keyboard->GetDeviceData(sizeof(records[0]), records, &count, 1), DIERR_INVALIDPARAM);
  EXPECT_EQ(keyboard->GetDeviceData(sizeof(records[0]), records, nullptr, 0), DIERR_INVALIDPARAM);
  std::uint8_t state[256];
  EXPECT_EQ(keyboard->GetDeviceState(255, state), DIERR_INVALIDPARAM);
  EXPECT_EQ(keyboard->GetDeviceState(256, nullptr), DIERR_INVALIDPARAM);
  EXPECT_EQ(ReadEvents().events.size(), 1u) << "refused reads take nothing";

  // The buffer size cannot change while the device is acquired, so it is given back first.
  ASSERT_EQ(keyboard->Unacquire(), DI_OK);
  ASSERT_EQ(keyboard->SetProperty(DIPROP_BUFFERSIZE, BufferSize(0)), DI_OK);
  ASSERT_EQ(keyboard->Acquire(), DI_OK);
  // A size of 0 turns buffering off: acquiring still works, but a buffered read has nothing to
  // read from and fails.
  EXPECT_EQ(ReadEvents().hr, DIERR_NOTBUFFERED);
  EXPECT_EQ(keyboard->GetDeviceState(256, state), DI_OK) << "the state needs no buffer";
}

}  // namespace
}  // namespace inputtest

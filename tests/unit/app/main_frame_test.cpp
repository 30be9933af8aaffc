// The main frame's window: what its creation builds and how it fails,
// activation, the display-mode toggle, the exit key and the teardown.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/startup_failure.h"
#include "main_frame_fixture.h"
#include "platform/input/input_results.h"
#include "platform/window/message_box.h"
#include "platform/window/messages.h"

namespace shelltest {
namespace {

using namespace platform;

// Runs a live main frame through SDL events and checks the state they leave behind. Focus pumps
// its event at once, while Key and Tap only queue theirs, so a test follows them with Drain for
// window messages or with RunFrame for the game's keys. Time moves only when a test advances the
// clock, which starts at 100000 ms. Creation builds just the title's needs and the first frame
// loads the rest. The last tests cover failed starts: a spoilt copy of the skin shows what the
// frame records, and ReportStartupFailure and WrapForBox are then called without a frame.
TEST_F(MainFrameTest, CreationBuildsTheGameInAWindowOf800By600) {
  EXPECT_EQ(frame->RunFrame(), E_FAIL) << "no window yet";
  ASSERT_NE(frame->CreateMainWindow(), nullptr);
  EXPECT_EQ(frame->GetWindowText(), "Morvelan");
  Rect client;
  ASSERT_TRUE(frame->GetClientRect(&client));
  EXPECT_EQ(client, (Rect{0, 0, 800, 600}));
  ASSERT_EQ(frame->clientWindow, frame->view.hwnd);
  ASSERT_TRUE(frame->view.GetClientRect(&client));
  EXPECT_EQ(client, (Rect{0, 0, 800, 600}));

  // The display was built at the view's full size with what the title
  // draws; the rest waits for the title to be shown.
  EXPECT_TRUE(frame->view.windowed);
  ASSERT_NE(frame->view.workSurface, nullptr);
  EXPECT_EQ(frame->view.workSurface->Desc().width, 800u);
  for (const auto* image : {&frame->view.titleImage, &frame->view.startImage,
                            &frame->view.optionsImage, &frame->view.exitImage}) {
    EXPECT_NE(*image, nullptr);
  }
  EXPECT_EQ(frame->view.backgroundImage, nullptr);
  EXPECT_EQ(frame->view.blockImages[1], nullptr);
  EXPECT_EQ(frame->view.scoreFont, nullptr);
  EXPECT_EQ(frame->view.setPieceSound, nullptr);
  EXPECT_EQ(frame->rotateSound, nullptr);
  EXPECT_EQ(frame->musicPlayer.Play(), E_FAIL) << "no music loaded yet";
  EXPECT_FALSE(frame->gamepad.HasGamepads());
  EXPECT_EQ(frame->view.gameState, &frame->gameState);
  EXPECT_DOUBLE_EQ(frame->gameState.speed, 0.002);
  EXPECT_TRUE(frame->musicPlayer.Loop());
  EXPECT_TRUE(frame->keyboard.HasKeyboard());
  EXPECT_EQ(frame->keyboard.keyBindings, kDefaultKeyBindings);

  EXPECT_EQ(loop.handler, frame.get());
  EXPECT_EQ(loop.FilterCount(), 1u);
  EXPECT_EQ(frame->WantsToWait(), 0);

  // The first frame shows the title, then makes the rest.
  const int shown = seam->FramesShown();
  // The result is an HRESULT, in which any value from zero up is a success, so the test does not
  // insist on S_OK.
  EXPECT_GE(frame->RunFrame(), 0);
  EXPECT_EQ(seam->FramesShown(), shown + 1);
  EXPECT_NE(frame->view.backgroundImage, nullptr);
  EXPECT_NE(frame->view.pauseImage, nullptr);
  // Starts at 1 because kind 0 is not expected to have an image.
  for (std::size_t kind = 1; kind < frame->view.blockImages.size(); ++kind) {
    EXPECT_NE(frame->view.blockImages[kind], nullptr) << kind;
  }
  EXPECT_NE(frame->view.scoreFont, nullptr);
  EXPECT_NE(frame->view.setPieceSound, nullptr);
  EXPECT_NE(frame->rotateSound, nullptr);
  EXPECT_NE(frame->moveSound, nullptr);
  EXPECT_NE(frame->stateSound, nullptr);
  EXPECT_EQ(frame->musicPlayer.Play(), S_OK);
  frame->musicPlayer.Stop();
  EXPECT_TRUE(frame->gamepad.HasGamepads());

  EXPECT_FALSE(frame->gameState.running);
  EXPECT_TRUE(frame->gameState.paused);
  Focus(true);
  EXPECT_FALSE(frame->gameState.paused) << "the first activation resumes";
  EXPECT_EQ(frame->view.menuScreen, 1);
}

TEST_F(MainFrameTest, WithoutTheExecutablePathTheCreationFailsWithTheMessage) {
  MessageBoxCapture boxes;
  // Creation asks this callable for the path, so it has to be replaced before CreateMainWindow.
  // The empty optional stands for a path that could not be found.
  frame->view.executablePath = [] { return std::optional<std::wstring>(); };
  EXPECT_EQ(frame->CreateMainWindow(), nullptr);
  // Creation shows this box itself, unlike the failure of a broken skin, which is left to the
  // caller to report.
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text,
            "Could not identify application resources.  Morvelan will now exit.");
  EXPECT_EQ(boxes.Shown()[0].caption, "Error");
  EXPECT_EQ(boxes.Shown()[0].type, MB_ICONERROR);
  EXPECT_EQ(frame->hwnd, nullptr);
}

TEST_F(MainFrameTest, ALoopThatIsNotAGameLoopFailsTheCreationSilently) {
  MessageBoxCapture boxes;
  // The fixture's loop has to leave first, so that the plain one is what the frame finds during
  // creation.
  AppModule().RemoveMessageLoop();
  CMessageLoop plain;
  AppModule().AddMessageLoop(&plain);
  EXPECT_EQ(frame->CreateMainWindow(), nullptr);
  EXPECT_TRUE(boxes.Shown().empty());
  frame.reset();  // leaves the plain loop before it goes
  AppModule().RemoveMessageLoop();
  // TearDown removes a loop from the module, so the fixture's own goes back before the test ends.
  AppModule().AddMessageLoop(&loop);
}

TEST_F(MainFrameTest, WithoutALoopTheWindowWorksWithoutFrames) {
  AppModule().RemoveMessageLoop();
  ASSERT_NE(frame->CreateMainWindow(), nullptr);
  EXPECT_EQ(loop.handler, nullptr);
  EXPECT_NE(frame->view.workSurface, nullptr);
  AppModule().AddMessageLoop(&loop);
}

TEST_F(MainFrameTest, TheFrameLeavesTheLoopWhenItGoes) {
  ASSERT_NE(frame->CreateMainWindow(), nullptr);
  frame.reset();
  // The loop keeps a bare pointer to the frame and outlives it, so a handler or filter left behind
  // would be called on a destroyed object.
  EXPECT_EQ(loop.handler, nullptr);
  EXPECT_EQ(loop.FilterCount(), 0u);
}

TEST_F(MainFrameTest, LosingActivationPausesAndUnacquiresGainingItResumes) {
  ASSERT_NE(frame->CreateMainWindow(), nullptr);
  Focus(true);
  frame->StartNewGame();
  ASSERT_TRUE(frame->gameState.running);
  // The count goes in as the room for events and comes back as the number read, which is why it is
  // set to 16 again before each read.
  std::uint32_t count = 16;
  EXPECT_EQ(frame->keyboard.ReadKeyboardEvents(&count), DI_OK) << "acquired on activation";

  clock.AdvanceMilliseconds(1000);
  Focus(false);
  EXPECT_TRUE(frame->gameState.paused);
  EXPECT_EQ(frame->view.menuScreen, 2);
  // Taken after the pause has fixed y. If the 5000 ms that follow were counted, a speed of 0.002
  // would add 10 to it.
  const double y = frame->gameState.y;
  count = 16;
  EXPECT_EQ(frame->keyboard.ReadKeyboardEvents(&count), DIERR_NOTACQUIRED);

  clock.AdvanceMilliseconds(5000);
  Focus(true);
  EXPECT_FALSE(frame->gameState.paused);
  EXPECT_DOUBLE_EQ(frame->gameState.CurrentY(), y) << "no fall is gained over the pause";
  // Resuming starts the fall afresh from the present tick: 100000 at the start, 1000 of play and
  // 5000 of pause make 106000.
  EXPECT_EQ(frame->gameState.startTick, 106000u);
  count = 16;
  EXPECT_EQ(frame->keyboard.ReadKeyboardEvents(&count), DI_OK);
}

// The focus went and came back before the frame heard of it: the read
// acquires again and takes the whole keyboard, so a release it missed does
// not leave the key down.
TEST_F(MainFrameTest, AfterLostInputTheKeyboardStateIsReadAfresh) {
  ASSERT_NE(frame->CreateMainWindow(), nullptr);
  Focus(true);
  frame->StartNewGame();
  Key(SDL_SCANCODE_LEFT, true);
  frame->RunFrame();
  // 0x80 is the high bit that DirectInput sets in a key's byte while the key is down.
  ASSERT_EQ(frame->keyboard.keyState[DIK_LEFT], 0x80);
  for (Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = GetSdlWindowId(frame->hwnd);
    e.window.event = event;
    SDL_PushEvent(&e);  // not pumped: only the device has noticed
  }
  std::uint32_t count = 16;
  EXPECT_EQ(frame->keyboard.ReadKeyboardEvents(&count), DI_OK);
  // No event was delivered, so the cleared key below comes from reading the whole state and not
  // from a queued release.
  EXPECT_EQ(count, 0u);
  // Pushed events do not alter SDL's own table of held keys, so a full read finds Left up although
  // its press was pushed and no release followed.
  EXPECT_EQ(frame->keyboard.keyState[DIK_LEFT], 0) << "nothing is held on this keyboard";
}

TEST_F(MainFrameTest, AltF11GoesFullScreenAndBack) {
  ASSERT_NE(frame->CreateMainWindow(), nullptr);
  Focus(true);
  Key(SDL_SCANCODE_F11, true, KMOD_LALT);
  Drain();
  EXPECT_FALSE(frame->view.windowed);
  // Full screen is told by the window's styles as well as by the view's flag: topmost and without
  // a caption. The way back has to restore both.
  EXPECT_NE(frame->GetExStyle() & WS_EX_TOPMOST, 0u);
  EXPECT_EQ(frame->GetStyle() & WS_CAPTION, 0u);
  ASSERT_NE(frame->view.workSurface, nullptr);

  // The release comes before the second press because a key that is still held does not toggle
  // again.
  Key(SDL_SCANCODE_F11, false, KMOD_LALT);
  Key(SDL_SCANCODE_F11, true, KMOD_LALT);
  Drain();
  EXPECT_TRUE(frame->view.windowed);
  EXPECT_EQ(frame->GetExStyle() & WS_EX_TOPMOST, 0u);
  EXPECT_NE(frame->GetStyle() & WS_CAPTION, 0u);
  Rect client;
  frame->GetClientRect(&client);
  EXPECT_EQ(client, (Rect{0, 0, 800, 600}));
  ASSERT_NE(frame->view.workSurface, nullptr);
  EXPECT_EQ(frame->view.workSurface->Desc().width, 800u);
  EXPECT_FALSE(quitCode.has_value());
}

// Alt+F11 held down: the keyboard repeats the press, the display changes
// once. (Taking every repeat would flip between window and full screen
// at the keyboard's repeat rate for as long as the key is held.)
TEST_F(MainFrameTest, AltF11HeldDownChangesTheDisplayOnce) {
  ASSERT_NE(frame->CreateMainWindow(), nullptr);
  Focus(true);
  // Two holds, so that the first goes to full screen and the second comes back, which the check
  // after the loop relies on.
  for (int held = 0; held < 2; ++held) {
    const bool windowedBefore = frame->view.windowed;
    Key(SDL_SCANCODE_F11, true, KMOD_LALT);
    // With the first press these make six key-downs. Were each one taken, the even number would
    // leave the display as it was and the check below would fail.
    for (int i = 0; i < 5; ++i) {
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.windowID = GetSdlWindowId(frame->hwnd);
      e.key.state = SDL_PRESSED;
      // This mark is all that tells a repeat from a new press; Key leaves it at zero.
      e.key.repeat = 1;
      e.key.keysym.scancode = SDL_SCANCODE_F11;
      e.key.keysym.sym = SDLK_F11;
      e.key.keysym.mod = KMOD_LALT;
      SDL_PushEvent(&e);
    }
    Key(SDL_SCANCODE_F11, false, KMOD_LALT);
    Drain();
    EXPECT_NE(frame->view.windowed, windowedBefore) << held;
    ASSERT_NE(frame->view.workSurface, nullptr);
  }
  EXPECT_TRUE(frame->view.windowed);
}

TEST_F(MainFrameTest, AFullScreenAt24BitsWhen32IsRefused) {
  seam->RefuseDepth(32);
  ASSERT_NE(frame->CreateMainWindow(), nullptr);
  frame->ToggleDisplayMode();
  EXPECT_FALSE(frame->view.windowed);
  EXPECT_NE(frame->view.workSurface, nullptr);
}

TEST_F(MainFrameTest, NoFullScreenDepthAtAllEndsTheGameWithTheMessage) {
  seam->RefuseDepth(32);
  seam->RefuseDepth(24);
  // Creation still succeeds with both depths refused, since a window does not need a full-screen
  // mode. The refusal shows only at the toggle.
  ASSERT_NE(frame->CreateMainWindow(), nullptr);
  MessageBoxCapture boxes;
  frame->ToggleDisplayMode();
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text,
            "Morvelan could not find a compatible video mode to run the game.  This game will "
            "now exit.");
  EXPECT_EQ(boxes.Shown()[0].caption, "Error");
  Drain();
  // The quit message carries 0 here, so the failure reaches the process through ExitCode alone.
  EXPECT_EQ(quitCode, 0);
  EXPECT_EQ(frame->ExitCode(), 1);  // the process does not end as if all went well
}

TEST_F(MainFrameTest, TitlePresentedThreeTimesThenRests) {
  ASSERT_NE(frame->CreateMainWindow(), nullptr);
  Focus(true);
  // Counted after the activation, so that only the frames run below are measured.
  const int before = seam->FramesShown();
  for (int i = 0; i < 6; ++i) EXPECT_GE(frame->RunFrame(), 0);
  EXPECT_EQ(seam->FramesShown(), before + 3);
  Tap(SDL_SCANCODE_O);  // options
  for (int i = 0; i < 6; ++i) frame->RunFrame();
  EXPECT_EQ(frame->view.menuScreen, 0);
  // A change of screen earns three more presentations: 3 for the title and 3 for the options,
  // although twelve frames ran.
  EXPECT_EQ(seam->FramesShown(), before + 6);
}

// A key that waits before the very first frame finds the music and the
// sounds it asks for already there.
TEST_F(MainFrameTest, AKeyBeforeTheFirstFrameIsReadWithEverythingLoaded) {
  ASSERT_NE(frame->CreateMainWindow(), nullptr);
  Focus(true);
  // Only queued, not pumped: the keyboard is read inside RunFrame, which has to load the sounds
  // and music before it acts on the key.
  Tap(SDL_SCANCODE_S);
  ASSERT_EQ(frame->rotateSound, nullptr) << "nothing loaded before the frame";
  EXPECT_GE(frame->RunFrame(), 0);
  EXPECT_TRUE(frame->gameState.running);
  EXPECT_TRUE(frame->musicPlayer.Running()) << "the start key started the music";
  EXPECT_NE(frame->stateSound, nullptr);
  EXPECT_NE(frame->view.blockImages[1], nullptr);
  frame->musicPlayer.Stop();
}

TEST_F(MainFrameTest, TheExitKeyClosesTheWindowInsideTheFrame) {
  ASSERT_NE(frame->CreateMainWindow(), nullptr);
  Focus(true);
  // Both presses wait in the queue, so one frame reads them together and the window goes while the
  // second is still to be handled.
  Key(SDL_SCANCODE_X, true);
  Key(SDL_SCANCODE_LEFT, true);  // after the exit: still recorded
  EXPECT_EQ(frame->RunFrame(), 0) << "no view left to update";
  EXPECT_EQ(frame->hwnd, nullptr);
  EXPECT_FALSE(frame->view.IsWindow());
  // The key states belong to the frame object, which outlives its window, so they can still be
  // read here.
  EXPECT_EQ(frame->keyboard.keyState[DIK_LEFT], 0x80);
  EXPECT_FALSE(frame->keyboard.HasKeyboard());
  EXPECT_EQ(frame->rotateSound, nullptr);
  EXPECT_EQ(frame->moveSound, nullptr);
  EXPECT_EQ(frame->stateSound, nullptr);
  Drain();
  EXPECT_EQ(quitCode, 1);
  // Success was for the frame in which the window closed. From then on the frame answers as it did
  // before it had a window.
  EXPECT_EQ(frame->RunFrame(), E_FAIL);
}

namespace fs = std::filesystem;

// A copy of the built skin in a folder of its own, to spoil.
class SpoiltSkin {
 public:
  SpoiltSkin() {
    // mkdtemp writes the folder's name over the six X's in place, so the pattern has to be a
    // string of its own with a writable buffer.
    std::string pattern = (fs::temp_directory_path() / "morvelan-shell-XXXXXX").string();
    if (::mkdtemp(pattern.data())) root_ = pattern;
    fs::copy_file(fs::path(MORVELAN_RUNTIME_DIR) / "layout.ini", root_ / "layout.ini");
    fs::copy(fs::path(MORVELAN_RUNTIME_DIR) / "Skin", root_ / "Skin");
  }
  ~SpoiltSkin() {
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  // No such file is copied; the path serves only to give the frame the folder that holds the
  // layout and the skin.
  std::optional<std::wstring> Executable() const {
    return platform::ToWide((root_ / "morvelan").native());
  }
  const fs::path& Root() const { return root_; }

 private:
  fs::path root_;
};

TEST_F(MainFrameTest, ABrokenSkinFailsTheCreationNamingTheFile) {
  MessageBoxCapture boxes;
  SpoiltSkin skin;
  {
    // Opened for reading too, because output alone would empty the file. The block closes the
    // stream, so the bytes are on disk before creation reads them.
    std::fstream t(skin.Root() / "Skin" / "t.bmp", std::ios::in | std::ios::out | std::ios::binary);
    // The 14 bytes of the file header and 14 more into the info header lead to this 16-bit field,
    // written low byte first: 64, 0.
    t.seekp(28);
    t.put(64).put(0);  // the bit count
  }
  // Holds a reference to skin, so creation has to run while skin is alive.
  frame->view.executablePath = [&skin] { return skin.Executable(); };
  EXPECT_EQ(frame->CreateMainWindow(), nullptr);
  EXPECT_TRUE(boxes.Shown().empty()) << "the entry shows it, once";
  const StartupFailure failure = frame->StartFailure();
  EXPECT_EQ(failure.what, "The skin does not load.");
  EXPECT_EQ(failure.detail, "Skin/t.bmp: not a bitmap (bit count 64)");
  EXPECT_EQ(failure.placesLooked, std::vector<std::string>{skin.Root().string()});

  testing::internal::CaptureStderr();
  EXPECT_EQ(ReportStartupFailure(failure), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].caption, "Error");
  EXPECT_EQ(boxes.Shown()[0].text, WrapForBox(failure.Text(), kBoxColumns));
  EXPECT_EQ(err, "morvelan: " + failure.Text() + "\n");
  EXPECT_NE(failure.Text().find("Skin/t.bmp: not a bitmap (bit count 64)"), std::string::npos);
}

TEST_F(MainFrameTest, AMissingLayoutSaysSo) {
  MessageBoxCapture boxes;
  SpoiltSkin skin;
  fs::remove(skin.Root() / "layout.ini");
  frame->view.executablePath = [&skin] { return skin.Executable(); };
  EXPECT_EQ(frame->CreateMainWindow(), nullptr);
  EXPECT_EQ(frame->StartFailure().detail, "layout.ini: missing");
}

// A message box that was shown already is not shown again.
TEST(StartupFailureTest, AShownFailureGoesToStandardErrorOnly) {
  platform::MessageBoxCapture boxes;
  testing::internal::CaptureStderr();
  // The final true marks the failure as already shown. With no detail and no places the text is
  // the single line expected below.
  EXPECT_EQ(ReportStartupFailure({"Could not identify application resources.", "", {}, true}), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "morvelan: Could not identify application resources.\n");
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST(StartupFailureTest, LinesWrapAfterABlankOrSeparatorElseAtTheWidth) {
  // The width counts the character a line breaks after: at 12 columns "Looked in: /" fills the
  // first line exactly, and the other 10 characters make the second.
  const struct {
    const char* text;
    std::size_t columns;
    const char* wrapped;
  } cases[] = {
      {"short\nlines", 10, "short\nlines"},
      {"Looked in: /aa/bbbb/cc", 12, "Looked in: /\naa/bbbb/cc"},
      {"two words", 6, "two \nwords"},
      {"abcdefghij", 4, "abcd\nefgh\nij"},
      {"/abcdef", 3, "/ab\ncde\nf"},  // a separator first keeps nothing
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9\n\xC3\xA9"},  // characters, not bytes
      {"", 5, ""},
      {"a\n\nb", 1, "a\n\nb"},
  };
  for (const auto& c : cases) EXPECT_EQ(WrapForBox(c.text, c.columns), c.wrapped) << c.text;
}

// A deep folder makes a line of hundreds of characters, which SDL's box
// would show on one line wider than the screen; standard error keeps it
// whole, to be copied.
TEST(StartupFailureTest, TheBoxOfADeepPathIsWrappedAndStandardErrorKeepsItWhole) {
  platform::MessageBoxCapture boxes;
  std::string deep;
  // Each folder adds 21 characters, so the path has 210 and cannot fit on one line of the box.
  for (int i = 0; i < 10; ++i) deep += "/folder" + std::to_string(i) + "-000000000000";
  const StartupFailure failure{"The skin does not load.", "layout.ini: missing", {deep}};
  testing::internal::CaptureStderr();
  EXPECT_EQ(ReportStartupFailure(failure), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "morvelan: " + failure.Text() + "\n");
  ASSERT_EQ(boxes.Shown().size(), 1u);
  const std::string& text = boxes.Shown()[0].text;
  std::string joined;
  // The last line has no newline, so its end is the text's size; start then passes the size and
  // the loop stops.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    EXPECT_LE(end - start, kBoxColumns) << text.substr(start, end - start);
    // The bar marks where a line ended, so the search below can tell a break from text that merely
    // runs on.
    joined += text.substr(start, end - start) + (end < text.size() ? "|" : "");
    start = end + 1;
  }
  EXPECT_NE(joined.find("Looked in: /folder0-000000000000/folder1-000000000000/|folder2-"),
            std::string::npos)
      << joined;
}

}  // namespace
}  // namespace shelltest

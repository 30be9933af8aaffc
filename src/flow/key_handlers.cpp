// The key handlers of the four modes. They act on presses only; each takes
// the first role in table order that the key is bound to.
#include "flow/frame_keyboard.h"
#include "flow/usual_keys.h"

namespace {

// Releases arrive through the same handlers with data 0. Without this test each keystroke would
// act twice.
bool Pressed(const platform::DeviceObjectData& event) {
  return event.data != 0;
}

}  // namespace

void FrameKeyboard::HandleMenuKey(const platform::DeviceObjectData& event) {
  if (!Pressed(event)) return;
  const std::uint32_t key = event.keyCode;
  if (key == keyBindings[KeyStart]) {
    actions_.StartNewGame();
    actions_.StartMusic();
    // The repeat records start the new game waiting for their first repeat, with nothing counted
    // over from an earlier one.
    ResetKeyRepeat();
  } else if (key == keyBindings[KeyOptions]) {
    actions_.SetMenuScreen(kOptionsScreen);
    actions_.StopMusic();
  } else if (key == keyBindings[KeyExit]) {
    actions_.StopGame();
    actions_.CloseFrame();
  } else if (key == playerKeys[KeyBestScores]) {
    actions_.ShowBestScores();
  } else {
    // Volume keys and unbound keys return here, before the state sound that follows a change of
    // screen.
    HandleVolumeKey(key);
    return;
  }
  actions_.PlaySound(FrameSound::State);
}

void FrameKeyboard::HandleOptionsKey(const platform::DeviceObjectData& event) {
  if (!Pressed(event)) return;
  actions_.SetMenuScreen(kTitleScreen);
  actions_.PlaySound(FrameSound::State);
}

// Continue is tested first, then quit, then exit, so a key bound to two of them does only the
// earlier. Quit and exit both stop the game; exit also closes the frame.
void FrameKeyboard::HandlePauseKey(const platform::DeviceObjectData& event) {
  if (!Pressed(event)) return;
  const std::uint32_t key = event.keyCode;
  if (key == keyBindings[KeyContinue]) {
    actions_.ResumeGame();
  } else if (key == keyBindings[KeyQuitToTitle]) {
    actions_.StopGame();
  } else if (key == keyBindings[KeyExit]) {
    actions_.StopGame();
    actions_.CloseFrame();
  } else {
    HandleVolumeKey(key);
    return;
  }
  actions_.PlaySound(FrameSound::State);
}

// The order of the tests decides what a key with several play roles does: turns come before moves,
// moves before drops, and store and pause last. A key bound to both a turn and a move therefore
// only turns.
void FrameKeyboard::HandlePlayKey(const platform::DeviceObjectData& event) {
  if (!Pressed(event)) return;
  const std::uint32_t key = event.keyCode;
  if (key == keyBindings[KeyRotateNext]) {
    Rotate(false);
  } else if (key == keyBindings[KeyRotatePrevious]) {
    Rotate(true);
  } else if (key == keyBindings[KeyMoveRight]) {
    MoveSideways(ShiftRight);
  } else if (key == keyBindings[KeyMoveLeft]) {
    MoveSideways(ShiftLeft);
  } else if (key == keyBindings[KeySoftDrop]) {
    SoftDrop();
  } else if (key == keyBindings[KeyHardDrop]) {
    game_.ShiftPiece(ShiftDrop);  // silent: the touch-down is heard instead
  } else if (key == keyBindings[KeyStore]) {
    actions_.RequestStore();
  } else if (key == keyBindings[KeyPause]) {
    actions_.PauseGame();
    // HandleVolumeKey acts as well as answers, so a volume key has done its work by the time this
    // test is made. kBackKey pauses only when no binding above has claimed it.
    actions_.PlaySound(FrameSound::State);
  } else if (!HandleVolumeKey(key) && key == kBackKey) {
    actions_.PauseGame();
    actions_.PlaySound(FrameSound::State);
  }
}

// The sound depends on the game's answer: anything but 1 from ShiftPiece stays silent. SoftDrop
// and Rotate follow the same rule.
void FrameKeyboard::MoveSideways(ShiftDirection direction) {
  if (game_.ShiftPiece(direction, 1.0) == 1) actions_.PlaySound(FrameSound::Move);
}

void FrameKeyboard::SoftDrop() {
  if (game_.ShiftPiece(ShiftDown, 1.0) == 1) actions_.PlaySound(FrameSound::Move);
}

void FrameKeyboard::Rotate(bool clockwise) {
  if (game_.RotatePiece(clockwise) == 1) actions_.PlaySound(FrameSound::Rotate);
}

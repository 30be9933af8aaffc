// What the keyboard asks of the frame it belongs to: the mode changes, the
// music, the frame's own sounds and closing the window. The main frame
// implements it; the keyboard never reaches past it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/still_screen.h"

enum class FrameSound { Rotate, Move, State };

class FrameActions {
 public:
  // The view's still screen, a StillScreen.
  virtual std::int32_t MenuScreen() const = 0;
  virtual void SetMenuScreen(std::int32_t screen) = 0;
  virtual void StartNewGame() = 0;
  virtual void StopGame() = 0;
  virtual void PauseGame() = 0;
  virtual void ResumeGame() = 0;
  virtual void RequestStore() = 0;
  // Music at the frame's volume, then play.
  virtual void StartMusic() = 0;
  // Stop, then back to the beginning.
  virtual void StopMusic() = 0;
  // WM_CLOSE to the frame, synchronously: the window may be gone on return.
  virtual void CloseFrame() = 0;
  // Skipped when the sound failed to load or was already released.
  virtual void PlaySound(FrameSound sound) = 0;

  // What the player keys ask; a frame without them ignores them.
  // The best-scores screen, and back to the screen it was opened from.
  virtual void ShowBestScores() {}
  virtual void LeaveBestScores() {}
  virtual void ToggleMusicMute() {}
  virtual void ToggleEffectsMute() {}
  // Both volumes by `step` percent, each kept within 0 to 100.
  virtual void ChangeVolumes(int /*step*/) {}
  // The replay of the best scores' entry `place` (0 is the best): false
  // when it has none to watch.
  virtual bool WatchBestScore(std::size_t /*place*/) { return false; }

 protected:
  ~FrameActions() = default;
};

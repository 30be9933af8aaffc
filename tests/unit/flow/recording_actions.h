// A frame that writes down what the keyboard asked of it, in order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "flow/frame_actions.h"

namespace shelltest {

// Appends a short text to calls for each request, so a test can compare the whole sequence at
// once. Only the menu screen really changes, because the handlers read it back; starting, pausing
// or stopping leaves the GameState as it was, and a test sets that itself.
class RecordingActions : public FrameActions {
 public:
  std::int32_t MenuScreen() const override { return menuScreen; }
  void SetMenuScreen(std::int32_t screen) override {
    menuScreen = screen;
    calls.push_back("menu " + std::to_string(screen));
  }
  void StartNewGame() override { calls.push_back("new game"); }
  void StopGame() override { calls.push_back("stop"); }
  void PauseGame() override { calls.push_back("pause"); }
  void ResumeGame() override { calls.push_back("resume"); }
  void RequestStore() override { calls.push_back("store"); }
  void StartMusic() override { calls.push_back("music on"); }
  void StopMusic() override { calls.push_back("music off"); }
  void CloseFrame() override {
    calls.push_back("close");
    // Optional: calling an empty std::function would throw.
    if (onClose) onClose();
  }
  void PlaySound(FrameSound sound) override {
    // Any sound other than Rotate and Move is written as the state sound.
    calls.push_back(sound == FrameSound::Rotate ? "rotate sound"
                    : sound == FrameSound::Move ? "move sound"
                                                : "state sound");
  }

  std::int32_t menuScreen = 1;
  std::vector<std::string> calls;
  std::function<void()> onClose;
};

}  // namespace shelltest

// The recording frame, also writing down what the player keys ask.
#pragma once

#include <string>

#include "recording_actions.h"

namespace shelltest {

// Adds the player keys' and the settings screen's requests to the inherited calls list, so one
// list keeps the order of both classes' calls. Nothing is carried out: ShowSettings leaves
// menuScreen alone.
class PlayerRecordingActions : public RecordingActions {
 public:
  void ShowBestScores() override { calls.push_back("scores"); }
  void LeaveBestScores() override { calls.push_back("leave scores"); }
  void ToggleMusicMute() override { calls.push_back("mute music"); }
  void ToggleEffectsMute() override { calls.push_back("mute effects"); }
  void ChangeVolumes(int step) override { calls.push_back("volumes " + std::to_string(step)); }
  void ShowSettings() override { calls.push_back("settings"); }
  // to_string takes the byte as a number, so code 50 is written as "50".
  void SettingsKey(std::uint8_t key) override {
    calls.push_back("settings key " + std::to_string(key));
  }
  void SettingsButton(std::uint8_t button) override {
    calls.push_back("settings button " + std::to_string(button));
  }
};

}  // namespace shelltest

// The player keys: the best-scores screen and the volumes.
#include "flow/frame_keyboard.h"

void FrameKeyboard::HandleBestScoresKey(const platform::DeviceObjectData& event) {
  if (event.data == 0) return;
  // 1 to 9 and 0: the replay of that place, where there is one.
  if (event.keyCode >= platform::DIK_1 && event.keyCode <= platform::DIK_0 &&
      actions_.WatchBestScore(event.keyCode - platform::DIK_1)) {
    return;
  }
  actions_.LeaveBestScores();
  actions_.PlaySound(FrameSound::State);
}

bool FrameKeyboard::HandleVolumeKey(std::uint32_t key) {
  if (key == playerKeys[KeyMuteMusic]) {
    actions_.ToggleMusicMute();
  } else if (key == playerKeys[KeyMuteEffects]) {
    actions_.ToggleEffectsMute();
  } else if (key == playerKeys[KeyVolumeDown]) {
    actions_.ChangeVolumes(-kVolumeStep);
  } else if (key == playerKeys[KeyVolumeUp]) {
    actions_.ChangeVolumes(kVolumeStep);
  } else {
    return false;
  }
  return true;
}

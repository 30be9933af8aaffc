// The main frame's side of the settings screen: it opens over the title or
// the paused game, hands the keys and pad buttons to the screen's model,
// and applies and saves every change at once.
#include <string>

#include "app/main_frame.h"
#include "flow/usual_keys.h"
#include "platform/input/dik_codes.h"
#include "platform/input/gamepad_device.h"
#include "platform/input/key_names.h"

namespace {

using Move = SettingsScreen::Move;
using platform::PadButton;

// The keys as the player's layout labels them, for the screen.
class KeyLabels : public KeyNames {
 public:
  explicit KeyLabels(platform::LetterKeys letters) : letters_(letters) {}
  std::optional<std::uint8_t> Code(std::string_view) const override { return std::nullopt; }
  std::string Name(std::uint8_t code) const override {
    return platform::KeyLabelOfDik(code, letters_);
  }

 private:
  platform::LetterKeys letters_;
};

std::optional<Move> KeyMove(std::uint8_t key) {
  switch (key) {
    case platform::DIK_UP:
      return Move::Up;
    case platform::DIK_DOWN:
      return Move::Down;
    case platform::DIK_LEFT:
      return Move::Left;
    case platform::DIK_RIGHT:
      return Move::Right;
    case platform::DIK_RETURN:
    case platform::DIK_NUMPADENTER:
    case platform::DIK_SPACE:
      return Move::Choose;
    default:
      return std::nullopt;
  }
}

std::optional<Move> ButtonMove(std::uint8_t button) {
  switch (static_cast<PadButton>(button)) {
    case PadButton::DpadUp:
      return Move::Up;
    case PadButton::DpadDown:
      return Move::Down;
    case PadButton::DpadLeft:
      return Move::Left;
    case PadButton::DpadRight:
      return Move::Right;
    case PadButton::A:
      return Move::Choose;
    default:
      return std::nullopt;
  }
}

}  // namespace

void CMainFrame::ShowSettings() {
  screenBeforeSettings_ = view.menuScreen;
  settingsScreen.Open();
  view.SetMenuScreen(kSettingsScreen);
  ShowSettingsRows();
}

void CMainFrame::LeaveSettings() {
  settingsScreen.StopWaiting();
  // The screen behind is drawn whole again.
  view.SetMenuScreen(screenBeforeSettings_);
  PlaySound(FrameSound::State);
}

void CMainFrame::ShowSettingsRows() {
  const KeyLabels labels(keyboard.Letters());
  SettingsShown shown;
  for (const SettingsLine& line :
       settingsScreen.Lines(playerSettings.Current(), labels, PadNames())) {
    shown.rows.push_back({line.label, line.value, line.heading});
  }
  shown.chosen = settingsScreen.Chosen();
  shown.message = settingsScreen.Message();
  view.settingsShown = std::move(shown);
  view.InvalidateView();
}

void CMainFrame::MoveOnSettings(SettingsScreen::Move move) {
  const Settings before = playerSettings.Current();
  const Settings after = settingsScreen.Apply(move, before);
  ApplySettings(after);
  // Heard while changed; the music is heard as it plays.
  if (after.effectsVolume != before.effectsVolume || after.effectsMuted != before.effectsMuted) {
    PlaySound(FrameSound::Move);
  }
}

void CMainFrame::SettingsKey(std::uint8_t key) {
  const Settings& now = playerSettings.Current();
  switch (settingsScreen.WaitingFor()) {
    case SettingsScreen::Waiting::Key:
      ApplySettings(settingsScreen.TakeKey(key, kBackKey, now, SettingsKeyNames()));
      break;
    case SettingsScreen::Waiting::Button:
      // Only the key that goes back: the button is what is asked for.
      if (key == kBackKey) settingsScreen.StopWaiting();
      break;
    case SettingsScreen::Waiting::Nothing:
      // The screen's own keys first: the settings may be bound to one.
      if (const std::optional<Move> move = KeyMove(key)) {
        MoveOnSettings(*move);
      } else if (key == kBackKey || key == keyboard.playerKeys[KeySettings]) {
        LeaveSettings();
        return;
      } else {
        keyboard.HandleVolumeKey(key);
      }
      break;
  }
  ShowSettingsRows();
}

void CMainFrame::SettingsButton(std::uint8_t button) {
  const Settings& now = playerSettings.Current();
  switch (settingsScreen.WaitingFor()) {
    case SettingsScreen::Waiting::Button:
      ApplySettings(settingsScreen.TakeButton(button, now, PadNames()));
      break;
    case SettingsScreen::Waiting::Key:
      break;  // a key is asked for
    case SettingsScreen::Waiting::Nothing:
      if (const std::optional<Move> move = ButtonMove(button)) {
        MoveOnSettings(*move);
      } else if (button == static_cast<std::uint8_t>(PadButton::B) ||
                 button == static_cast<std::uint8_t>(PadButton::Back) ||
                 button == gamepad.padButtons[PadSettings]) {
        LeaveSettings();
        return;
      }
      break;
  }
  ShowSettingsRows();
}

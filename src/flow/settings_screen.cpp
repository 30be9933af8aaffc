/*
 * Keeps the state of the settings screen and works out what each input changes, without applying
 * anything itself: the methods take the current Settings and return a changed copy for the caller
 * to use. Apply moves the choice or alters a value; on a key or button row it only starts a wait,
 * which TakeKey, TakeButton or StopWaiting ends. Lines turns the same rows into text. Rows, chosen
 * row, wait and message are the shared state, and Open resets all but the rows.
 */
#include "flow/settings_screen.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace {

constexpr std::array<std::string_view, 4> kHeadings{"SOUND", "DISPLAY", "KEYS", "GAMEPAD"};
// Settings::scaling is an index into these words, and their number sets the length of the cycle in
// Apply.
constexpr std::array<std::string_view, 3> kScalingWords{"AUTO", "SHARP", "SMOOTH"};

// The screen's font has capitals and ASCII punctuation only; a UTF-8
// character shows as one mark.
std::string OnScreen(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      // A UTF-8 character has one lead byte, 0xC0 or above, and continuation bytes from 0x80 to
      // 0xBF. Marking only the lead gives one '?' per character: the two bytes C3 A9 show as a
      // single mark.
      if (byte >= 0xC0) shown += '?';
    } else if (c == '_') {
      shown += ' ';
    } else {
      shown += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
  }
  return shown;
}

// The actions' names where they say too little on their own.
constexpr std::pair<std::string_view, std::string_view> kLabels[] = {
    {"quit", "QUIT TO TITLE"}, {"start", "START A GAME"},      {"left", "MOVE LEFT"},
    {"right", "MOVE RIGHT"},   {"options", "CONTROLS SCREEN"}, {"store_too", "STORE (TOO)"},
};

// An action without an entry shows its settings name in capitals, so "soft_drop" becomes "SOFT
// DROP". Key and pad actions share the labels, so "quit" reads the same in both sections.
std::string Label(std::string_view action) {
  for (const auto& [name, label] : kLabels) {
    if (name == action) return std::string(label);
  }
  return OnScreen(action);
}

int Clamped(int volume) {
  return std::clamp(volume, 0, Settings::kMaxVolume);
}

}  // namespace

SettingsScreen::SettingsScreen(std::span<const KeyAction> keyActions,
                               std::span<const KeyAction> padActions)
    : keyActions_(keyActions), padActions_(padActions) {
  // A heading's index picks its word in kHeadings; a key or button row's index is its place in the
  // action list and in the matching list of codes in Settings. The heading must stay first and be
  // followed by a row that can be chosen, since Open chooses row 1.
  rows_ = {{Kind::Heading, 0},    {Kind::MusicVolume}, {Kind::MusicMute},
           {Kind::EffectsVolume}, {Kind::EffectsMute}, {Kind::Heading, 1},
           {Kind::FullScreen},    {Kind::Scaling},     {Kind::Heading, 2}};
  for (std::size_t i = 0; i < keyActions_.size(); ++i) rows_.push_back({Kind::Key, i});
  rows_.push_back({Kind::Heading, 3});
  for (std::size_t i = 0; i < padActions_.size(); ++i) rows_.push_back({Kind::Button, i});
  rows_.push_back({Kind::Defaults});
  Open();
}

void SettingsScreen::Open() {
  chosen_ = 1;  // the first row under the first heading
  waiting_ = Waiting::Nothing;
  message_.clear();
}

void SettingsScreen::StopWaiting() {
  waiting_ = Waiting::Nothing;
  message_.clear();
}

// While a key or button is awaited, moves change nothing, so the chosen row is still the one that
// asked when the answer comes.
Settings SettingsScreen::Apply(Move move, const Settings& now) {
  Settings after = now;
  if (waiting_ != Waiting::Nothing) return after;
  message_.clear();
  const Row& row = rows_[chosen_];
  const int step = move == Move::Left ? -kVolumeStep : kVolumeStep;
  switch (move) {
    case Move::Up:
    case Move::Down: {
      std::size_t next = chosen_;
      // The search runs on a copy, so chosen_ changes only once a row that is no heading is found.
      // Down from row 4 passes the heading at 5 and lands on 6; Up from row 1 reaches the heading
      // at 0, finds nothing above it and leaves the choice at 1.
      do {
        if (move == Move::Up && next == 0) return after;
        if (move == Move::Down && next + 1 == rows_.size()) return after;
        next = move == Move::Up ? next - 1 : next + 1;
      } while (rows_[next].kind == Kind::Heading);
      chosen_ = next;
      return after;
    }
    case Move::Left:
    case Move::Right:
      switch (row.kind) {
        case Kind::MusicVolume:
          after.musicVolume = Clamped(now.musicVolume + step);
          break;
        case Kind::EffectsVolume:
          after.effectsVolume = Clamped(now.effectsVolume + step);
          break;
        case Kind::Scaling: {
          const int count = static_cast<int>(kScalingWords.size());
          // Going left adds count - 1 instead of subtracting 1, because % of a negative number is
          // negative in C++. From 0 with three words, left gives (0 + 2) % 3 = 2, and right from 2
          // gives 3 % 3 = 0.
          after.scaling = (now.scaling + (move == Move::Left ? count - 1 : 1)) % count;
          break;
        }
        case Kind::MusicMute:
        case Kind::EffectsMute:
        case Kind::FullScreen:
          // With only two states, left and right both mean the other one.
          return Apply(Move::Choose, now);
        default:
          break;
      }
      return after;
    case Move::Choose:
      switch (row.kind) {
        case Kind::MusicMute:
          after.musicMuted = !now.musicMuted;
          break;
        case Kind::EffectsMute:
          after.effectsMuted = !now.effectsMuted;
          break;
        case Kind::FullScreen:
          after.fullScreen = !now.fullScreen;
          break;
        case Kind::Scaling:
          // Scaling has no state to toggle, so choosing it steps forward. The nested call cannot
          // come back here, since Right handles this row itself.
          return Apply(Move::Right, now);
        case Kind::Key:
          // Nothing in the settings changes yet; TakeKey stores the key once it is pressed.
          waiting_ = Waiting::Key;
          message_ = "PRESS THE NEW KEY (ESCAPE: KEEP THIS ONE)";
          break;
        case Kind::Button:
          waiting_ = Waiting::Button;
          message_ = "PRESS THE NEW BUTTON (ESCAPE: KEEP THIS ONE)";
          break;
        case Kind::Defaults: {
          // Copied field by field, so whatever else Settings holds keeps its current value. The
          // pad's buttons are rebuilt from the pad actions' own defaults.
          const Settings defaults = DefaultSettings(keyActions_, nullptr);
          after.musicVolume = defaults.musicVolume;
          after.musicMuted = defaults.musicMuted;
          after.effectsVolume = defaults.effectsVolume;
          after.effectsMuted = defaults.effectsMuted;
          after.fullScreen = defaults.fullScreen;
          after.scaling = defaults.scaling;
          after.keys = defaults.keys;
          after.padButtons.clear();
          for (const KeyAction& action : padActions_) after.padButtons.push_back(action.defaultKey);
          message_ = "THE DEFAULTS ARE BACK";
          break;
        }
        default:
          break;
      }
      return after;
  }
  return after;
}

// Returns the message that refuses the binding, or an empty string when it may go ahead.
std::string SettingsScreen::Clash(std::span<const KeyAction> actions,
                                  const std::vector<std::uint8_t>& codes, std::size_t index,
                                  std::uint8_t code, const KeyNames& names) const {
  const std::string name = OnScreen(names.Name(code));
  if (name.empty()) return "THAT KEY CANNOT BE BOUND";
  // The list of codes may be shorter than the actions, so both sizes bound the search.
  for (std::size_t j = 0; j < actions.size() && j < codes.size(); ++j) {
    // The row's own entry is skipped, so pressing the key it already has is accepted.
    if (j == index || codes[j] != code) continue;
    // One key may serve two actions that share no mode: S starts a game (1) and turns the piece
    // (4), and 1 & 4 is 0. Exit acts in menus and pause (3), so it clashes with continue (2).
    if ((actions[j].modes & actions[index].modes) == 0) continue;
    return name + " IS " + Label(actions[j].name) + " ALREADY: NOT CHANGED";
  }
  return "";
}

Settings SettingsScreen::TakeKey(std::uint8_t key, std::uint8_t back, const Settings& now,
                                 const KeyNames& names) {
  Settings after = now;
  if (waiting_ != Waiting::Key) return after;
  // The wait ends before the key is judged, so after a refusal the player has to choose the row
  // again to try another.
  waiting_ = Waiting::Nothing;
  message_.clear();
  if (key == back) return after;
  const std::size_t index = rows_[chosen_].index;
  if (index >= after.keys.size()) return after;
  message_ = Clash(keyActions_, now.keys, index, key, names);
  // The message doubles as the verdict: the key is stored only when Clash had nothing to say.
  if (message_.empty()) after.keys[index] = key;
  return after;
}

// Works as TakeKey does, but no button means "keep this one"; that way out is StopWaiting.
Settings SettingsScreen::TakeButton(std::uint8_t button, const Settings& now,
                                    const KeyNames& names) {
  Settings after = now;
  if (waiting_ != Waiting::Button) return after;
  waiting_ = Waiting::Nothing;
  message_.clear();
  const std::size_t index = rows_[chosen_].index;
  if (index >= after.padButtons.size()) return after;
  message_ = Clash(padActions_, now.padButtons, index, button, names);
  if (message_.empty()) after.padButtons[index] = button;
  return after;
}

// Gives exactly one line per row, in the same order, so a line's position is also its row's index.
std::vector<SettingsLine> SettingsScreen::Lines(const Settings& now, const KeyNames& keyLabels,
                                                const KeyNames& padNames) const {
  const auto onOff = [](bool muted) { return std::string(muted ? "MUTED" : "ON"); };
  std::vector<SettingsLine> lines;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Row& row = rows_[i];
    const bool waiting = i == chosen_ && waiting_ != Waiting::Nothing;
    switch (row.kind) {
      case Kind::Heading:
        lines.push_back({std::string(kHeadings[row.index]), "", true});
        break;
      case Kind::MusicVolume:
        lines.push_back({"MUSIC VOLUME", std::to_string(now.musicVolume)});
        break;
      case Kind::MusicMute:
        lines.push_back({"MUSIC", onOff(now.musicMuted)});
        break;
      case Kind::EffectsVolume:
        lines.push_back({"EFFECTS VOLUME", std::to_string(now.effectsVolume)});
        break;
      case Kind::EffectsMute:
        lines.push_back({"EFFECTS", onOff(now.effectsMuted)});
        break;
      case Kind::FullScreen:
        lines.push_back({"SHOWN IN", now.fullScreen ? "FULL SCREEN" : "A WINDOW"});
        break;
      case Kind::Scaling:
        // The value is brought into range before it is used as an index: a scaling of 7 would show
        // as SMOOTH, the last word.
        lines.push_back(
            {"SCALING", std::string(kScalingWords[static_cast<std::size_t>(std::clamp(
                            now.scaling, 0, static_cast<int>(kScalingWords.size()) - 1))])});
        break;
      case Kind::Key:
        // The prompt replaces the key's name only on the chosen row. A row whose index lies beyond
        // the stored keys shows an empty value.
        lines.push_back(
            {Label(keyActions_[row.index].name), waiting ? "PRESS A KEY"
                                                 : row.index < now.keys.size()
                                                     ? OnScreen(keyLabels.Name(now.keys[row.index]))
                                                     : ""});
        break;
      case Kind::Button:
        lines.push_back({Label(padActions_[row.index].name),
                         waiting ? "PRESS A BUTTON"
                         : row.index < now.padButtons.size()
                             ? OnScreen(padNames.Name(now.padButtons[row.index]))
                             : ""});
        break;
      case Kind::Defaults:
        lines.push_back({"BACK TO DEFAULTS", ""});
        break;
    }
  }
  return lines;
}

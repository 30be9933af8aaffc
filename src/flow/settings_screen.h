// The settings screen as the player moves through it, without a picture:
// its rows (the volumes and mutes, full screen, scaling, a row for every
// key binding and gamepad button, back to defaults), which one is chosen,
// and a binding waiting for its new key or button. Each move answers the
// settings as they are after it; the frame applies and saves them. A key
// or button already doing something else on a screen the action works on
// is refused, and the screen says so.
//
// Plain data over Settings: no SDL, no files. Window thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "settings/settings.h"

struct SettingsLine {
  std::string label;  // in capitals, as the screen's font has them
  std::string value;
  bool heading = false;  // a heading over the rows below it; never chosen
  friend bool operator==(const SettingsLine&, const SettingsLine&) = default;
};

class SettingsScreen {
 public:
  static constexpr int kVolumeStep = 5;  // percent, finer than the - and = keys

  enum class Move { Up, Down, Left, Right, Choose };
  enum class Waiting { Nothing, Key, Button };

  // Both lists must outlive the screen; they are the settings' own.
  SettingsScreen(std::span<const KeyAction> keyActions, std::span<const KeyAction> padActions);

  // The first row chosen, nothing waiting, no message.
  void Open();

  // Up and Down choose the row before or after (headings are passed
  // over, the ends stop); Left and Right turn a volume down or up or
  // switch a choice; Choose switches, asks for a binding's new key or
  // button, or puts the defaults back.
  Settings Apply(Move move, const Settings& now);

  Waiting WaitingFor() const { return waiting_; }
  // The key for the binding waiting, named as `names` names it (for the
  // message): refused when it does something else already where the action
  // works, or has no name to save; `back` (the key that leaves screens)
  // only stops the waiting.
  Settings TakeKey(std::uint8_t key, std::uint8_t back, const Settings& now, const KeyNames& names);
  Settings TakeButton(std::uint8_t button, const Settings& now, const KeyNames& names);
  // Stops a binding waiting, with no change.
  void StopWaiting();

  // What the last move said: a refusal, or what to press now; "" for
  // nothing.
  const std::string& Message() const { return message_; }

  // Every row as the screen shows it, keys and buttons named by
  // `keyLabels` and `padNames`.
  std::vector<SettingsLine> Lines(const Settings& now, const KeyNames& keyLabels,
                                  const KeyNames& padNames) const;
  std::size_t Chosen() const { return chosen_; }
  std::size_t RowCount() const { return rows_.size(); }

 private:
  enum class Kind {
    Heading,
    MusicVolume,
    MusicMute,
    EffectsVolume,
    EffectsMute,
    FullScreen,
    Scaling,
    Key,
    Button,
    Defaults
  };
  struct Row {
    Kind kind;
    std::size_t index = 0;  // the binding's action; the heading's text
  };

  // Refusal of `code` for action `index` of `actions` given `codes`, or "".
  std::string Clash(std::span<const KeyAction> actions, const std::vector<std::uint8_t>& codes,
                    std::size_t index, std::uint8_t code, const KeyNames& names) const;

  std::span<const KeyAction> keyActions_;
  std::span<const KeyAction> padActions_;
  std::vector<Row> rows_;
  std::size_t chosen_ = 0;
  Waiting waiting_ = Waiting::Nothing;
  std::string message_;
};

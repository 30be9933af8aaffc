/*
 * Keeps the player's settings in memory and carries each change into their file. Load starts from
 * the defaults and replaces them with what the file's text gives; Change swaps the settings in
 * memory first, then merges the difference into the text the file holds by then.
 */
#include "app/player_settings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "flow/key_actions.h"
#include "flow/pad_actions.h"
#include "platform/input/key_names.h"

namespace {

class GameKeyNames : public KeyNames {
 public:
  std::optional<std::uint8_t> Code(std::string_view name) const override {
    return platform::DikFromKeyName(name);
  }
  std::string Name(std::uint8_t code) const override { return platform::KeyNameOfDik(code); }
};

const GameKeyNames kKeyNames;
const PadBindings kPad{PadActions(), PadNames()};

bool IsBlankText(std::string_view text) {
  // True for empty text as well, since all_of holds on an empty range.
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

}  // namespace

const KeyNames& SettingsKeyNames() {
  return kKeyNames;
}

const PadBindings& SettingsPadBindings() {
  return kPad;
}

void PlayerSettings::Load(std::optional<std::filesystem::path> file) {
  file_ = PlayerFile(std::move(file), kMaxFileBytes, log_);
  // Set before the read, so that a return without text leaves the defaults, not the settings of an
  // earlier Load.
  current_ = DefaultSettings(KeyActions(), &kPad);
  const std::optional<std::string> text = file_.Read("the default settings are used and not saved");
  if (!text) return;
  std::vector<std::string> problems;
  current_ =
      ReadSettings(SettingsDocument::Parse(*text), KeyActions(), kKeyNames, &problems, &kPad);
  for (const std::string& problem : problems) file_.ReportOnFile(problem);
}

bool PlayerSettings::Change(const Settings& changed) {
  if (changed == current_) return false;
  const Settings before = current_;
  current_ = changed;
  if (!file_.Writable()) return true;
  // Into the file as it is now, under its lock: what another copy of the
  // game changed since this one read it stays, and only what changed here
  // is written.
  std::string error;
  const PlayerFile::Saved saved = file_.Update(
      [&](std::string_view now) -> std::optional<std::string> {
        SettingsDocument document;
        if (IsBlankText(now)) {
          document = SettingsDocument::Parse(DefaultSettingsText(KeyActions(), kKeyNames, &kPad));
          // The new text holds the defaults, so the comparison starts from them and not from
          // `before`: a setting changed earlier in the run would otherwise be missing from the
          // file.
          WriteChangedSettings(DefaultSettings(KeyActions(), &kPad), changed, KeyActions(),
                               kKeyNames, &document, &kPad);
        } else {
          document = SettingsDocument::Parse(now);
          WriteChangedSettings(before, changed, KeyActions(), kKeyNames, &document, &kPad);
        }
        return document.Text();
      },
      &error);
  if (saved != PlayerFile::Saved::kDone)
    file_.Report(error + "; the change holds until the game ends");
  // True even after a failed write: it tells that the settings in memory changed, not that they
  // were saved.
  return true;
}

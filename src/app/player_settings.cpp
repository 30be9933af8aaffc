#include "app/player_settings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "flow/key_actions.h"
#include "platform/files/small_file.h"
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

bool IsBlankText(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

}  // namespace

void PlayerSettings::Load(std::optional<std::filesystem::path> file) {
  file_ = std::move(file);
  current_ = DefaultSettings(KeyActions());
  writable_ = file_.has_value();
  if (!file_) return;
  const platform::FileRead read = platform::ReadSmallFile(*file_, kMaxFileBytes);
  if (read.status == platform::FileRead::Missing) return;
  if (read.status == platform::FileRead::Failed) {
    writable_ = false;
    log_ << "morvelan: " << read.error << "; the default settings are used and not saved\n";
    log_.flush();
    return;
  }
  std::vector<std::string> problems;
  current_ =
      ReadSettings(SettingsDocument::Parse(read.contents), KeyActions(), kKeyNames, &problems);
  for (const std::string& problem : problems) {
    log_ << "morvelan: " << file_->string() << ": " << problem << '\n';
  }
  log_.flush();
}

bool PlayerSettings::Change(const Settings& changed) {
  if (changed == current_) return false;
  const Settings before = current_;
  current_ = changed;
  if (!writable_) return true;
  // Into the file as it is now, under its lock: what another copy of the
  // game changed since this one read it stays, and only what changed here
  // is written.
  std::string error;
  const bool written = platform::UpdateSmallFile(
      *file_, kMaxFileBytes,
      [&](const platform::FileRead& now) -> std::optional<std::string> {
        if (now.status == platform::FileRead::Failed) {
          error = now.error;
          return std::nullopt;
        }
        SettingsDocument document;
        if (now.status == platform::FileRead::Missing || IsBlankText(now.contents)) {
          document = SettingsDocument::Parse(DefaultSettingsText(KeyActions(), kKeyNames));
          WriteChangedSettings(DefaultSettings(KeyActions()), changed, KeyActions(), kKeyNames,
                               &document);
        } else {
          document = SettingsDocument::Parse(now.contents);
          WriteChangedSettings(before, changed, KeyActions(), kKeyNames, &document);
        }
        return document.Text();
      },
      &error);
  if (!written || !error.empty()) {
    log_ << "morvelan: " << error << "; the change holds until the game ends\n";
    log_.flush();
  }
  return true;
}

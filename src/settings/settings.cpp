/*
 * Reads the player's settings out of a SettingsDocument and writes them back. One table, kValues,
 * ties each plain setting to its section, key, range and member, and reading, writing changes and
 * the [sound] part of the default text all run over it. Key bindings are handled apart:
 * Settings::keys runs parallel to the caller's actions, so the same actions in the same order must
 * be passed with a given Settings. ReadSettings starts from the defaults, lays the file's values
 * over them, then undoes clashing bindings, and gathers complaints in Problems so that they come
 * out by line.
 */
#include "settings/settings.h"

#include <algorithm>

#include "base/text.h"

namespace {

constexpr std::string_view kSound = "sound";
constexpr std::string_view kDisplay = "display";
constexpr std::string_view kKeys = "keys";
constexpr std::string_view kReplays = "replays";

// The settings that are not keys, by the members they fill.
struct ValueSetting {
  // Each row sets exactly one of `number` and `flag`; the code that uses a row tells the two kinds
  // apart by which pointer is null.
  std::string_view section;
  std::string_view key;
  int Settings::*number;  // or null for a yes/no setting
  bool Settings::*flag;
  // A number's range, and what it is called in a message.
  int low = 0;
  // The default range and noun are those of a volume, so the volume rows leave them out. Yes/no
  // rows do not use them.
  int high = Settings::kMaxVolume;
  std::string_view noun = "volume";
};
// DefaultSettingsText takes the [sound] lines from here, in this order, but spells out the other
// sections by hand: a new row outside [sound] needs its line there as well. A new section must
// also be added to KnownSection, or its entries are skipped before they reach this table.
constexpr ValueSetting kValues[] = {
    {kSound, "music", &Settings::musicVolume, nullptr},
    {kSound, "music_muted", nullptr, &Settings::musicMuted},
    {kSound, "effects", &Settings::effectsVolume, nullptr},
    {kSound, "effects_muted", nullptr, &Settings::effectsMuted},
    {kDisplay, "fullscreen", nullptr, &Settings::fullScreen},
    {kDisplay, "skin_megabytes", &Settings::skinMegabytes, nullptr, Settings::kDefaultSkinMegabytes,
     Settings::kMaxSkinMegabytes, "size in megabytes"},
    {kDisplay, "watch_skin", nullptr, &Settings::watchSkin},
    {kKeys, "letters_by_position", nullptr, &Settings::lettersByPosition},
    {kReplays, "kept", &Settings::replaysKept, nullptr, 0, Settings::kMaxReplaysKept,
     "number of replays"},
};

// The problems found, by line; handed out in the order of the file.
class Problems {
 public:
  void Add(int line, std::string text) { found_.emplace_back(line, std::move(text)); }
  void MoveTo(std::vector<std::string>* out) {
    // ReadSettings adds problems in several passes (malformed lines, sections, entries, clashes),
    // so they arrive out of line order. The stable sort keeps those of one line in the order they
    // were found.
    std::stable_sort(found_.begin(), found_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [line, text] : found_) out->push_back("line " + std::to_string(line) + ": " + text);
  }

 private:
  std::vector<std::pair<int, std::string>> found_;
};

// Text from the file, quoted, its control characters escaped.
std::string Quoted(std::string_view text) {
  // append, not "\"" + string: GCC 12 sees a false overlap there (-Wrestrict).
  return std::string("\"").append(EscapeControls(text)).append("\"");
}

// A section's name from the file, in brackets.
std::string Bracketed(std::string_view section) {
  return std::string("[").append(EscapeControls(section)).append("]");
}

// Why `value` does not do for `key`: `refusal` ("is no volume for ..."),
// unless the value holds a NUL byte, which editors show as nothing.
std::string BadValue(std::string_view value, std::string_view key, const std::string& refusal) {
  // Checked first, since the plain message would show a value that looks right in the player's
  // editor and call it wrong.
  if (value.find('\0') != std::string_view::npos) {
    return "the value of " + EscapeControls(key) + " holds a NUL byte (" + Quoted(value) + ")";
  }
  return Quoted(value) + " " + refusal;
}

// Decimal digits alone, no more of them than `high` has, low to high.
std::optional<int> Number(std::string_view text, int low, int high) {
  // The length limit goes by the digits of `high`: with high 100, "0050" has four characters and
  // is refused before it is parsed, although its number would be in range.
  if (text.size() > std::to_string(high).size()) return std::nullopt;
  const std::optional<int> value = ReadNumber<int>(text);
  if (!value || *value < low || *value > high) return std::nullopt;
  return value;
}

std::optional<bool> YesNo(std::string_view text) {
  // A text in neither list gives nothing, which is distinct from "no": ReadValue then reports it
  // and leaves the setting alone.
  for (std::string_view yes : {"yes", "true", "on", "1"}) {
    if (SameName(text, yes)) return true;
  }
  for (std::string_view no : {"no", "false", "off", "0"}) {
    if (SameName(text, no)) return false;
  }
  return std::nullopt;
}

std::string YesNoText(bool value) {
  return value ? "yes" : "no";
}

bool KnownSection(std::string_view section) {
  return SameName(section, kSound) || SameName(section, kDisplay) || SameName(section, kKeys) ||
         SameName(section, kReplays);
}

// Where a key of the file came from, for the clash messages.
struct Binding {
  bool fromFile = false;
  int line = 0;
};

// Reads one entry of [sound] or [display]; false when the key is unknown.
bool ReadValue(const SettingsDocument::Entry& entry, Settings* settings, Problems* problems) {
  for (const ValueSetting& setting : kValues) {
    if (!SameName(entry.section, setting.section) || !SameName(entry.key, setting.key)) continue;
    // A known key returns true below even when its value is bad. The problem has been reported by
    // then, and false would make ReadSettings report it a second time as unknown.
    if (setting.number != nullptr) {
      if (const auto number = Number(entry.value, setting.low, setting.high)) {
        settings->*setting.number = *number;
      } else {
        // The value named as used is the one still in `settings`. That is the default, because
        // ReadSettings passes on just the first entry of a repeated key.
        problems->Add(entry.line,
                      BadValue(entry.value, setting.key,
                               "is no " + std::string(setting.noun) + " for " +
                                   std::string(setting.key) + " (" + std::to_string(setting.low) +
                                   " to " + std::to_string(setting.high) + ")") +
                          "; " + std::to_string(settings->*setting.number) + " is used");
      }
    } else if (const auto flag = YesNo(entry.value)) {
      settings->*setting.flag = *flag;
    } else {
      problems->Add(entry.line, BadValue(entry.value, setting.key,
                                         "is not yes or no for " + std::string(setting.key)) +
                                    "; " + YesNoText(settings->*setting.flag) + " is used");
    }
    return true;
  }
  return false;
}

// Puts every binding from the file that clashes back to its default,
// until only defaults could clash (and they never do with each other).
void UndoClashes(std::span<const KeyAction> actions, const KeyNames& names,
                 std::vector<Binding>& bindings, Settings* settings, Problems* problems) {
  // Each round that finds a clash puts at least one binding from the file back to its default and
  // clears its mark, so there is at most one such round per binding. More than one can be needed:
  // say A, B and C share a mode, A defaults to Left and B to Right, and the file sets A = Right
  // and C = Left. The first round returns A to Left, which now clashes with C, and the second
  // returns C to its default.
  for (bool again = true; again;) {
    again = false;
    for (std::size_t i = 0; i < actions.size() && !again; ++i) {
      for (std::size_t j = i + 1; j < actions.size() && !again; ++j) {
        // A pair is left alone when the keys differ, when no mode is common to both, or when both
        // are defaults. The last test is also what lets the loop end, since there would be nothing
        // to put back.
        if (settings->keys[i] != settings->keys[j] || (actions[i].modes & actions[j].modes) == 0 ||
            (!bindings[i].fromFile && !bindings[j].fromFile)) {
          continue;
        }
        // Taken before the loop below, which overwrites the keys; the message for the second
        // action must still name the key they shared.
        const std::string shared = names.Name(settings->keys[i]);
        // When both bindings come from the file, both go back to their defaults and each line gets
        // its own message. When one is a default, the other alone gives way.
        for (std::size_t k : {i, j}) {
          if (!bindings[k].fromFile) continue;
          const std::size_t other = k == i ? j : i;
          problems->Add(bindings[k].line, std::string(actions[k].name) + " = " + shared +
                                              " clashes with " + std::string(actions[other].name) +
                                              "; the default " + names.Name(actions[k].defaultKey) +
                                              " is used");
          settings->keys[k] = actions[k].defaultKey;
          // The action now counts as holding its default, so a later clash cannot blame this line
          // again.
          bindings[k] = Binding{};
        }
        // Ends both inner loops and starts over from the first pair, as a restored default may
        // clash with a pair already passed.
        again = true;
      }
    }
  }
}

}  // namespace

Settings DefaultSettings(std::span<const KeyAction> actions) {
  Settings settings;
  // One key per action, at the action's index; UndoClashes and DefaultSettingsText index the keys
  // by action without a further check.
  for (const KeyAction& action : actions) settings.keys.push_back(action.defaultKey);
  return settings;
}

Settings ReadSettings(const SettingsDocument& document, std::span<const KeyAction> actions,
                      const KeyNames& names, std::vector<std::string>* problems) {
  Problems found;
  Settings settings = DefaultSettings(actions);
  std::vector<Binding> bindings(actions.size());

  for (int line : document.MalformedLines()) {
    found.Add(line, "neither \"[section]\" nor \"key = value\"; ignored");
  }
  for (const SettingsDocument::Entry& section : document.Sections()) {
    if (!KnownSection(section.section)) {
      found.Add(section.line,
                "unknown section " + Bracketed(section.section) + "; its lines are ignored");
    }
  }
  for (const SettingsDocument::Entry& entry : document.Entries()) {
    if (!KnownSection(entry.section)) {
      // Entries under a named unknown section pass in silence, because the message about its
      // header already says that its lines are ignored. Entries before the first header have no
      // such message and are reported one by one.
      if (entry.section.empty()) {
        found.Add(entry.line, Quoted(entry.key) + " comes before any section; ignored");
      }
      continue;
    }
    // Find gives the first entry of that section and key, so an entry at another address is a
    // repeat. The test compares addresses, not contents, so it also catches a repeat with the same
    // value.
    if (document.Find(entry.section, entry.key) != &entry) {
      found.Add(entry.line, EscapeControls(entry.key) + " is given again; the first one applies");
      continue;
    }
    // Tried before the actions, since letters_by_position stands in [keys] but is a plain setting;
    // looked up as an action it would be reported as unknown.
    if (ReadValue(entry, &settings, &found)) continue;
    if (!SameName(entry.section, kKeys)) {
      found.Add(entry.line, "unknown setting " + Quoted(entry.key) + " in " +
                                Bracketed(entry.section) + "; ignored");
      continue;
    }
    const auto action = std::find_if(actions.begin(), actions.end(), [&](const KeyAction& a) {
      return SameName(a.name, entry.key);
    });
    if (action == actions.end()) {
      found.Add(entry.line, "unknown action " + Quoted(entry.key) + " in [keys]; ignored");
      continue;
    }
    const auto index = static_cast<std::size_t>(action - actions.begin());
    if (const auto code = names.Code(entry.value)) {
      settings.keys[index] = *code;
      // Marks the key as the player's choice and keeps its line, which UndoClashes needs to decide
      // what gives way and where to report it. A value that is no key leaves the default unmarked.
      bindings[index] = Binding{true, entry.line};
    } else {
      found.Add(entry.line,
                BadValue(entry.value, action->name, "is no key for " + std::string(action->name)) +
                    "; the default " + names.Name(action->defaultKey) + " is used");
    }
  }
  // Must wait until every entry is read: a key that clashes with another action's default is fine
  // if a later line moves that action elsewhere.
  UndoClashes(actions, names, bindings, &settings, &found);
  // A caller that passes null gets the same settings, without the messages.
  if (problems != nullptr) found.MoveTo(problems);
  return settings;
}

std::string DefaultSettingsText(std::span<const KeyAction> actions, const KeyNames& names) {
  const Settings defaults = DefaultSettings(actions);
  std::string text =
      "; Morvelan settings. The game writes this file when a setting changes in play;\n"
      "; lines it does not change stay as you write them.\n"
      "\n"
      "[sound]\n"
      "; 0 (silent) to 100 (the game's full level). In the game M mutes the music,\n"
      "; N the effects, - and = turn both down and up.\n";
  // The texts for these keys come from the table; the sections after them are written out below,
  // each setting under its own comment.
  for (const ValueSetting& setting : kValues) {
    if (setting.section != kSound) continue;
    text += std::string(setting.key) + " = " +
            (setting.number ? std::to_string(defaults.*setting.number)
                            : YesNoText(defaults.*setting.flag)) +
            "\n";
  }
  text +=
      "\n"
      "[display]\n"
      "; yes: start in full screen. F11 or Alt+F11 switches at any time and sets it.\n"
      "fullscreen = " +
      YesNoText(defaults.fullScreen) +
      "\n"
      "; The memory a skin's pictures may take, in megabytes (256 to 65536); a skin\n"
      "; that needs more is refused.\n"
      "skin_megabytes = " +
      std::to_string(defaults.skinMegabytes) +
      "\n"
      "; yes: the skin is loaded again whenever one of its files changes.\n"
      "watch_skin = " +
      YesNoText(defaults.watchSkin) +
      "\n"
      "\n"
      "[replays]\n"
      "; Every finished game is kept as a replay; those of the best scores always,\n"
      "; of the others this many (0 to 100000), the oldest going first.\n"
      "kept = " +
      std::to_string(defaults.replaysKept) +
      "\n"
      "\n"
      "[keys]\n"
      "; Key names: Left, Right, Up, Down, Space, Return, Tab, A to Z, 0 to 9, -, =,\n"
      "; Keypad 4, Left Shift, ... Two actions of the same screen need different keys.\n"
      "; Letters are the letters printed on your keys, whatever your layout; yes:\n"
      "; letters by their place, where a US keyboard has them.\n"
      "letters_by_position = " +
      YesNoText(defaults.lettersByPosition) + "\n";
  // The names written here are those that ReadSettings looks up through KeyNames::Code, so Name
  // and Code must agree for the file to read back as the defaults.
  for (std::size_t i = 0; i < actions.size(); ++i) {
    text += std::string(actions[i].name) + " = " + names.Name(defaults.keys[i]) + "\n";
  }
  return text;
}

void WriteChangedSettings(const Settings& before, const Settings& after,
                          std::span<const KeyAction> actions, const KeyNames& names,
                          SettingsDocument* document) {
  for (const ValueSetting& setting : kValues) {
    // Only a difference between `before` and `after` causes a write. A bad value in the file
    // therefore stays as typed until its setting is changed from the value used in its place.
    if (setting.number != nullptr && before.*setting.number != after.*setting.number) {
      document->Set(setting.section, setting.key, std::to_string(after.*setting.number));
    }
    if (setting.flag != nullptr && before.*setting.flag != after.*setting.flag) {
      document->Set(setting.section, setting.key, YesNoText(after.*setting.flag));
    }
  }
  // An action without a key in `after` is skipped, and one without a key in `before` counts as
  // changed: with no keys before and three after, all three are written.
  for (std::size_t i = 0; i < actions.size() && i < after.keys.size(); ++i) {
    if (i >= before.keys.size() || before.keys[i] != after.keys[i]) {
      document->Set(kKeys, actions[i].name, names.Name(after.keys[i]));
    }
  }
}

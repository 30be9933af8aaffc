// Where the player's own files live, after the XDG base directories:
// settings under the configuration home, best scores under the data home,
// the window's place under the state home.
#pragma once

#include <filesystem>
#include <optional>

namespace platform {

// $XDG_CONFIG_HOME, else $HOME/.config. Nothing when neither gives an
// absolute path: relative values are ignored, as the XDG rules say.
std::optional<std::filesystem::path> UserConfigFolder();

// $XDG_DATA_HOME, else $HOME/.local/share; nothing as above.
std::optional<std::filesystem::path> UserDataFolder();

// $XDG_STATE_HOME, else $HOME/.local/state; nothing as above.
std::optional<std::filesystem::path> UserStateFolder();

}  // namespace platform

// Where the player's files go, for each way the environment may be set.
#include "platform/paths/user_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets (or, for null, unsets) a variable for one test and restores it.
class ScopedEnv {
 public:
  // Keeps the old value, if there was one, before changing the variable; the guard must be a named
  // local so that the new value lasts for the rest of the test.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string because a later setenv may overwrite or free what getenv returned. A
    // variable that was absent leaves old_ without a value, which differs from one set to "".
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the guard; the callers here pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

struct FolderCase {
  const char* name;
  const char* home;
  const char* config;
  const char* data;
  const char* configFolder;  // null: none
  const char* dataFolder;
  // Cases that leave the last two out, "Nothing" and "RelativeHome", run with XDG_STATE_HOME unset
  // and expect no state folder.
  const char* state = nullptr;
  const char* stateFolder = nullptr;
};
// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const FolderCase& c, std::ostream* os) {
  *os << c.name;
}

class UserFolders : public ::testing::TestWithParam<FolderCase> {};

TEST_P(UserFolders, FollowTheXdgRules) {
  const FolderCase& c = GetParam();
  // All four variables are set, or unset for null, before any folder is asked for, so nothing from
  // the caller's own environment shows through.
  ScopedEnv home("HOME", c.home);
  ScopedEnv config("XDG_CONFIG_HOME", c.config);
  ScopedEnv data("XDG_DATA_HOME", c.data);
  ScopedEnv state("XDG_STATE_HOME", c.state);
  const auto configFolder = platform::UserConfigFolder();
  const auto dataFolder = platform::UserDataFolder();
  const auto stateFolder = platform::UserStateFolder();
  // Presence is checked on its own; the text is compared below only when both sides have a folder,
  // so a mismatch fails here instead of dereferencing an empty optional.
  EXPECT_EQ(configFolder.has_value(), c.configFolder != nullptr);
  EXPECT_EQ(dataFolder.has_value(), c.dataFolder != nullptr);
  EXPECT_EQ(stateFolder.has_value(), c.stateFolder != nullptr);
  if (stateFolder && c.stateFolder) {
    EXPECT_EQ(stateFolder->string(), c.stateFolder);
  }
  if (configFolder && c.configFolder) {
    EXPECT_EQ(configFolder->string(), c.configFolder);
  }
  if (dataFolder && c.dataFolder) {
    EXPECT_EQ(dataFolder->string(), c.dataFolder);
  }
}

// Unset, empty and relative XDG values all fall back to HOME: with "cfg" the answer is HOME plus
// "/.config". A relative HOME counts as none, so "RelativeHome" expects no folder at all.
INSTANTIATE_TEST_SUITE_P(
    Environments, UserFolders,
    ::testing::Values(
        FolderCase{"HomeOnly", "/home/ann", nullptr, nullptr, "/home/ann/.config",
                   "/home/ann/.local/share", nullptr, "/home/ann/.local/state"},
        FolderCase{"XdgFirst", "/home/ann", "/cfg", "/dat", "/cfg", "/dat", "/st", "/st"},
        FolderCase{"EmptyXdgIsUnset", "/home/ann", "", "", "/home/ann/.config",
                   "/home/ann/.local/share", "", "/home/ann/.local/state"},
        FolderCase{"RelativeXdgIsIgnored", "/home/ann", "cfg", "./dat", "/home/ann/.config",
                   "/home/ann/.local/share", "st", "/home/ann/.local/state"},
        FolderCase{"XdgWithoutHome", nullptr, "/cfg", "/dat", "/cfg", "/dat", "/st", "/st"},
        FolderCase{"Nothing", nullptr, nullptr, nullptr, nullptr, nullptr},
        FolderCase{"RelativeHome", "ann", nullptr, nullptr, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

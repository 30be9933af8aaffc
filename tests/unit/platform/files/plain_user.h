// Permissions as an ordinary user sees them, for tests of folders that
// refuse writing: the test build may run as root (CI does), and root
// writes anywhere. While a PlainUserPermissions lives, the calling thread
// checks file access as "nobody"; the files the test made before must be
// open to everyone for reading (see OpenToEveryone).
#pragma once

#include <sys/fsuid.h>
#include <unistd.h>

#include <filesystem>

namespace files_test {

class PlainUserPermissions {
 public:
  static constexpr uid_t kNobody = 65534;

  PlainUserPermissions() {
    if (::geteuid() == 0) {
      previous_ = static_cast<uid_t>(::setfsuid(kNobody));
      active_ = true;
    }
  }
  ~PlainUserPermissions() {
    if (active_) ::setfsuid(previous_);
  }
  PlainUserPermissions(const PlainUserPermissions&) = delete;
  PlainUserPermissions& operator=(const PlainUserPermissions&) = delete;

 private:
  bool active_ = false;
  uid_t previous_ = 0;
};

// Every folder from `root` down readable and searchable, every file
// readable, by anyone; then `readOnly` (below root) without write access.
inline void OpenToEveryone(const std::filesystem::path& root,
                           const std::filesystem::path& readOnly = {}) {
  using std::filesystem::perms;
  std::filesystem::permissions(root, perms::owner_all | perms::group_read | perms::group_exec |
                                         perms::others_read | perms::others_exec);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    std::filesystem::permissions(
        entry.path(),
        perms::group_read | perms::others_read |
            (entry.is_directory() ? perms::group_exec | perms::others_exec : perms::none),
        std::filesystem::perm_options::add);
  }
  if (!readOnly.empty()) {
    std::filesystem::permissions(readOnly,
                                 perms::owner_write | perms::group_write | perms::others_write,
                                 std::filesystem::perm_options::remove);
  }
}

}  // namespace files_test

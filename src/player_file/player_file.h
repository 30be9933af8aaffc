// One of the player's own files (the settings, the best scores, the
// window's place) as the game keeps it: read whole, written again
// atomically under its lock into the file as it is then (two copies of the
// game may run at once), and what goes wrong with it told to the player on
// `log` (standard error in the game), the program's name in front. Window
// thread only.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

class PlayerFile {
 public:
  // No path: nothing is read or written (no home folder to keep it in).
  // Files larger than `limit` bytes are not the game's.
  PlayerFile(std::optional<std::filesystem::path> path, std::size_t limit, std::ostream& log)
      : path_(std::move(path)), limit_(limit), log_(&log) {}

  const std::optional<std::filesystem::path>& Path() const { return path_; }
  // Whether Update may write it: it has a path and was not refused.
  bool Writable() const { return path_.has_value() && !refused_; }
  // Leaves the file alone for the rest of the run.
  void Refuse() { refused_ = true; }

  // Reads the file anew: its text. Nothing for a missing file (a first
  // run), and nothing for one that cannot be read, which is reported
  // ("<what failed>; <consequence>") and refused.
  std::optional<std::string> Read(std::string_view consequence);

  enum class Saved {
    kDone,        // written, or left as it was
    kUnreadable,  // the file there now cannot be read: left as it is
    kFailed,      // the lock could not be taken or the write failed
  };
  // Under the file's lock: `change` gets its text as it is now ("" when it
  // is missing) and answers the new text, or nothing to leave it so. For a
  // file that cannot be read `change` is not asked. `*error` says why for
  // all but kDone. Only for a Writable file.
  Saved Update(const std::function<std::optional<std::string>(std::string_view now)>& change,
               std::string* error) const;

  // "morvelan: <message>".
  void Report(const std::string& message) const;
  // "morvelan: <file>: <message>".
  void ReportOnFile(const std::string& message) const;

 private:
  std::optional<std::filesystem::path> path_;
  std::size_t limit_;
  std::ostream* log_;
  bool refused_ = false;
};

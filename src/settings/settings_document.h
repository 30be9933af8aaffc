// The text of the settings file as the player wrote it: "[section]"
// lines, "key = value" lines, and comments (";" or "#") and blank lines,
// all kept. Names compare without regard to case. Changing a value edits
// its line and leaves every other line as it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"  // SameName, how the names compare

class SettingsDocument {
 public:
  struct Entry {
    std::string section;  // as written, without brackets; "" before any section
    std::string key;
    std::string value;
    int line = 0;  // from 1
  };

  SettingsDocument() = default;
  // Never fails: lines that are none of the above are listed as malformed.
  static SettingsDocument Parse(std::string_view text);

  // Every "key = value" line, in the order of the file.
  const std::vector<Entry>& Entries() const { return entries_; }
  // The section headers, in the order of the file, with their lines.
  const std::vector<Entry>& Sections() const { return sections_; }
  const std::vector<int>& MalformedLines() const { return malformed_; }
  bool Empty() const { return entries_.empty() && sections_.empty(); }

  // The first entry of `key` in `section`, or null.
  const Entry* Find(std::string_view section, std::string_view key) const;

  // Gives the first entry of `key` in `section` the new value; a key not
  // there yet goes at the end of its section, a section not there yet at
  // the end of the text.
  void Set(std::string_view section, std::string_view key, std::string_view value);

  std::string Text() const;

 private:
  void Index();

  std::vector<std::string> lines_;
  std::vector<Entry> entries_;
  std::vector<Entry> sections_;
  std::vector<int> malformed_;
};

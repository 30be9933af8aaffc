/*
 * Holds a settings file as its lines, so that one value can change while the rest of the text
 * stays. Parse fills lines_, and Index derives the entries, section headers and malformed line
 * numbers from it. Find looks in those lists, Set edits lines_ and indexes again, and Text joins
 * the lines.
 */
#include "settings/settings_document.h"

#include <algorithm>

#include "base/text.h"

SettingsDocument SettingsDocument::Parse(std::string_view text) {
  SettingsDocument document;
  // A byte-order mark from an editor is not part of the first line.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Text ends every line with a bare newline, so a file with CRLF endings comes out with LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    document.lines_.emplace_back(line);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  document.Index();
  return document;
}

void SettingsDocument::Index() {
  entries_.clear();
  sections_.clear();
  malformed_.clear();
  std::string section;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // Counted from 1 for messages; Set subtracts 1 to get back to the index in lines_.
    const int number = static_cast<int>(i) + 1;
    const std::string_view line = TrimBlanks(lines_[i]);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      // A lone "[" also ends here, so the substr below has at least two characters to drop. The
      // section in force stays, and the entries that follow still belong to it.
      if (line.back() != ']') {
        malformed_.push_back(number);
        continue;
      }
      section = std::string(TrimBlanks(line.substr(1, line.size() - 2)));
      sections_.push_back(Entry{section, "", "", number});
      continue;
    }
    // Split at the first '=', so that "volume_up = =" binds the '=' key.
    const std::size_t equals = line.find('=');
    const std::string_view key =
        equals == std::string_view::npos ? "" : TrimBlanks(line.substr(0, equals));
    // Covers both a line without '=' and one that starts with it; past this point `equals` is a
    // real position.
    if (key.empty()) {
      malformed_.push_back(number);
      continue;
    }
    entries_.push_back(
        Entry{section, std::string(key), std::string(TrimBlanks(line.substr(equals + 1))), number});
  }
}

const SettingsDocument::Entry* SettingsDocument::Find(std::string_view section,
                                                      std::string_view key) const {
  for (const Entry& entry : entries_) {
    if (SameName(entry.section, section) && SameName(entry.key, key)) return &entry;
  }
  return nullptr;
}

void SettingsDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string line = std::string(key) + " = " + std::string(value);
  if (const Entry* entry = Find(section, key)) {
    // Keeps the key as the player spelled it. Of repeated keys the first is changed, the one that
    // Find returns.
    lines_[static_cast<std::size_t>(entry->line - 1)] = entry->key + " = " + std::string(value);
  } else {
    const auto header = std::find_if(sections_.begin(), sections_.end(),
                                     [&](const Entry& s) { return SameName(s.section, section); });
    if (header == sections_.end()) {
      if (!lines_.empty() && !TrimBlanks(lines_.back()).empty()) lines_.emplace_back();
      // append, not "[" + string: GCC 12 sees a false overlap there (-Wrestrict).
      lines_.push_back(std::string("[").append(section).append("]"));
      lines_.push_back(line);
    } else {
      // After the section's last entry (or its header), before the blank
      // lines and comments that lead to the next section.
      std::size_t after = static_cast<std::size_t>(header->line);
      for (const Entry& entry : entries_) {
        if (entry.line > header->line && SameName(entry.section, section)) {
          after = std::max(after, static_cast<std::size_t>(entry.line));
        }
      }
      lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after), line);
    }
  }
  // An insertion shifts the numbers of the lines below it, so the lists are rebuilt. Pointers that
  // Find gave out earlier are invalid from here on.
  Index();
}

std::string SettingsDocument::Text() const {
  std::string text;
  for (const std::string& line : lines_) text += line + "\n";
  return text;
}

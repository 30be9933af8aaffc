// Reading INI files such as the skin's layout.ini.
//
// The rules: the file is UTF-16 when it starts with a UTF-16 byte-order
// mark (either order; an unpaired surrogate reads as U+FFFD), else UTF-8
// (a leading byte-order mark is skipped; ill-formed bytes are kept as
// ToWideKeepingBytes keeps them, so a value names a file whatever its
// bytes; NUL reads as U+FFFD); lines end at LF, CR or CRLF;
// "[name]" opens a section (text after ']' is ignored); "key=value" lines
// belong to the section above them, lines before any section to none. A
// line whose first non-blank character is ';' is a comment. A ';' later in
// a line is part of the value: the platform the skins come from never cut
// values there, and the numbers still read because their digits end at it.
// Blanks around names and values are trimmed, and a value enclosed in a
// pair of the same quote (" or ') loses them. Names compare ignoring ASCII
// case; the first section of a name is the only one consulted, and within
// it the first line of a key wins. Lines without '=' or with an empty key
// hold nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Profile {
 public:
  // Far beyond any layout (a few KB); a larger file is not read at all, so
  // that a wrong file under the name costs nothing.
  static constexpr std::size_t kMaxFileBytes = 8 << 20;

  // The file at `path` (opened as OpenRegularFile opens it). A file that is
  // missing, unreadable, not a regular file or too large gives an empty
  // profile, in which every lookup answers its default, and `*why` (when
  // given) says which in a few words; a file that was read leaves it empty.
  static Profile Load(std::wstring_view path, std::string* why = nullptr);
  static Profile Parse(std::span<const std::uint8_t> bytes);

  // The value of `key` in `section`; nothing for a missing key.
  std::optional<std::wstring_view> Find(std::wstring_view section, std::wstring_view key) const;

  // Copies the value (or `defaultValue` for a missing key) into `buffer`,
  // cut to buffer.size() - 1 characters and terminated, and answers the
  // characters copied without the terminator: 0 for a missing key with an
  // empty default, for an empty value and for an empty buffer.
  std::size_t GetString(std::wstring_view section, std::wstring_view key,
                        std::wstring_view defaultValue, std::span<wchar_t> buffer) const;

  // The value read by ParseProfileInt; `defaultValue` for a missing key and
  // for an empty value.
  int GetInt(std::wstring_view section, std::wstring_view key, int defaultValue) const;

  // Every line that holds something, in file order, for telling a person
  // where in the file a thing is. Lines count from 1; a CRLF ends one line.
  struct Line {
    enum Kind { SectionName, Key, Stray };  // Stray: a line that holds nothing
    Kind kind;
    std::size_t number;
    std::wstring_view section;  // the section the line is in (empty before any)
    std::wstring_view key;      // Key only
    std::wstring_view value;    // Key only
  };
  std::vector<Line> Lines() const;
  // The line of the section's name, or of the key's line in it (the one
  // Find answers); nothing where there is none.
  std::optional<std::size_t> LineOf(std::wstring_view section, std::wstring_view key = {}) const;

 private:
  struct Entry {
    std::wstring key;
    std::wstring value;
    std::size_t line = 0;
  };
  struct Section {
    std::wstring name;
    std::vector<Entry> entries;
    std::size_t line = 0;
  };
  std::vector<Section> sections_;
  std::vector<std::size_t> strayLines_;
  std::vector<std::size_t> strayAfter_;  // for each stray line, the sections opened before it
};

// One lookup in the file at `path`, read anew for the call.
std::size_t GetProfileString(std::wstring_view section, std::wstring_view key,
                             std::wstring_view defaultValue, std::span<wchar_t> buffer,
                             std::wstring_view path);
int GetProfileInt(std::wstring_view section, std::wstring_view key, int defaultValue,
                  std::wstring_view path);

}  // namespace platform

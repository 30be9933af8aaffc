/*
 * Turns the bytes of an INI file into sections and entries kept in file order, and answers lookups
 * from them. Load reads the file whole and hands it to Parse, which first decodes the bytes to
 * wide text and then splits that into lines. Find and LineOf search from the front, so the first
 * of several equal names answers, and GetString and GetInt build on Find.
 */
#include "platform/profile/profile.h"

#include <algorithm>
#include <cerrno>
#include <string>

#include "base/text.h"
#include "platform/files/file_reads.h"
#include "platform/files/regular_file.h"
#include "platform/paths/wide_text.h"
#include "platform/profile/profile_int.h"

namespace platform {
namespace {

std::wstring_view Trim(std::wstring_view text) {
  return ::Trim(text, IsIniBlank);
}

std::wstring_view Unquote(std::wstring_view value) {
  // The size test keeps a single quote character from serving as both ends of a pair. One pair
  // goes and blanks inside it stay, as Parse trims before it unquotes.
  if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') &&
      value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// UTF-16 code units from `bytes` two at a time, a trailing odd byte dropped.
std::wstring DecodeUtf16(std::span<const std::uint8_t> bytes, bool bigEndian) {
  constexpr wchar_t kReplacement = 0xFFFD;
  std::wstring out;
  out.reserve(bytes.size() / 2);
  const auto unit = [&](std::size_t i) -> std::uint32_t {
    return bigEndian ? (bytes[i] << 8 | bytes[i + 1]) : (bytes[i] | bytes[i + 1] << 8);
  };
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const std::uint32_t u = unit(i);
    // i + 3 makes sure the second unit is whole. A high surrogate without its partner falls
    // through alone, and the unit after it is read afresh.
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
      const std::uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600.
        out += static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    const bool lone = u >= 0xD800 && u <= 0xDFFF;
    out += (lone || u == 0) ? kReplacement : static_cast<wchar_t>(u);
  }
  return out;
}

// The text of the file by its byte-order mark: UTF-16 in either order, or
// UTF-8 with or without one.
std::wstring DecodeText(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
    return DecodeUtf16(bytes.subspan(2), false);
  if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
    return DecodeUtf16(bytes.subspan(2), true);
  std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (raw.starts_with("\xEF\xBB\xBF")) raw.remove_prefix(3);
  return ToWideKeepingBytes(raw);
}

}  // namespace

Profile Profile::Load(std::wstring_view path, std::string* why) {
  if (why) why->clear();
  const FileDescriptor fd = OpenRegularFile(path, why);
  if (!fd) return {};
  std::string bytes;
  FileRefusal refusal;
  if (!ReadToEnd(fd.Get(), kMaxFileBytes, &bytes, &refusal)) {
    if (why) {
      *why = refusal.reason == FileRefusal::kTooLarge
                 ? "too large (over " + std::to_string(kMaxFileBytes >> 20) + " MiB)"
                 : RefusalText(refusal);
    }
    return {};
  }
  return Parse(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

Profile Profile::Parse(std::span<const std::uint8_t> bytes) {
  const std::wstring text = DecodeText(bytes);

  Profile profile;
  // Points into sections_, whose growth may move its elements, so it is taken again after each
  // push_back. Null means no section is open yet.
  Section* current = nullptr;
  std::size_t start = 0;
  std::size_t number = 0;
  // Keeps the count of sections opened so far, from which Lines finds the name: a stray line under
  // the second section stores 2 and reads sections_[1].
  const auto stray = [&profile](std::size_t line) {
    profile.strayLines_.push_back(line);
    profile.strayAfter_.push_back(profile.sections_.size());
  };
  while (start < text.size()) {
    std::size_t end = text.find_first_of(L"\r\n", start);
    if (end == std::wstring::npos) end = text.size();
    const std::wstring_view line = Trim(std::wstring_view(text).substr(start, end - start));
    // A CRLF is stepped over as one, so it counts one line. With no line end left, end is the
    // text's size and start goes past it, which ends the loop.
    start = end + (text.compare(end, 2, L"\r\n") == 0 ? 2 : 1);
    ++number;

    if (line.empty() || line.front() == L';') continue;
    // A '[' line without ']' is no heading and falls through: inside a section, "[a=1" becomes the
    // key "[a".
    if (line.front() == L'[') {
      const auto close = line.find(L']');
      if (close != std::wstring_view::npos) {
        profile.sections_.push_back({std::wstring(Trim(line.substr(1, close - 1))), {}, number});
        current = &profile.sections_.back();
        continue;
      }
    }
    const auto equals = line.find(L'=');
    if (!current || equals == std::wstring_view::npos) {
      stray(number);
      continue;
    }
    const std::wstring_view key = Trim(line.substr(0, equals));
    if (key.empty()) {
      stray(number);
      continue;
    }
    current->entries.push_back(
        {std::wstring(key), std::wstring(Unquote(Trim(line.substr(equals + 1)))), number});
  }
  return profile;
}

// The view points into this profile's strings and lasts no longer than they do.
std::optional<std::wstring_view> Profile::Find(std::wstring_view section,
                                               std::wstring_view key) const {
  const auto s = std::find_if(sections_.begin(), sections_.end(),
                              [&](const Section& x) { return SameName(x.name, section); });
  if (s == sections_.end()) return std::nullopt;
  const auto e = std::find_if(s->entries.begin(), s->entries.end(),
                              [&](const Entry& x) { return SameName(x.key, key); });
  if (e == s->entries.end()) return std::nullopt;
  return std::wstring_view(e->value);
}

std::size_t Profile::GetString(std::wstring_view section, std::wstring_view key,
                               std::wstring_view defaultValue, std::span<wchar_t> buffer) const {
  // An empty buffer has to leave here, or size() - 1 below would wrap round and the terminator be
  // written outside it. With room for 4, "layout" is stored as "lay" and answers 3.
  if (buffer.empty()) return 0;
  const std::wstring_view value = Find(section, key).value_or(defaultValue);
  const std::size_t copied = std::min(value.size(), buffer.size() - 1);
  std::copy_n(value.begin(), copied, buffer.begin());
  buffer[copied] = L'\0';
  return copied;
}

int Profile::GetInt(std::wstring_view section, std::wstring_view key, int defaultValue) const {
  const auto value = Find(section, key);
  if (!value || value->empty()) return defaultValue;
  return ParseProfileInt(*value);
}

std::vector<Profile::Line> Profile::Lines() const {
  std::vector<Line> lines;
  for (std::size_t i = 0; i < strayLines_.size(); ++i) {
    const std::size_t before = strayAfter_[i];
    lines.push_back({Line::Stray,
                     strayLines_[i],
                     before == 0 ? std::wstring_view() : sections_[before - 1].name,
                     {},
                     {}});
  }
  for (const Section& section : sections_) {
    lines.push_back({Line::SectionName, section.line, section.name, {}, {}});
    for (const Entry& entry : section.entries) {
      lines.push_back({Line::Key, entry.line, section.name, entry.key, entry.value});
    }
  }
  // Stray lines were gathered ahead of the rest, so the sort restores file order. Parse makes at
  // most one record of a line, so no two numbers are equal.
  std::sort(lines.begin(), lines.end(),
            [](const Line& a, const Line& b) { return a.number < b.number; });
  return lines;
}

std::optional<std::size_t> Profile::LineOf(std::wstring_view section, std::wstring_view key) const {
  const auto s = std::find_if(sections_.begin(), sections_.end(),
                              [&](const Section& x) { return SameName(x.name, section); });
  if (s == sections_.end()) return std::nullopt;
  // Parse stores no empty key, so an empty one can stand for the section itself.
  if (key.empty()) return s->line;
  const auto e = std::find_if(s->entries.begin(), s->entries.end(),
                              [&](const Entry& x) { return SameName(x.key, key); });
  if (e == s->entries.end()) return std::nullopt;
  return e->line;
}

std::size_t GetProfileString(std::wstring_view section, std::wstring_view key,
                             std::wstring_view defaultValue, std::span<wchar_t> buffer,
                             std::wstring_view path) {
  // The temporary profile lives until the end of this statement, and GetString copies the value
  // out before that; a view from Find would dangle here.
  return Profile::Load(path).GetString(section, key, defaultValue, buffer);
}

int GetProfileInt(std::wstring_view section, std::wstring_view key, int defaultValue,
                  std::wstring_view path) {
  return Profile::Load(path).GetInt(section, key, defaultValue);
}

}  // namespace platform

/*
 * Turns the text of a best-scores file into a ScoreTable and a table back into text. ParseScores
 * goes line by line: the first line that is neither blank nor a comment is checked as the header,
 * and lines of scores go through Entry, which splits them with Fields and checks each field. A bad
 * line is left out and reading goes on, while a newer version ends it. FormatScores writes the
 * header and columns that ParseScores reads back.
 */
#include "scores/score_file.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "base/text.h"

namespace {

constexpr std::string_view kMagic = "morvelan-scores";

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

bool IsDate(std::string_view text) {
  // The length is tested first, so the indexing and the substr calls below stay in range. The day
  // is not checked against its month: 2024-02-31 passes.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  const auto year = ReadNumber<int>(text.substr(0, 4));
  const auto month = ReadNumber<int>(text.substr(5, 2));
  const auto day = ReadNumber<int>(text.substr(8, 2));
  return year && month && day && *month >= 1 && *month <= 12 && *day >= 1 && *day <= 31;
}

std::optional<ScoreEntry> Entry(std::string_view line) {
  const std::vector<std::string_view> fields = Fields(line);
  if (fields.size() != 3) return std::nullopt;
  const auto score = ReadNumber<std::int32_t>(fields[0]);
  const auto rows = ReadNumber<std::uint32_t>(fields[1]);
  if (!score || !rows || !IsDate(fields[2])) return std::nullopt;
  return ScoreEntry{*score, *rows, std::string(fields[2])};
}

}  // namespace

ParsedScores ParseScores(std::string_view text) {
  ParsedScores parsed;
  std::vector<ScoreEntry> entries;
  bool headerSeen = false;
  int number = 0;
  auto damage = [&](std::string why) {
    // The first problem wins; later ones leave status and text as they are. `number` is captured
    // by reference, so the message names the line being read.
    if (parsed.status == ParsedScores::Good) {
      parsed.status = ParsedScores::Damaged;
      parsed.problem = "line " + std::to_string(number) + ": " + why;
    }
  };
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = TrimBlanks(text.substr(0, end));
    // A last line without a newline has end == npos, where end + 1 would wrap to 0 and the loop
    // would not finish.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (line.empty() || line.front() == '#') continue;
    if (!headerSeen) {
      headerSeen = true;
      const std::vector<std::string_view> fields = Fields(line);
      // A plain int, not an optional: GCC 12 takes an optional out of a
      // conditional for one that may be read unset.
      const int version = fields.size() == 2 ? ReadNumber<int>(fields[1]).value_or(0) : 0;
      // Version 0 stands for a missing or unreadable one, so a header that is the bare name counts
      // as damage too.
      if (!fields.empty() && fields[0] == kMagic && version >= 1) {
        if (version <= kScoreFileVersion) continue;
        parsed.status = ParsedScores::Newer;
        return parsed;
      }
      // Without its header the file is damaged, but its first line may
      // still be a score worth keeping.
      damage("no best-scores header");
    }
    if (auto entry = Entry(line)) {
      entries.push_back(std::move(*entry));
    } else {
      damage("not a line of score, rows and date");
    }
  }
  // Stable, so games with equal scores go into the table in the order of their lines.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const ScoreEntry& a, const ScoreEntry& b) { return a.score > b.score; });
  for (ScoreEntry& entry : entries) parsed.table.Insert(std::move(entry));
  return parsed;
}

std::string FormatScores(const ScoreTable& table) {
  std::string text = std::string(kMagic) + " " + std::to_string(kScoreFileVersion) + "\n";
  text += "# score  rows  date\n";
  for (const ScoreEntry& entry : table.Entries()) {
    text +=
        std::to_string(entry.score) + "  " + std::to_string(entry.rows) + "  " + entry.date + "\n";
  }
  return text;
}

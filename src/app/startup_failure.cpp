#include "app/startup_failure.h"

#include <algorithm>
#include <cstdio>

#include "platform/window/message_box.h"

std::string StartupFailure::Text() const {
  std::string text = what;
  if (!detail.empty()) text += "\n" + detail;
  for (const std::string& place : placesLooked) text += "\nLooked in: " + place;
  return text;
}

std::string WrapForBox(std::string_view text, std::size_t columns) {
  // Characters, not bytes: a UTF-8 sequence counts once and is never cut.
  const auto starts = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
  columns = std::max<std::size_t>(columns, 1);
  std::string out;
  for (std::size_t start = 0;;) {
    const std::size_t newline = text.find('\n', start);
    std::string_view line = text.substr(
        start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
    while (true) {
      // The first byte past `columns` characters, or the end.
      std::size_t cut = 0;
      for (std::size_t count = 0; cut < line.size(); ++cut) {
        if (starts(line[cut]) && count++ == columns) break;
      }
      if (cut == line.size()) break;
      // After the last blank or separator within them, else at the width.
      const std::size_t soft = line.substr(0, cut).find_last_of(" /\\,");
      const std::size_t at = soft != std::string_view::npos && soft > 0 ? soft + 1 : cut;
      out.append(line.substr(0, at));
      out += '\n';
      line.remove_prefix(at);
    }
    out.append(line);
    if (newline == std::string_view::npos) break;
    out += '\n';
    start = newline + 1;
  }
  return out;
}

int ReportStartupFailure(const StartupFailure& failure) {
  const std::string text = failure.Text();
  // The terminal wraps by itself, and a path kept whole can be copied.
  std::fprintf(stderr, "morvelan: %s\n", text.c_str());
  std::fflush(stderr);
  if (!failure.shown) {
    platform::MessageBox(nullptr, WrapForBox(text, kBoxColumns), "Error", platform::MB_ICONERROR);
  }
  return 1;
}

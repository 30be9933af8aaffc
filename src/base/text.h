// Small helpers for the game's own text files, shared by their readers.
#pragma once

#include <string_view>

// Spaces, tabs and the carriage return of a CRLF line.
constexpr bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// `text` without the blanks at either end.
constexpr std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

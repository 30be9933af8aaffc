// What the settings screen shows: its rows (a heading, or a setting and
// its value), the row chosen and a line of message. Plain text in
// capitals; the frame fills it from its model, the view only draws it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct SettingsShown {
  struct Row {
    std::string label;
    std::string value;
    bool heading = false;
  };
  std::vector<Row> rows;
  std::size_t chosen = 0;
  std::string message;
};

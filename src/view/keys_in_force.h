// The keys in force, for the controls screen when they are not the ones
// the skin's picture shows: two columns of rows, each a key and what it
// does, a heading where the key is empty. Plain text in capitals; the
// frame fills it, the view only draws it.
#pragma once

#include <string>
#include <vector>

struct ControlsRow {
  std::string key;  // empty: `what` heads the rows below it
  std::string what;
  friend bool operator==(const ControlsRow&, const ControlsRow&) = default;
};

struct KeysInForce {
  std::vector<ControlsRow> left;
  std::vector<ControlsRow> right;
  bool Empty() const { return left.empty() && right.empty(); }
  friend bool operator==(const KeysInForce&, const KeysInForce&) = default;
};

// Test helpers: well rows written and read as text, one character per cell
// ('.' empty, '1'..'9' the cell kind), and a tick clock the test sets.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/tick_clock.h"
#include "game/well.h"

// Every cell gets an id of its own unless `id` is given.
inline void SetRow(Well& well, std::int32_t row, std::string_view text, std::uint32_t id = 0) {
  for (std::int32_t c = 0; c < WellColumns; ++c) {
    const char ch = c < static_cast<std::int32_t>(text.size()) ? text[c] : '.';
    const CellKind kind = ch == '.' ? EmptyCell : ch - '0';
    const std::uint32_t cellId = kind == EmptyCell ? 0 : id != 0 ? id : 1000 + row * 10 + c;
    well.At(row, c) = {kind, cellId};
  }
}

inline std::string RowText(const Well& well, std::int32_t row) {
  std::string text;
  for (std::int32_t c = 0; c < WellColumns; ++c) {
    const CellKind kind = well.At(row, c).kind;
    text += kind == EmptyCell ? '.' : static_cast<char>('0' + kind);
  }
  return text;
}

class ManualTickClock : public TickClock {
 public:
  std::uint32_t Now() const override { return now; }
  std::uint32_t now = 0;
};

// Results of the well's placement test and placement.
#pragma once

#include "base/hresult.h"

// E_ABOVE_WELL is soft: a moving piece may stick out above the well, but a
// piece cannot be placed there. The others are hard faults.
inline constexpr HRESULT E_ABOVE_WELL = MakeResult(0x80040064);
inline constexpr HRESULT E_LEFT_OF_WELL = MakeResult(0x80040065);
inline constexpr HRESULT E_RIGHT_OF_WELL = MakeResult(0x80040066);
inline constexpr HRESULT E_BELOW_WELL = MakeResult(0x80040067);
inline constexpr HRESULT E_CELL_OCCUPIED = MakeResult(0x80040068);

inline constexpr HRESULT S_ROWS_COMPLETED = MakeResult(0x00040000);
inline constexpr HRESULT S_NO_ROWS_COMPLETED = MakeResult(0x00040001);

// A moving piece may stand where the test gives one of these.
inline constexpr bool FitsWhileMoving(HRESULT hr) {
  return hr >= 0 || hr == E_ABOVE_WELL;
}

// Whole rows and columns from the piece's real position.
#pragma once

#include <cmath>
#include <cstdint>

namespace row_rounding_detail {

// Far outside the well either way, yet small enough that box offsets added
// to it cannot overflow; NaN becomes 0.
inline std::int32_t ClampToGrid(double v) {
  constexpr double limit = 1 << 24;
  if (v > limit) return static_cast<std::int32_t>(limit);
  if (v < -limit) return -static_cast<std::int32_t>(limit);
  if (std::isnan(v)) return 0;
  return static_cast<std::int32_t>(v);
}

}  // namespace row_rounding_detail

inline std::int32_t CeilToInt(double v) {
  return row_rounding_detail::ClampToGrid(std::ceil(v));
}
inline std::int32_t TruncToInt(double v) {
  return row_rounding_detail::ClampToGrid(std::trunc(v));
}

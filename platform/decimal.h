// Reading decimal numbers the way the C library's readers do, but saturating
// instead of overflowing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qm {

// The 32-bit value nearest to `value`.
std::int32_t SaturateToInt32(std::int64_t value);

// The decimal number at `pos` in `text`: leading white space, an optional
// sign, digits. No digits read as 0. Saturates at the 32-bit limits. `pos`
// moves past the number, or stays where it was when there are no digits.
std::int32_t ReadDecimal(std::string_view text, std::size_t& pos);

inline std::int32_t ReadDecimal(std::string_view text) {
  std::size_t pos = 0;
  return ReadDecimal(text, pos);
}

}  // namespace qm

/*
 * Parses in 64 bits and clamps to 32 only at the end. The scan runs on a copy of the position, so
 * text such as "-x" leaves the caller's untouched.
 */
#include "platform/decimal.h"

#include <algorithm>
#include <limits>

namespace qm {

std::int32_t SaturateToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()));
}

std::int32_t ReadDecimal(std::string_view text, std::size_t& pos) {
  std::size_t i = pos;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t digits = i;
  // Past this the value saturates either way; stopping there keeps it in range.
  constexpr std::int64_t kCeiling = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // For "99999999999" the tenth digit gives 9999999999, cut to 2147483648; the eleventh gives
    // 21474836489, cut again, so 64 bits never overflow.
    value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), kCeiling);
  }
  if (i == digits) return 0;
  pos = i;
  return SaturateToInt32(negative ? -value : value);
}

}  // namespace qm

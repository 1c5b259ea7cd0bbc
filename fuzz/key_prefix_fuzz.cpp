// Compares the sort's fast answer for two key texts, through their prefixes,
// with the number-aware comparison itself: wherever the prefixes (whole, or
// cut to their top half as the second key's are) decide, they must give the
// comparison's answer, and where they do not, the fallback must.
//
// Input: byte 0 chooses case sensitivity (its lowest bit), then two texts
// separated by a NUL byte.

#include <cstdint>
#include <string>

#include "engine/key_prefix.h"

namespace {

int Sign(int value) {
  return (value > 0) - (value < 0);
}

void Check(std::uint64_t a, std::uint64_t b, const std::string& left, const std::string& right,
           int case_sensitive, bool whole) {
  const int expected = Sign(qm::CompareValues(left.c_str(), right.c_str(), case_sensitive));
  int order = qm::PrefixOrder<true>(a, b);
  if (order != 0 && order != expected) __builtin_trap();
  if (order == 0 && whole &&
      Sign(qm::CompareUndecided(a, b, left.c_str(), right.c_str(), case_sensitive)) != expected) {
    __builtin_trap();
  }
  // Without texts starting with '/' among numbers the plain order holds.
  order = qm::PrefixOrder<false>(a, b);
  if (order != 0 && order != expected && !qm::SlashAgainstNumber(a, b)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int case_sensitive = data[0] & 1;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t nul = std::min(rest.find('\0'), rest.size());
  const std::string left = rest.substr(0, nul);
  const std::string right = nul < rest.size() ? rest.substr(nul + 1) : std::string();
  if (right.find('\0') != std::string::npos) return 0;

  const std::uint64_t a = qm::KeyPrefix(left.c_str(), case_sensitive);
  const std::uint64_t b = qm::KeyPrefix(right.c_str(), case_sensitive);
  Check(a, b, left, right, case_sensitive, true);
  Check(a >> 32 << 32, b >> 32 << 32, left, right, case_sensitive, false);
  return 0;
}

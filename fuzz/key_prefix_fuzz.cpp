// Compares the sort's fast answer for two key texts, through their prefixes,
// with the key's comparison itself: wherever the prefixes (whole, or cut to
// their top half as the second key's are) decide, they must give the
// comparison's answer, and where they do not, the fallback must.
//
// Input: byte 0 chooses case sensitivity (its lowest bit) and how the key
// compares (the next two bits: 0 or 3 as the number-aware comparison does,
// 1 as numbers, 2 as text), then two texts separated by a NUL byte.

#include <cstdint>
#include <string>

#include "engine/key_prefix.h"

namespace {

int Sign(int value) {
  return (value > 0) - (value < 0);
}

void Check(std::uint64_t a, std::uint64_t b, const std::string& left, const std::string& right,
           const qm::SortKey& key, bool whole) {
  const int expected = Sign(qm::CompareKeyTexts(left.c_str(), right.c_str(), key));
  int order = qm::PrefixOrder<true>(a, b);
  if (order != 0 && order != expected) __builtin_trap();
  if (order == 0 && whole &&
      Sign(qm::CompareUndecided(a, b, left.c_str(), right.c_str(), key)) != expected) {
    __builtin_trap();
  }
  // Without texts starting with '/' among numbers the plain order holds,
  // and for the other kinds it always does.
  order = qm::PrefixOrder<false>(a, b);
  const bool exception = key.compare_as == qm::CompareAs::kAuto && qm::SlashAgainstNumber(a, b);
  if (order != 0 && order != expected && !exception) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const qm::CompareAs kinds[] = {qm::CompareAs::kAuto, qm::CompareAs::kNumber, qm::CompareAs::kText,
                                 qm::CompareAs::kAuto};
  const qm::SortKey key{0, 1, data[0] & 1, kinds[(data[0] >> 1) & 3]};
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t nul = std::min(rest.find('\0'), rest.size());
  const std::string left = rest.substr(0, nul);
  const std::string right = nul < rest.size() ? rest.substr(nul + 1) : std::string();
  if (right.find('\0') != std::string::npos) return 0;

  const std::uint64_t a = qm::KeyPrefix(left.c_str(), key);
  const std::uint64_t b = qm::KeyPrefix(right.c_str(), key);
  Check(a, b, left, right, key, true);
  Check(a >> 32 << 32, b >> 32 << 32, left, right, key, false);
  return 0;
}

// Compiles an arbitrary expression and walks an arbitrary text with it the
// way search and replace does, so that the sanitizers see every read.
//
// Input: byte 0 holds flags (bit 0: compare case-sensitively, bit 1: UNIX
// notation, bit 2: report a whole text too long for the virtual line break at
// its end), byte 1 the length of the expression, then the expression, then
// the text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "pattern/pattern_engine.h"
#include "pattern/pattern_matcher.h"

namespace {

void Walk(qm::PatternMatcher& matcher, const char* text, std::int32_t length,
          std::int32_t total_length) {
  std::int32_t seg = 0;
  std::int32_t last_break = 0;
  std::int32_t break_count = 0;
  while (seg < length) {
    const std::int32_t r =
        matcher.Find(text + seg, length - seg, total_length, seg, last_break, break_count);
    if (r < 0) return;
    const auto matched = matcher.MatchedLength();
    const std::int32_t start = seg + r - matched;
    if (start < seg || start + matched > length) __builtin_trap();
    // An empty match where the text begins comes back on every call: step
    // past it, as a caller must.
    seg = matched == 0 && start == seg ? seg + 1 : start + matched;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t flags = data[0];
  const std::size_t expression_length = std::min<std::size_t>(data[1], size - 2);
  const std::string expression(reinterpret_cast<const char*>(data + 2), expression_length);
  const auto length = static_cast<std::int32_t>(size - 2 - expression_length);
  // A buffer of exactly the text's size, so that any read past it is caught.
  const auto text = std::make_unique<char[]>(length);
  std::memcpy(text.get(), data + 2 + expression_length, length);

  const qm::PatternOptions options{(flags & 1) != 0, (flags & 2) != 0};
  const qm::PatternEngine engine(expression, options);
  qm::PatternMatcher matcher(engine);
  Walk(matcher, text.get(), length, (flags & 4) != 0 ? std::max(length, 102400) : length);
  return 0;
}

// Search and replace on arbitrary expressions, replacement texts and texts:
// no crash, hang or overflow, and the result obeys what Apply promises.
//
// Input: one flag byte (bit 0: case-sensitive, bit 1: UNIX notation), then
// the search, a NUL, the replacement, a NUL and the text. The text is
// rewritten twice by the same item, so that counters run on across calls.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "pattern/search_replace.h"

namespace {

std::string_view TakeUntilNul(std::string_view& data) {
  const std::size_t end = data.find('\0');
  const std::string_view piece = data.substr(0, end);
  data.remove_prefix(end == std::string_view::npos ? data.size() : end + 1);
  return piece;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  std::string_view data(reinterpret_cast<const char*>(bytes) + 1, size - 1);
  qm::SearchReplace item;
  const std::string_view search = TakeUntilNul(data);
  const std::string_view replacement = TakeUntilNul(data);
  item.SetSearch(search, replacement, bytes[0] & 1, ((bytes[0] >> 1) & 1) != 0);
  const bool compiled = item.Compile();

  const auto length = static_cast<std::int32_t>(data.size());
  std::string out;
  for (int pass = 0; pass < 2; ++pass) {
    const std::int32_t count = item.Apply(data.data(), length, out);
    if (item.search().empty() || !compiled) {
      Check(out == data);
    } else {
      Check(count >= 0 && count <= length + 1);
      Check(count > 0 || out.empty());
    }
  }
  return 0;
}

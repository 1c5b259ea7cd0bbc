// Parses an arbitrary Sort format and compares arbitrary column texts:
// writing the keys back and parsing that gives the same keys, and each
// kind of comparison answers a pair and its reverse consistently.
//
// Input: byte 0 is the length of the format, then the format, then two
// column texts separated by a NUL byte.

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/sort_job.h"
#include "wizard/captions.h"

namespace {

int Sign(int value) {
  return (value > 0) - (value < 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t format_length = std::min<std::size_t>(data[0], size - 1);
  const std::string format(reinterpret_cast<const char*>(data + 1), format_length);
  const std::string rest(reinterpret_cast<const char*>(data + 1 + format_length),
                         size - 1 - format_length);

  qm::SortJob job;
  job.ParseSortFormat(format);
  const qm::SortKeyList keys = job.sort_keys();
  const std::string written = job.FormatSortFormat();
  job.ParseSortFormat(written);
  if (job.sort_keys() != keys || job.FormatSortFormat() != written) __builtin_trap();
  qm::SortKeyCaptions(job.sort_keys());

  const std::size_t nul = std::min(rest.find('\0'), rest.size());
  std::string left = rest.substr(0, nul);
  std::string right = nul < rest.size() ? rest.substr(nul + 1) : std::string();
  for (const qm::CompareAs kind :
       {qm::CompareAs::kAuto, qm::CompareAs::kNumber, qm::CompareAs::kText}) {
    for (int case_sensitive = 0; case_sensitive < 2; ++case_sensitive) {
      const qm::SortKey key{0, 1, case_sensitive, kind};
      const int forward = qm::CompareKeyTexts(left.c_str(), right.c_str(), key);
      const int backward = qm::CompareKeyTexts(right.c_str(), left.c_str(), key);
      if (Sign(forward) != -Sign(backward)) __builtin_trap();
      if (qm::CompareKeyTexts(left.c_str(), left.c_str(), key) != 0) __builtin_trap();
    }
  }
  qm::SplitLine a, b;
  qm::SplitColumns(left.data(), '"', ',', a);
  qm::SplitColumns(right.data(), '"', ',', b);
  if (Sign(job.CompareLines(a.record(), b.record())) !=
          -Sign(job.CompareLines(b.record(), a.record())) &&
      qm::SortingEnabled(job.sort_keys())) {
    __builtin_trap();
  }
  return 0;
}

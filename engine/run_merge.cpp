#include "engine/run_merge.h"

#include "engine/key_prefix.h"

namespace qm {

RunReader::RunReader(const File& run, std::uint64_t begin, std::uint64_t end,
                     const RunLayout& layout, std::size_t buffer_bytes)
    : file_(run, begin, end, buffer_bytes),
      first_key_(layout.first_key),
      terminator_(layout.terminator),
      quote_(layout.quote),
      delimiter_(layout.delimiter) {}

bool RunReader::Next() {
  if (!file_.ReadLine(line_, terminator_)) return false;
  SplitColumns(line_.data(), quote_, delimiter_, split_);
  if (first_key_ != nullptr) {
    prefix_ = KeyPrefix(KeyText(split_.record(), *first_key_), *first_key_);
  }
  return true;
}

}  // namespace qm

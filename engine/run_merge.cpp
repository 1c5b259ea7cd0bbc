#include "engine/run_merge.h"

#include "engine/key_prefix.h"

namespace qm {

RunReader::RunReader(const std::string& path, char terminator, char quote, char delimiter,
                     const SortKey* first_key)
    : file_(File::OpenForReading(path)),
      first_key_(first_key),
      terminator_(terminator),
      quote_(quote),
      delimiter_(delimiter) {}

bool RunReader::Next() {
  if (!file_.ReadLine(line_, terminator_)) return false;
  SplitColumns(line_.data(), quote_, delimiter_, split_);
  if (first_key_ != nullptr) {
    prefix_ = KeyPrefix(KeyText(split_.record(), *first_key_), *first_key_);
  }
  return true;
}

}  // namespace qm

#include "engine/run_merge.h"

namespace qm {

RunReader::RunReader(const std::string& path, char terminator, char quote, char delimiter)
    : file_(File::OpenForReading(path)),
      terminator_(terminator),
      quote_(quote),
      delimiter_(delimiter) {}

bool RunReader::Next() {
  if (!file_.ReadLine(line_, terminator_)) return false;
  SplitColumns(line_.data(), quote_, delimiter_, split_);
  return true;
}

}  // namespace qm

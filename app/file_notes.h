// What a run says about a file that was written but whose output does not
// show all it held as it was: lines cut off by the output definition,
// records split at line breaks inside quotes. Neither makes the file fail;
// batch mode writes the notes to standard error, the wizard adds them to
// the message that the file was written.
#pragma once

#include <string>
#include <vector>

#include "engine/sort_job.h"

namespace qm {

// The notes of `source` as sentences that name it; `columns_written` is the
// number of columns the output definition writes (SortJob::columns_written).
std::vector<std::string> DescribeNotes(const FileNotes& notes, const std::string& source,
                                       std::uint32_t columns_written);

}  // namespace qm

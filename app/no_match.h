// What a run says when its file specification selects no file, in batch
// mode and in the wizard alike: a folder named without any mask is told
// apart from masks that match nothing, since the fix differs.
#pragma once

#include <string>

namespace qm {

void ReportNoMatch(const std::string& file_specification);

}  // namespace qm

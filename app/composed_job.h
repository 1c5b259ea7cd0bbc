// A job composed of options on the command line (app/job_options.h): the
// script named with -c, if any, with the job options over its entries, run
// over each file specification in turn as batch mode runs a script. Instead
// of running, the job may be saved as a script, or its files listed with
// their outputs.
//
// A job without an Output format, from a script or from --format, writes
// every line whole, as it was read. Saved as a script, such a job gets the
// Output format the wizard proposes: every column, counted in the first of
// its files that has a line after the lines to skip.
#pragma once

#include "app/job_options.h"

namespace qm {

// Returns the exit status (app/batch.h): over several file specifications,
// 1 when a file was not written, else 3 when one selected nothing, else 0.
int RunComposedJob(const JobOptions& options);

}  // namespace qm

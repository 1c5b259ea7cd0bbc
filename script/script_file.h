// Script files ("*.qmj"): one section "Action" whose entries hold a job's
// settings, ten of them always and "Quoted Line Breaks" when it is set. A
// file without that section, or without its "Output format" entry, is not
// a script; one whose "Buffer File Size" is not a positive number cannot be
// run.
#pragma once

#include <string>
#include <string_view>

#include "script/job_settings.h"

namespace qm {

// Fills `settings` from the script at `path`; an entry the script lacks
// leaves its setting as it was, and a script without a "File Name" (or with
// an empty one) keeps the file specification. False, changing nothing, when
// the file cannot be read (reported) or is not a script that can be run (not
// reported; when `why` is given it receives the reason).
bool LoadScript(const std::string& path, JobSettings& settings, std::string* why = nullptr);

// Writes the settings as a new script at `path`, replacing any file of that
// name once it is complete. False when it cannot be written (reported),
// and when a text holds a line break (see ScriptCanHold; reported, nothing
// written).
bool WriteScript(const std::string& path, const JobSettings& settings);

// False for a text that holds a line break (LF or CR): an entry ends with
// its line, so the rest would not be read back as part of its value.
bool ScriptCanHold(std::string_view text);

}  // namespace qm

// The values that outlive a run of the wizard, in the section "Settings" of
// the per-user store: the last script, the file specifications used recently
// (the start page's drop-down list) and the last one, and how many of them
// are kept. The one other stored value, "UNIX RegExp" in "Flags", says in
// which notation searches are written; a job reads it once when it is set
// up. A missing value reads as its default; nothing here reports an error.
#pragma once

#include "script/file_name_list.h"
#include "script/job_settings.h"

namespace qm {

// Reads the last script path and the list length into `settings`, and fills
// `names` with the stored entries (at most the stored list length of them)
// and its field with the last file specification, which also becomes the
// file specification when `settings` holds none. A file specification that
// `settings` already holds (given on the command line or by a script) is
// what the field shows.
void LoadSettings(JobSettings& settings, FileNameList& names);

// Writes the last script path, the first list-length entries of `names`
// (numbered entries beyond them stay as an earlier run left them), the
// field's text and the list length. Called when the wizard is finished,
// never when it is cancelled or in batch mode.
void SaveSettings(const JobSettings& settings, const FileNameList& names);

// True when searches are written in the UNIX notation.
bool LoadUnixNotation();

}  // namespace qm

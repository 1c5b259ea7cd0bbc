/*
 * Carries the wizard's remembered values between the per-user store and two objects, the job
 * settings and the list of recent file names. Loading uses what the settings already hold as
 * defaults, then rebuilds the list from numbered entries and settles which file specification the
 * field shows. Saving writes the same entries back from both objects.
 */
#include "script/persistent_settings.h"

#include <algorithm>

#include "platform/profile.h"

namespace qm {
namespace {

constexpr char kSection[] = "Settings";
constexpr char kLastScript[] = "Last Script";
constexpr char kFileProcessed[] = "File Processed";
constexpr char kNumFilesSaved[] = "Num Files Saved";
constexpr char kFlagsSection[] = "Flags";
constexpr char kUnixNotation[] = "UNIX RegExp";

// "File Processed1", "File Processed2", ...: the list's entries from the top.
std::string EntryName(int number) {
  return kFileProcessed + std::to_string(number);
}

}  // namespace

void LoadSettings(JobSettings& settings, FileNameList& names) {
  settings.last_script_path = GetProfileString(kSection, kLastScript, settings.last_script_path);
  // Read first, so that as many entries come back as are kept.
  settings.list_length = GetProfileInt(kSection, kNumFilesSaved, settings.list_length);
  names.Clear();
  // Numbering starts at 1; an empty or missing entry is passed over, and the ones after it are
  // still read.
  for (int i = 1; i <= settings.list_length; ++i) {
    std::string entry = GetProfileString(kSection, EntryName(i));
    if (!entry.empty()) names.Add(std::move(entry));
  }
  // Taken before the stored value can fill file_specification, since afterwards a preset could no
  // longer be told from a stored one.
  const bool preset = !settings.file_specification.empty();
  const std::string processed = GetProfileString(kSection, kFileProcessed);
  if (!processed.empty()) {
    int index = names.Find(processed);
    if (index < 0) {
      names.InsertAtTop(processed);
      index = 0;
    }
    names.Select(index);
    if (!preset) settings.file_specification = processed;
  }
  if (preset) names.set_field_text(settings.file_specification);
}

void SaveSettings(const JobSettings& settings, const FileNameList& names) {
  WriteProfileString(kSection, kLastScript, settings.last_script_path);
  // The inner max turns a negative list length into 0 before the conversion to an unsigned size,
  // where -1 would become huge. With a length of 5 and 3 names, 3 are written.
  const auto count =
      std::min<std::size_t>(std::max(settings.list_length, 0), names.entries().size());
  for (std::size_t i = 0; i < count; ++i) {
    WriteProfileString(kSection, EntryName(static_cast<int>(i) + 1), names.entries()[i]);
  }
  WriteProfileString(kSection, kFileProcessed, names.field_text());
  WriteProfileInt(kSection, kNumFilesSaved, settings.list_length);
}

bool LoadUnixNotation() {
  return GetProfileInt(kFlagsSection, kUnixNotation, 0) != 0;
}

}  // namespace qm

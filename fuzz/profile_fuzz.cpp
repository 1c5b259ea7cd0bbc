// Loads arbitrary bytes as a profile file and looks values up in it; a
// profile saved and loaded again holds the same sections and entries.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/messages.h"
#include "platform/temp_files.h"
#include "script/profile_file.h"

namespace {

std::string Dump(const qm::ProfileFile& profile) {
  std::string dump;
  for (const qm::ProfileSection& section : profile.sections()) {
    dump += "[" + section.name() + "]\n";
    for (const std::string& line : section.lines()) dump += line + "\n";
  }
  return dump;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qm::RecordingReporter reporter;
  qm::ScopedReporter scope(reporter);
  std::string path;
  {
    qm::File file = qm::CreateUniqueFile(qm::TemporaryFolder(), "qm-profile-fuzz-", path);
    file.Write(data, size);
    file.Close();
  }
  qm::ProfileFile profile;
  if (profile.Load(path)) {
    std::int32_t value = 0;
    for (const char* name : {"Output format", "Skip Lines", "", "="}) {
      if (qm::ProfileSection* action = profile.FindSection("Action", false)) {
        std::string text;
        action->GetString(name, text);
        action->GetInt(name, value);
      }
      profile.GetInt("action", name, value);
    }
    // Entry lines never hold a line feed, and one ending in a carriage
    // return is the only kind that would not read back the same.
    bool stable = true;
    for (const qm::ProfileSection& section : profile.sections()) {
      for (const std::string& line : section.lines()) {
        if (!line.empty() && line.back() == '\r') stable = false;
      }
      if (!section.name().empty() && section.name().back() == '\r') stable = false;
    }
    const std::string before = Dump(profile);
    if (profile.Save(path) && stable) {
      qm::ProfileFile again;
      again.Load(path);
      if (Dump(again) != before && !before.empty()) __builtin_trap();
    }
  }
  ::unlink(path.c_str());
  return 0;
}

/*
 * Keeps the user's settings in memory as a profile that is loaded once, at construction. Reads are
 * answered from that copy, while each write changes it and saves the whole file at once.
 */
#include "script/user_settings.h"

#include <unistd.h>

#include <cstdlib>

#include "engine/sort_job.h"

namespace qm {
namespace {

constexpr char kOrganisation[] = "Velkor Software Inc.";
constexpr char kFileName[] = "Quillmere.conf";

std::string ConfigurationFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // Only an absolute path is accepted; an unset, empty or relative value falls back to the home
  // folder.
  if (config != nullptr && *config == '/') return config;
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : "") + "/.config";
}

}  // namespace

UserSettingsStore::UserSettingsStore()
    : path_(ConfigurationFolder() + "/" + kOrganisation + "/" + kFileName) {
  // Load would report a file it cannot open, so a missing one, as on a first run, is not even
  // tried.
  if (::access(path_.c_str(), R_OK) == 0) profile_.Load(path_);
}

std::optional<std::string> UserSettingsStore::Read(const std::string& section,
                                                   const std::string& name) {
  ProfileSection* found = profile_.FindSection(section, false);
  std::string value;
  if (found == nullptr || !found->GetString(name, value)) return std::nullopt;
  return value;
}

void UserSettingsStore::Write(const std::string& section, const std::string& name,
                              const std::string& value) {
  profile_.FindSection(section, true)->SetString(name, value);
  // Must come before Save, which needs the folder to exist.
  CreateOutputFolders(path_);
  profile_.Save(path_);
}

}  // namespace qm

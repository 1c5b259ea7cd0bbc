// The per-user settings store behind the profile functions: a profile file
// "Quillmere.conf" in the folder "Velkor Software Inc." of the user's
// configuration folder ($XDG_CONFIG_HOME, or ~/.config), with the sections
// "Settings" and "Flags". A missing or unreadable file yields the defaults
// without a message.
#pragma once

#include <string>

#include "platform/profile.h"
#include "script/profile_file.h"

namespace qm {

class UserSettingsStore : public ProfileStore {
 public:
  UserSettingsStore();

  std::optional<std::string> Read(const std::string& section, const std::string& name) override;
  // Writes the value and saves the file, creating its folders.
  void Write(const std::string& section, const std::string& name,
             const std::string& value) override;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  ProfileFile profile_;
};

}  // namespace qm

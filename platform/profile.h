// The profile functions: texts and integers kept by section and value name,
// as the program's settings are. Every read names the default it falls back
// to when the store holds no such value.
//
// All calls go through the one installed ProfileStore. The store installed at
// start keeps values in memory only and starts empty, so every read yields its
// default until something is written; a store that persists per user replaces
// it with ScopedProfileStore (tests do the same with a MemoryProfileStore).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace qm {

class ProfileStore {
 public:
  virtual ~ProfileStore() = default;
  // The stored text of section/name, or nothing when there is none.
  virtual std::optional<std::string> Read(const std::string& section, const std::string& name) = 0;
  virtual void Write(const std::string& section, const std::string& name,
                     const std::string& value) = 0;
};

class MemoryProfileStore : public ProfileStore {
 public:
  std::optional<std::string> Read(const std::string& section, const std::string& name) override;
  void Write(const std::string& section, const std::string& name,
             const std::string& value) override;

 private:
  std::map<std::pair<std::string, std::string>, std::string> values_;
};

// Installs `store` for as long as this object lives. The store is a
// process-wide hook: it is installed and removed on the main thread only
// (asserted), and only that thread reads or writes settings.
class ScopedProfileStore {
 public:
  explicit ScopedProfileStore(ProfileStore& store);
  ScopedProfileStore(const ScopedProfileStore&) = delete;
  ScopedProfileStore& operator=(const ScopedProfileStore&) = delete;
  ~ScopedProfileStore();

 private:
  ProfileStore* previous_;
};

std::string GetProfileString(const std::string& section, const std::string& name,
                             const std::string& fallback = {});
// A stored text that is not a decimal number reads as the default.
std::int32_t GetProfileInt(const std::string& section, const std::string& name,
                           std::int32_t fallback);
void WriteProfileString(const std::string& section, const std::string& name,
                        const std::string& value);
void WriteProfileInt(const std::string& section, const std::string& name, std::int32_t value);

}  // namespace qm

// A fresh folder for one test, removed with everything in it afterwards, and
// small helpers to write and read whole files.
#pragma once

#include <string>

namespace qm::test {

class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

void WriteFile(const std::string& path, const std::string& content);
std::string ReadFile(const std::string& path);
// The names in a folder, sorted; hidden ones included.
std::string ListFolder(const std::string& path);

}  // namespace qm::test

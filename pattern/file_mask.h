// Wildcard file masks such as *.txt or sub/*.csv, compiled with the pattern
// engine and matched case-insensitively against the paths a search walks.
//
// Only "?" (one byte) and "*" (any number of bytes) are operators; every
// other byte is literal, and a backslash escapes as in expressions. A mask
// with a "/" has a directory part as well, matched against the file's folder
// relative to the search root: "*/" in front lets it stand anywhere below the
// root, "/*/" at its end lets the file lie anywhere below it. A file name
// without a "." is matched as the name followed by ".", so *.* matches it;
// a mask whose name part holds no "." is tried on the name as it stands as
// well, so passwd matches passwd and *z matches abz. "?" and "*" take line
// breaks too, which file names may hold.
//
// A mask holds one compiled program per part, each with the matcher that
// searches with it: name always, directory only for a mask with a directory
// part. Both are compiled upper-cased and compare bytes as they are, since
// Matches upper-cases the path first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "pattern/pattern_engine.h"
#include "pattern/pattern_matcher.h"

namespace qm {

// A node of a file mask: a literal run, or "?" or "*" over every byte but
// 0x00-0x08.
class WildcardNode : public PatternNode {
 public:
  std::string_view ParseSequence(std::string_view t, CompileState& state) override;

 protected:
  std::unique_ptr<PatternNode> NewNode() const override;
};

class FileMask {
 public:
  // Trims white space around `mask` (in the caller's string too). With a
  // search root the mask's directory part, if any, is compiled apart from its
  // name part; without one the whole mask is one name pattern. `include` is
  // 1 for an include mask, 0 for an exclude mask.
  FileMask(std::string& mask, std::int32_t include, const std::string* search_root);

  // `path` is a full path below the search root.
  bool Matches(const std::string& path);

  std::int32_t include = 1;
  std::unique_ptr<PatternEngine> name;
  std::unique_ptr<PatternEngine> directory;
  std::int32_t has_directory = 0;
  std::int32_t star_prefix = 0;
  std::int32_t star_suffix = 0;

 private:
  bool DirectoryMatches(const std::string& path);

  std::string search_root_;
  // The name part holds a ".": a name without one is then matched only as
  // the name followed by ".".
  bool name_has_dot_ = false;
  std::unique_ptr<PatternMatcher> name_matcher_;
  std::unique_ptr<PatternMatcher> directory_matcher_;
};

}  // namespace qm

// A search expression and the replacement that rewrites its matches: the
// base of every output item that can modify its column.
#pragma once

#include <cstdint>
#include <string>

namespace qm {

class SearchReplace {
 public:
  SearchReplace() = default;
  SearchReplace(const SearchReplace&) = delete;
  SearchReplace& operator=(const SearchReplace&) = delete;
  virtual ~SearchReplace();

  std::string search;
  std::string replacement;
  std::int32_t case_sensitive = 0;
  std::int32_t use_pattern = 1;
  std::int32_t whole_word = 0;
};

}  // namespace qm

// A search expression and the replacement that rewrites its matches: the
// base of every output item that can modify its column.
//
// compiled holds the search and replacement_pieces the replacement as Compile
// last built them: null when the search is empty or does not compile. A
// search runs on a lane, which keeps the state of the searches made on it
// (matchers, one for each lane, each made when its lane is first used), so
// that as many threads as there are lanes can apply the item at once, each
// on a lane of its own, with one compiled search and replacement. That holds
// while the replacement does not count: its counters step on with every
// match, wherever it is made, and keep counting from one Apply to the next
// until the item is compiled again or RestartCounters is called.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pattern/pattern_engine.h"
#include "pattern/pattern_matcher.h"
#include "pattern/replacement.h"

namespace qm {

class SearchReplace {
 public:
  SearchReplace() = default;
  SearchReplace(const SearchReplace&) = delete;
  SearchReplace& operator=(const SearchReplace&) = delete;
  virtual ~SearchReplace();

  // Compiles search and replacement; false when the search has an error.
  // A compiled search has one lane.
  bool Compile();
  // Lets `lanes` threads (at least one) apply the compiled search at once,
  // on the lanes 0 to lanes - 1.
  void SetLanes(std::size_t lanes);
  // Writes `text` (`length` bytes) into `out` with every match of the search
  // replaced and returns the number of matches. A text in which the search
  // finds nothing comes out empty. With an empty search, or one that did not
  // compile, the text is copied unchanged.
  std::int32_t Apply(const char* text, std::int32_t length, std::string& out,
                     std::size_t lane = 0);
  // As Apply, but appends to `out`.
  std::int32_t AppendApplied(const char* text, std::int32_t length, std::string& out,
                             std::size_t lane = 0);
  // Lets the replacement's counters start again, and take their start values
  // from the next match, as if the item had just been compiled (without
  // compiling it again): the same item can then serve file after file.
  void RestartCounters();
  // True when the replacement counts matches: its output then depends on
  // every match rewritten before.
  bool HasCounters() const;

  std::string search;
  std::string replacement;
  // 1: the compiled search compares bytes as they are instead of ignoring case.
  std::int32_t case_sensitive = 0;
  // true: Compile reads the search in the UNIX notation.
  bool unix_notation = false;
  std::int32_t use_pattern = 1;
  std::int32_t whole_word = 0;
  std::unique_ptr<PatternEngine> compiled;
  std::unique_ptr<Replacement> replacement_pieces;
  // One for each lane of a compiled search (none without one). Declared
  // after compiled, which they search with, so that they go first.
  std::vector<std::unique_ptr<PatternMatcher>> matchers;
  // The error of the last Compile; empty when the search compiled or is empty.
  std::string pattern_error;
};

}  // namespace qm

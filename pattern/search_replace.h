// A search expression and the replacement that rewrites its matches: the
// base of every output item that can modify its column.
//
// Most items modify nothing, so an item keeps all it has of a search in one
// part of its own (rewrite_), made by SetSearch and dropped again by a
// Compile that finds all it was given empty. The part holds what SetSearch
// set, and the search and replacement as Compile last built them (the
// compiled engine and the replacement's pieces: none when the search is
// empty or does not compile).
//
// A compiled search runs on a lane, which keeps the state of the searches
// made on it (a PatternMatcher, made when its lane is first used), so that
// as many threads as there are lanes can apply the item at once, each on a
// lane of its own, with one compiled search and replacement. That holds
// while the replacement does not count: its counters step on with every
// match, wherever it is made, and keep counting from one Apply to the next
// until the item is compiled again or RestartCounters is called.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pattern/pattern_engine.h"
#include "pattern/pattern_matcher.h"
#include "pattern/replacement.h"

namespace qm {

class SearchReplace {
 public:
  SearchReplace();
  SearchReplace(const SearchReplace&) = delete;
  SearchReplace& operator=(const SearchReplace&) = delete;
  virtual ~SearchReplace();

  // Sets what the next Compile compiles: the search expression, the
  // replacement text, whether the search compares bytes as they are (1)
  // instead of ignoring case (0), and whether it is written in the UNIX
  // notation.
  void SetSearch(std::string_view search, std::string_view replacement,
                 std::int32_t case_sensitive = 0, bool unix_notation = false);
  const std::string& search() const;
  const std::string& replacement() const;
  std::int32_t case_sensitive() const;
  bool unix_notation() const;

  // Compiles search and replacement; false when the search has an error.
  // A compiled search has one lane.
  bool Compile();
  // 1 when the last Compile had a search to compile; 0 when it had none.
  std::int32_t use_pattern() const { return use_pattern_; }
  // The compiled search, or null.
  const PatternEngine* compiled() const;
  // The error of the last Compile; empty when the search compiled or is empty.
  const std::string& pattern_error() const;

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

 private:
  struct Rewrite;

  std::unique_ptr<Rewrite> rewrite_;
  std::int32_t use_pattern_ = 1;
};

}  // namespace qm

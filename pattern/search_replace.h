// A search expression and the replacement that rewrites its matches: the
// base of every output item that can modify its column.
//
// compiled holds the search and replacement_pieces the replacement as Compile
// last built them, and matcher the state of the item's searches with them:
// all null when the search is empty or does not compile. The pieces keep
// their counters from one Apply to the next until the item is compiled again
// or RestartCounters is called.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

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
  bool Compile();
  // Writes `text` (`length` bytes) into `out` with every match of the search
  // replaced and returns the number of matches. A text in which the search
  // finds nothing comes out empty. With an empty search, or one that did not
  // compile, the text is copied unchanged.
  std::int32_t Apply(const char* text, std::int32_t length, std::string& out);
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
  // Declared after compiled, which it searches with, so that it goes first.
  std::unique_ptr<PatternMatcher> matcher;
  // The error of the last Compile; empty when the search compiled or is empty.
  std::string pattern_error;
};

}  // namespace qm

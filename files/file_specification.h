// Dividing a file specification such as /data/*.txt;*.csv;~old* into the
// folder to search and the list of masks.
//
// The split point is the last "/", or the first ";" when one comes before
// it. A specification without any "/" (orders.csv, *.csv as typed in a
// shell) and an empty folder part (;sub/*.csv) mean the current folder, as
// if "./" stood in front: the folder is then empty, which the finder takes
// for the current folder (never the root), so the paths found are named as
// the user names them there (orders.csv, sub/a.csv) and an output path plus
// the path below the folder keeps them relative.
#pragma once

#include <string>
#include <string_view>

namespace qm {

struct DividedSpecification {
  // The text before the split point, as written ("." when "./" was implied).
  std::string before_split;
  // The folder, ending in "/": "/" for a mask in the root; empty for the
  // current folder.
  std::string directory;
  // The masks separated by ";", as written.
  std::string masks;

  // False when the mask text holds nothing but separators (/data/, /data/;).
  bool HasMask() const;
};

DividedSpecification DivideFileSpecification(std::string_view specification);

}  // namespace qm

// Dividing a file specification such as /data/*.txt;*.csv;~old* into the
// folder to search and the list of masks.
//
// The split point is the last "/", or the first ";" when one comes before
// it. Without any "/" there is no split point: the whole text is taken as
// the folder and there are no masks, so nothing is selected.
#pragma once

#include <string>
#include <string_view>

namespace qm {

struct DividedSpecification {
  bool has_split_point = false;
  // The text before the split point.
  std::string before_split;
  // The folder, ending in "/" unless empty; "/" for a mask in the root.
  std::string directory;
  // The masks separated by ";", as written.
  std::string masks;
};

DividedSpecification DivideFileSpecification(std::string_view specification);

}  // namespace qm

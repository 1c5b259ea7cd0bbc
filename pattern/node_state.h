// Where one node of a chain stands in the current attempt of a search.
//
// start and end are inclusive offsets of the searched text: -1 when the node
// is not placed, -2 when it is placed with an empty match. count is the
// repetitions taken (bytes for a set, elements otherwise) and matched the
// pieces of the text they cover. A reset node is not placed and holds
// nothing. The states of a chain are kept by node index, apart from the
// compiled nodes, so that one compiled chain can serve many searches.
#pragma once

#include <cstdint>

#include "pattern/matched_spans.h"

namespace qm {

struct NodeState {
  std::int32_t count = 0;
  std::int32_t start = -1;
  std::int32_t end = -1;
  MatchedSpans matched;

  void Reset() {
    count = 0;
    matched.clear();
    start = end = -1;
  }
};

}  // namespace qm

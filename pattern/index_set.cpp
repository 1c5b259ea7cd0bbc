/*
 * Builds the levels from the bottom up until one fits in a single word.
 */
#include "pattern/index_set.h"

namespace qm {

void IndexSet::Assign(std::size_t size, bool full) {
  words_.clear();
  level_.clear();
  std::size_t bits = size;
  do {
    const std::size_t words = bits <= 64 ? 1 : (bits + 63) / 64;
    level_.push_back(words_.size());
    words_.resize(words_.size() + words, full && bits > 0 ? ~std::uint64_t{0} : 0);
    // Clears bits past the end: a full set of 70 keeps 6 bits in its second word.
    if (full && bits % 64 != 0) words_.back() = Bit(bits % 64) - 1;
    bits = words;
  } while (bits > 1);
}

}  // namespace qm

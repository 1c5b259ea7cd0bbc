// A set of indexes 0 .. size - 1 that answers "the nearest member before or
// after index i" in a few word operations, for sets that change one index at
// a time.
//
// words_ holds the levels one after the other, level k from level_[k]: level
// 0 has one bit per index, and bit j of level k + 1 is set exactly when word
// j of level k is not zero. The last level is a single word, so a query
// climbs until a level has a member beside its position and then descends
// along the nearest set bits: log64 of the size steps each way, one for a
// set of up to 64 indexes.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm {

class IndexSet {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // Makes the set hold the indexes below `size`: all of them when `full`,
  // none otherwise.
  void Assign(std::size_t size, bool full);

  void Insert(std::size_t i) {
    for (const std::size_t level : level_) {
      std::uint64_t& word = words_[level + (i >> 6)];
      const bool was_empty = word == 0;
      word |= Bit(i & 63);
      if (!was_empty) return;
      i >>= 6;
    }
  }

  void Erase(std::size_t i) {
    for (const std::size_t level : level_) {
      std::uint64_t& word = words_[level + (i >> 6)];
      word &= ~Bit(i & 63);
      if (word != 0) return;
      i >>= 6;
    }
  }

  void Set(std::size_t i, bool member) { member ? Insert(i) : Erase(i); }

  // The largest member below `i`, or kNone.
  std::size_t Before(std::size_t i) const {
    for (std::size_t k = 0; k < level_.size(); ++k, i >>= 6) {
      const std::uint64_t below = words_[level_[k] + (i >> 6)] & (Bit(i & 63) - 1);
      if (below == 0) continue;
      std::size_t found = (i & ~std::size_t{63}) | Highest(below);
      while (k-- > 0) found = (found << 6) | Highest(words_[level_[k] + found]);
      return found;
    }
    return kNone;
  }

  // The smallest member above `i`, or kNone.
  std::size_t After(std::size_t i) const {
    for (std::size_t k = 0; k < level_.size(); ++k, i >>= 6) {
      const std::size_t w = i >> 6;
      if (level_[k] + w >= End(k)) return kNone;
      const std::uint64_t above = words_[level_[k] + w] & ~(Bit(i & 63) - 1) & ~Bit(i & 63);
      if (above == 0) continue;
      std::size_t found = (w << 6) | Lowest(above);
      while (k-- > 0) found = (found << 6) | Lowest(words_[level_[k] + found]);
      return found;
    }
    return kNone;
  }

 private:
  static std::uint64_t Bit(std::size_t b) { return std::uint64_t{1} << b; }
  static std::size_t Highest(std::uint64_t word) {
    return 63 - static_cast<std::size_t>(std::countl_zero(word));
  }
  static std::size_t Lowest(std::uint64_t word) {
    return static_cast<std::size_t>(std::countr_zero(word));
  }
  std::size_t End(std::size_t k) const {
    return k + 1 < level_.size() ? level_[k + 1] : words_.size();
  }

  std::vector<std::uint64_t> words_;
  std::vector<std::size_t> level_;
};

}  // namespace qm

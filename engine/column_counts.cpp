/*
 * Sums two tallies and counts lines beyond a width over both stores, the array below kListed and
 * the ordered map from there up.
 */
#include "engine/column_counts.h"

namespace qm {

void ColumnCounts::Add(const ColumnCounts& other) {
  for (std::uint32_t columns = 0; columns < kListed; ++columns) {
    listed_[columns] += other.listed_[columns];
  }
  for (const auto& [columns, lines] : other.wider_) wider_[columns] += lines;
  widest_ = other.widest_ > widest_ ? other.widest_ : widest_;
}

std::uint64_t ColumnCounts::LinesWiderThan(std::uint32_t columns) const {
  std::uint64_t lines = 0;
  for (std::uint32_t c = columns + 1; c < kListed; ++c) lines += listed_[c];
  // For columns = 300 the array loop runs zero times.
  for (auto it = wider_.upper_bound(columns); it != wider_.end(); ++it) lines += it->second;
  return lines;
}

}  // namespace qm

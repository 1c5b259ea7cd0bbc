// How many of a table's lines have each number of columns, counted as the
// lines are loaded, so that what the output leaves out can be reported
// without going over the lines again.
#pragma once

#include <array>
#include <cstdint>
#include <map>

namespace qm {

class ColumnCounts {
 public:
  void Add(std::uint32_t columns) {
    if (columns < kListed) {
      ++listed_[columns];
    } else {
      ++wider_[columns];
    }
    widest_ = columns > widest_ ? columns : widest_;
  }
  void Add(const ColumnCounts& other);

  std::uint64_t LinesWiderThan(std::uint32_t columns) const;
  std::uint32_t widest() const { return widest_; }

 private:
  // Most lines have few columns: those are counted in place.
  static constexpr std::uint32_t kListed = 256;
  std::array<std::uint64_t, kListed> listed_{};
  std::map<std::uint32_t, std::uint64_t> wider_;
  std::uint32_t widest_ = 0;
};

}  // namespace qm

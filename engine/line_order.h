// The lines of a table in the order of a sort, read from the sort's own
// entries: whatever else an entry holds, its line's id sits at the same
// place in each, so the order is read in place, without a copy.
#pragma once

#include <cstddef>
#include <cstring>
#include <span>

#include "engine/line_table.h"

namespace qm {

class LineOrder {
 public:
  LineOrder() = default;
  // The ids in `entries`, each an Entry with a member `line`.
  template <typename Entry>
  explicit LineOrder(std::span<const Entry> entries)
      : first_(reinterpret_cast<const char*>(entries.data()) + offsetof(Entry, line)),
        stride_(sizeof(Entry)),
        size_(entries.size()) {}

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  LineTable::LineId operator[](std::size_t i) const {
    LineTable::LineId id;
    std::memcpy(&id, first_ + i * stride_, sizeof id);
    return id;
  }
  // The `count` ids from `offset` on.
  LineOrder subspan(std::size_t offset, std::size_t count) const {
    LineOrder part = *this;
    part.first_ += offset * stride_;
    part.size_ = count;
    return part;
  }

 private:
  const char* first_ = nullptr;
  std::size_t stride_ = 1;
  std::size_t size_ = 0;
};

}  // namespace qm

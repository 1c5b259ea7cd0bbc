// The arithmetic of the run's progress display: a bar of 200 positions over
// the total size in bytes of the files found.
#pragma once

#include <cstdint>

namespace qm {

class ProgressMeter {
 public:
  static constexpr std::int32_t kRange = 200;

  explicit ProgressMeter(std::uint64_t total) : total_(total) {}

  // Adds `bytes` and returns the new position: 0 while the total is 0, and
  // above kRange when more bytes are reported than the total (a file that
  // grew after its size was summed), up to the largest 32-bit value.
  std::int32_t Advance(std::uint64_t bytes) {
    done_ = bytes > UINT64_MAX - done_ ? UINT64_MAX : done_ + bytes;
    if (total_ == 0) return position_ = 0;
    const unsigned __int128 scaled = static_cast<unsigned __int128>(done_) * kRange / total_;
    position_ = scaled > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(scaled);
    return position_;
  }

  std::uint64_t total() const { return total_; }
  std::uint64_t done() const { return done_; }
  std::int32_t position() const { return position_; }

 private:
  std::uint64_t total_;
  std::uint64_t done_ = 0;
  std::int32_t position_ = 0;
};

}  // namespace qm

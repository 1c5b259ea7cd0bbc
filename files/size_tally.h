// Sums the sizes of the files a search selects on a thread of its own, one
// folder at a time, so that the walk never waits for a file's size. The
// thread blocks every signal: an interruption is always handled on the
// thread that started the search.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace qm {

class SizeTally {
 public:
  // Without a thread to be had, the sizes are summed as folders are added.
  SizeTally();
  SizeTally(const SizeTally&) = delete;
  SizeTally& operator=(const SizeTally&) = delete;
  ~SizeTally();

  // `names` are files in `folder`, each closed by a zero byte.
  void Add(std::string folder, std::string names);
  // Waits for every folder added so far and returns the sum of their sizes.
  std::uint64_t Total();

 private:
  struct Batch {
    std::string folder;
    std::string names;
  };

  static std::uint64_t SumSizes(const Batch& batch);
  void Work();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Batch> pending_;
  bool busy_ = false;
  bool stopping_ = false;
  std::uint64_t total_ = 0;
  std::thread worker_;
};

}  // namespace qm

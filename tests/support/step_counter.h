// A progress display that adds up the bytes it is sent.
#pragma once

#include <cstdint>

#include "engine/progress.h"

namespace qm::test {

class StepCounter : public Progress {
 public:
  void Step(std::uint64_t bytes) override { total += bytes; }
  std::uint64_t total = 0;
};

}  // namespace qm::test

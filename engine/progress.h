// What the engine reports progress to: the run's progress display.
#pragma once

#include <cstdint>

namespace qm {

class Progress {
 public:
  virtual ~Progress() = default;
  // Advances the display by `bytes` and lets the user interface catch up.
  virtual void Step(std::uint64_t bytes) = 0;
  // False once the user has closed the display: it then takes no steps.
  virtual bool IsOpen() const { return true; }
};

}  // namespace qm

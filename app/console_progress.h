// The run's progress in batch mode: one line on standard error, redrawn in
// place, when standard error is a terminal; nothing otherwise.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/progress_meter.h"
#include "app/run_job.h"

namespace qm {

class ConsoleProgress : public ProgressDisplay {
 public:
  // Draws on `out` only when `draw` is set (see StandardErrorIsTerminal).
  ConsoleProgress(std::uint64_t total, std::FILE* out, bool draw);
  ConsoleProgress(const ConsoleProgress&) = delete;
  ConsoleProgress& operator=(const ConsoleProgress&) = delete;
  ~ConsoleProgress() override { Close(); }

  // The file now being processed, shown at the end of the line.
  void SetCurrentFile(const std::string& path) override;
  // The user has nothing to close it with (it stays open): Ctrl-C ends the
  // whole run.
  void Step(std::uint64_t bytes) override;
  // Clears the line; a message printed afterwards starts on a clean line.
  void Close();

  // The line as it is drawn: bar, percent, bytes done of total, file.
  std::string Line() const;

 private:
  void Draw();

  ProgressMeter meter_;
  std::FILE* out_;
  bool draw_;
  bool shown_ = false;
  std::string file_;
};

bool StandardErrorIsTerminal();

}  // namespace qm

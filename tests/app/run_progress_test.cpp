// The progress of a run on a thread of its own as the user-interface thread
// takes it: every byte reported arrives once, the file named last is the
// one shown, and the display closes with the cancel.
#include "app/run_progress.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace qm {
namespace {

TEST(RunProgress, TakesWhatTheRunReportedSinceItLastLooked) {
  CancelFlag cancel;
  RunProgress progress(cancel);
  EXPECT_FALSE(progress.Take().total.has_value());

  constexpr int kSteps = 20000;
  std::atomic<bool> done = false;
  std::thread run([&] {
    const std::unique_ptr<ProgressDisplay> display = progress.Open(1000);
    for (int i = 1; i <= kSteps; ++i) {
      if (i % 1000 == 0) display->SetCurrentFile("file " + std::to_string(i / 1000));
      display->Step(3);
    }
    done = true;
  });
  std::uint64_t bytes = 0;
  std::string file;
  for (bool last = false; !last;) {
    last = done;
    RunProgress::Report report = progress.Take();
    bytes += report.bytes;
    if (report.file) file = *report.file;
    if (report.total) {
      EXPECT_EQ(*report.total, 1000u);
    }
  }
  run.join();
  EXPECT_EQ(bytes, 3u * kSteps);
  EXPECT_EQ(file, "file 20");
  const RunProgress::Report after = progress.Take();
  EXPECT_EQ(after.total, 1000u);
  EXPECT_EQ(after.bytes, 0u);
  EXPECT_FALSE(after.file.has_value());

  const std::unique_ptr<ProgressDisplay> display = progress.Open(1000);
  EXPECT_TRUE(display->IsOpen());
  cancel.Set();
  EXPECT_FALSE(display->IsOpen());
}

}  // namespace
}  // namespace qm

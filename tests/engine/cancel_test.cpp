// A file whose run is cancelled while it is sorted: at a step of its
// progress (in the middle of loading, sorting, writing runs or merging them)
// or as its final pass begins, on one thread and on a pool. The file ends
// as a failed one does, without a message: no output (an earlier one stays
// as it was), no temporary file.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <string>

#include "engine/sort_job.h"
#include "platform/cancel_flag.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/wait_cursor.h"
#include "tests/support/temp_dir.h"

namespace qm {
namespace {

using test::ListFolder;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Sets the flag at its `at`-th step (never for 0) and counts the steps.
class CancelAtStep : public Progress {
 public:
  CancelAtStep(CancelFlag& flag, int at) : flag_(flag), at_(at) {}
  void Step(std::uint64_t) override {
    if (++steps == at_) flag_.Set();
  }
  int steps = 0;

 private:
  CancelFlag& flag_;
  int at_;
};

// The final pass of the external sort sends no steps; it starts under the
// wait cursor, whose hook cancels.
CancelFlag* g_cancel_on_wait = nullptr;
void CancelOnWait() {
  if (g_cancel_on_wait != nullptr) g_cancel_on_wait->Set();
}

class CancelTest : public ::testing::Test {
 protected:
  CancelTest() : scope_(reporter_) {
    CreateFolder(dir_ / "tmp");
    CreateFolder(dir_ / "out");
    const char* previous = ::getenv("TMPDIR");
    previous_tmpdir_ = previous ? previous : "";
    ::setenv("TMPDIR", (dir_ / "tmp").c_str(), 1);
    std::string content;
    for (int i = 0; i < 20000; ++i) {
      content += std::to_string(i * 7919 % 20000) + ",w" + std::to_string(i % 37) + "\n";
    }
    WriteFile(input(), content);
  }
  ~CancelTest() override {
    if (previous_tmpdir_.empty()) {
      ::unsetenv("TMPDIR");
    } else {
      ::setenv("TMPDIR", previous_tmpdir_.c_str(), 1);
    }
  }

  // Sorts the input on `threads` threads through a buffer of `buffer`
  // bytes, with `cancel` (may be null) as the job's cancel flag.
  bool Sort(unsigned threads, std::uint32_t buffer, const CancelFlag* cancel,
            Progress* progress = nullptr) {
    SortJob job;
    job.set_threads(threads);
    job.set_delimiter(',');
    job.ParseSortFormat("2;1");
    job.set_cancel_flag(cancel);
    return job.ProcessFile(input(), output(), buffer, "<<2>>,<<1>>", progress);
  }

  std::string input() const { return dir_ / "in.csv"; }
  std::string output() const { return dir_ / "out/out.csv"; }

  TempDir dir_;
  std::string previous_tmpdir_;
  RecordingReporter reporter_;
  ScopedReporter scope_;
};

TEST_F(CancelTest, ACancelledFileLeavesNothingButAnEarlierOutput) {
  // Steps of the in-memory sort: half the bytes before, the rest after.
  // Through runs of 4000 bytes: three steps for each of some 45 chunks; two
  // when the chunks are sorted side by side, as on 4 threads.
  const struct {
    unsigned threads;
    std::uint32_t buffer;
    int cancel_at;  // 0: as the final pass starts
    bool earlier_output;
  } cases[] = {
      {1, 1000000, 1, false}, {4, 1000000, 1, true}, {1, 4000, 5, true}, {1, 4000, 60, false},
      {4, 4000, 60, true},    {4, 4000, 80, false}, {1, 4000, 0, true}, {4, 4000, 0, false},
  };
  ASSERT_TRUE(Sort(1, 1000000, nullptr));
  const std::string complete = ReadFile(output());
  for (const auto& c : cases) {
    const std::string label = std::to_string(c.threads) + " threads, buffer " +
                              std::to_string(c.buffer) + ", at " + std::to_string(c.cancel_at);
    // Untouched, the flag changes nothing.
    const CancelFlag untouched;
    ASSERT_TRUE(Sort(c.threads, c.buffer, &untouched)) << label;
    EXPECT_TRUE(ReadFile(output()) == complete) << label;
    if (c.earlier_output) {
      WriteFile(output(), "earlier\n");
    } else {
      RemoveFile(output());
    }

    CancelFlag cancel;
    CancelAtStep progress(cancel, c.cancel_at);
    g_cancel_on_wait = c.cancel_at == 0 ? &cancel : nullptr;
    const WaitCursorHooks previous = SetWaitCursorHooks({&CancelOnWait, nullptr});
    const bool written = Sort(c.threads, c.buffer, &cancel, &progress);
    SetWaitCursorHooks(previous);
    EXPECT_FALSE(written) << label;
    EXPECT_TRUE(cancel.IsSet()) << label;
    if (c.earlier_output) {
      EXPECT_EQ(ListFolder(dir_ / "out"), "out.csv") << label;
      EXPECT_EQ(ReadFile(output()), "earlier\n") << label;
    } else {
      EXPECT_EQ(ListFolder(dir_ / "out"), "") << label;
    }
    EXPECT_EQ(ListFolder(dir_ / "tmp"), "") << label;
    EXPECT_EQ(reporter_.texts(), std::vector<std::string>{}) << label;
  }
}

}  // namespace
}  // namespace qm

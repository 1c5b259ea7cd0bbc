// The run over matching files outside batch mode, as the wizard makes it:
// what it keeps of each file for the summary instead of saying it, and how
// a cancel ends it, in the progress window or in the overwrite question.
#include "app/run_job.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/messages.h"
#include "platform/paths.h"
#include "tests/support/temp_dir.h"

namespace qm {
namespace {

using Result = FileOutcome::Result;
using test::ListFolder;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// A display that calls `on_file` with every file the run starts on.
class FileWatcher : public ProgressDisplay {
 public:
  explicit FileWatcher(std::function<void(const std::string&)> on_file)
      : on_file_(std::move(on_file)) {}
  void Step(std::uint64_t) override {}
  void SetCurrentFile(const std::string& path) override { on_file_(path); }

 private:
  std::function<void(const std::string&)> on_file_;
};

// Sets up three one-column files, each with its lines in descending order, and settings that sort
// them into `out/`. A test may change files or settings first, since `Run` reads both only when
// called.
class RunJobTest : public ::testing::Test {
 protected:
  RunJobTest() : scope_(messages_) {
    CreateFolder(dir_ / "in");
    WriteFile(dir_ / "in/a.csv", "2\n1\n");
    WriteFile(dir_ / "in/b.csv", "4\n3\n");
    WriteFile(dir_ / "in/c.csv", "6\n5\n");
    settings_.file_specification = dir_ / "in/*.csv";
    settings_.output_path = dir_ / "out/";
    settings_.output_format = "<<1>>";
    settings_.sort_format = "1AS;";
  }

  // Runs the job with `cancel`, calling on_file(path) as each file starts.
  RunSummary Run(
      const CancelFlag* cancel,
      std::function<void(const std::string&)> on_file = [](const std::string&) {}) {
    SortJob job;
    // The job, finder and outputs are made anew for each call, so nothing carries over from one
    // run to the next; only the files under `dir_` and the settings persist.
    ConfigureJob(job, settings_, 1);
    FileFinder finder;
    WrittenOutputs outputs;
    return RunConfiguredJob(
        job, settings_, finder,
        [&](std::uint64_t) { return std::make_unique<FileWatcher>(on_file); }, outputs, cancel);
  }

  // Keeps the order of `summary.files`, which the tests expect to be a.csv, b.csv, c.csv.
  static std::vector<Result> Results(const RunSummary& summary) {
    std::vector<Result> results;
    for (const FileOutcome& file : summary.files) results.push_back(file.result);
    return results;
  }

  TempDir dir_;
  // Must stay declared before `scope_`: members are built in this order and destroyed in reverse,
  // so the reporter exists for as long as the scope refers to it.
  RecordingReporter messages_;
  ScopedReporter scope_;
  JobSettings settings_;
};

TEST_F(RunJobTest, ACancelEndsTheFileInProgressAndLeavesTheRestUnprocessed) {
  CancelFlag cancel;
  const RunSummary summary = Run(&cancel, [&](const std::string& path) {
    // The flag is set as b.csv starts, when a.csv is already written; this gives one file of each
    // result: written, cancelled, not processed.
    if (path == dir_ / "in/b.csv") cancel.Set();
  });
  EXPECT_TRUE(summary.cancelled);
  EXPECT_EQ(summary.written, 1);
  EXPECT_EQ(Results(summary),
            (std::vector<Result>{Result::kWritten, Result::kCancelled, Result::kNotProcessed}));
  EXPECT_EQ(ListFolder(dir_ / "out"), "a.csv");
  EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
  // The file cut short and the one never started both count as cancelled: 1 + 1 = 2.
  EXPECT_EQ(SummaryCounts(summary), "1 file written, 2 not written (2 cancelled)");
  // The rows put the files that were not written first, so a.csv comes last here although it ran
  // first.
  EXPECT_EQ(
      SummaryRows(summary),
      (std::vector<std::string>{(dir_ / "in/b.csv") + "\n    cancelled: nothing was written",
                                (dir_ / "in/c.csv") + "\n    not processed: the run was cancelled",
                                (dir_ / "in/a.csv") + "\n    written to " + (dir_ / "out/a.csv")}));
}

TEST_F(RunJobTest, CancelInTheOverwriteQuestionEndsTheRun) {
  CreateFolder(dir_ / "out");
  // Only b.csv has an earlier output, so a.csv is written without a question and the run stops at
  // the second file.
  WriteFile(dir_ / "out/b.csv", "old\n");
  RecordingReporter cancels(MessageAnswer::kCancel);
  // Takes over from the fixture's `scope_` until the test ends, so the question reaches `cancels`
  // and gets its answer.
  ScopedReporter scope(cancels);
  // Never set: the cancel comes from the answer alone, and `summary.cancelled` must still be true.
  const CancelFlag cancel;
  const RunSummary summary = Run(&cancel);
  EXPECT_TRUE(summary.cancelled);
  EXPECT_EQ(Results(summary),
            (std::vector<Result>{Result::kWritten, Result::kNotProcessed, Result::kNotProcessed}));
  EXPECT_EQ(ReadFile(dir_ / "out/b.csv"), "old\n");
  EXPECT_EQ(cancels.texts().size(), 1u);
}

// Outside batch mode nothing is said during the run: the summary says it.
TEST_F(RunJobTest, WhatTheRunWouldSayOfAFileIsKeptForTheSummary) {
  // The control byte makes the file count as binary. The escape ends before `y`, which is no
  // hexadecimal digit.
  WriteFile(dir_ / "in/b.csv", "x\x01y\n");
  // Three columns against the two of the output format: the file is still written, but with a
  // message.
  WriteFile(dir_ / "in/c.csv", "1,2,3\n");
  settings_.SetDelimiter(",");
  settings_.output_format = "<<1>>,<<2>>";
  const RunSummary summary = Run(nullptr);
  EXPECT_FALSE(summary.cancelled);
  // Has to be an ASSERT, as the lines below index `files[1]` and `files[2]`.
  ASSERT_EQ(Results(summary),
            (std::vector<Result>{Result::kWritten, Result::kRefused, Result::kWritten}));
  EXPECT_EQ(summary.files[1].messages, std::vector<std::string>{"Cannot process binary files: \"" +
                                                                (dir_ / "in/b.csv") + "\""});
  ASSERT_EQ(summary.files[2].messages.size(), 1u);
  EXPECT_NE(summary.files[2].messages[0].find("1 line has more than the 2 columns"),
            std::string::npos)
      << summary.files[2].messages[0];
  EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
  EXPECT_EQ(SummaryCounts(summary), "2 files written, 1 not written");
}

}  // namespace
}  // namespace qm

// What a run did with every file it went through, and the summary the
// wizard shows of it at the end: the counts first, then a row for each
// file, the files not written first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

struct FileOutcome {
  // In the order the summary lists them.
  enum class Result {
    kRefused,       // not written: a failure, said in `messages`
    kKept,          // not written: the user kept the existing output
    kCancelled,     // the run was cancelled while the file was processed
    kNotProcessed,  // the run was cancelled before the file
    kWritten,       // `messages` hold the notes of what the output cannot show
  };

  std::string input;
  std::string output;
  Result result = Result::kNotProcessed;
  // What the run would have said in a box; outside batch mode only, where
  // it says it at once.
  std::vector<std::string> messages;
};

struct RunSummary {
  std::int32_t matched = 0;  // files the file specification selected
  std::int32_t written = 0;  // output files written
  bool cancelled = false;    // by the user, in the progress window or a question
  // Every file selected, in the order of the run.
  std::vector<FileOutcome> files;
};

// "3 files written, 1 not written", with how many of those not written
// the cancel left out, when it left out any.
std::string SummaryCounts(const RunSummary& summary);

// One row a file: its input path, then indented lines of what happened to
// it. Refused files first, then those kept, cancelled and not processed,
// the written ones last; in the order of the run within each kind.
std::vector<std::string> SummaryRows(const RunSummary& summary);

// The counts and the rows as one text, as the summary's button copies it.
std::string SummaryText(const RunSummary& summary);

}  // namespace qm

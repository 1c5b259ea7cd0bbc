// Sorting a file larger than the buffer.
//
// The file is read chunk by chunk into the buffer; each chunk is cut back to
// its last line end, sorted in memory and written as a run. Runs are merged
// kFanIn at a time as soon as kFanIn runs of the same size exist (a counter
// in base kFanIn), so every line is rewritten about log(chunks) / log(kFanIn)
// times and at most kFanIn - 1 runs of each size wait on disk. The last
// merge writes straight through the output definition.
//
// With a thread pool, a chunk is sorted and its run built on the pool, and
// a merge of runs goes to a worker while the following chunks are read and
// sorted; one merge at a time, so that its buffers are all it adds to the
// memory of one chunk. The chunks are the same for any number of threads,
// and so is the output.
#include "engine/external_sort.h"

#include <memory>

#include "engine/kept_lines.h"
#include "engine/output_text.h"
#include "engine/refusals.h"
#include "engine/run_merge.h"
#include "platform/message_pump.h"
#include "platform/messages.h"
#include "platform/quoted_name.h"
#include "platform/temp_files.h"
#include "platform/temporary_names.h"
#include "platform/wait_cursor.h"

namespace qm {
namespace {

constexpr std::size_t kFanIn = 16;

// Puts the byte after data[0, length) into data[length], leaving the input
// where it was. False, with a zero there, at the end of the file.
bool PeekNextByte(File& input, char* data, std::uint32_t length) {
  data[length] = '\0';
  if (input.Read(data + length, 1) == 0) return false;
  input.Seek(-1, SeekOrigin::kCurrent);
  return true;
}

// Cuts a full chunk back to just after its last line end (its first byte is
// not looked at) and moves the input back so that the bytes cut off start
// the next chunk. Returns the new length: 0 when there is no line end. A
// chunk that reaches the end of the file is taken whole, even when its last
// line has no line end. Leaves the byte after the chunk in data[length].
std::uint32_t CutChunk(File& input, char* data, std::uint32_t length) {
  if (length == 0) return 0;
  if (!PeekNextByte(input, data, length)) return length;
  std::uint32_t cut = 0;
  for (std::uint32_t i = length; i-- > 1;) {
    if (data[i] == '\r' || data[i] == '\n') {
      cut = i + 1;
      break;
    }
  }
  if (cut > 0 && cut < length) {
    input.Seek(-static_cast<std::int64_t>(length - cut), SeekOrigin::kCurrent);
  }
  return cut;
}

}  // namespace

class ExternalSort {
 public:
  ExternalSort(const SortContext& context, File& input, std::string_view skipped)
      : context_(context), input_(input), skipped_(skipped), folder_(TemporaryFolder()) {}

  bool Run(const OutputTarget& target, char* data, std::uint32_t chunk_size);

 private:
  // A merge that runs on a worker while the chunks go on; its inputs are
  // removed on the job's thread once it has finished, as temporary files
  // are only made and removed there.
  struct Merging {
    explicit Merging(ThreadPool& pool) : done(pool) {}
    std::vector<std::unique_ptr<TemporaryFile>> inputs;
    TaskGroup done;  // last, so that the task ends before its inputs go
  };
  struct SortedRun {
    std::unique_ptr<TemporaryFile> file;
    int level;  // how many merges made it
    // While set, the merge still writing `file`.
    std::unique_ptr<Merging> merging = nullptr;
  };

  bool SortChunk(char* data, std::uint32_t length);
  // Reports a line that no chunk can hold; false.
  bool RefuseLongLine(std::uint32_t chunk_size);
  // Waits for the merge still writing a run, if any.
  void CompleteRuns();
  template <typename WriteLine>
  void MergeRunFiles(const std::vector<std::string>& paths, WriteLine write) const;
  std::vector<std::string> LastRunPaths(std::size_t count) const;
  void CombineLastRuns(std::size_t count);
  void WriteFinalOutput(const OutputTarget& target);

  const SortContext& context_;
  File& input_;
  // The lines to skip, which the buffer holds before the chunks.
  std::string_view skipped_;
  std::string folder_;
  // The terminator of the whole file, detected in its first chunk.
  std::string line_end_;
  // In input order; the levels never grow towards the end.
  std::vector<SortedRun> runs_;
};

bool ExternalSort::Run(const OutputTarget& target, char* data, std::uint32_t chunk_size) {
  std::uint32_t k = CutChunk(input_, data, chunk_size);
  // With the byte after the chunk in place, a carriage return that ends the
  // chunk is seen with the line feed that may follow it.
  line_end_ = DetectLineEnd(data, chunk_size);
  if (k == 0) return RefuseLongLine(chunk_size);
  context_.Step(k / 2);
  if (!OnlyBlankLines(data, k) && !SortChunk(data, k)) return false;
  context_.Step(k - k / 2);

  for (;;) {
    context_.CheckCancel();
    const auto read = static_cast<std::uint32_t>(input_.Read(data, chunk_size));
    if (read == 0) break;
    data[read] = '\0';
    // A short read is the end of the file and is taken whole.
    k = read == chunk_size ? CutChunk(input_, data, read) : read;
    if (k == 0) return RefuseLongLine(chunk_size);
    context_.Step(k / 3);
    if (!OnlyBlankLines(data, k) && !SortChunk(data, k)) return false;
    context_.Step(k / 3);
    while (runs_.size() >= kFanIn && runs_[runs_.size() - kFanIn].level == runs_.back().level) {
      CombineLastRuns(kFanIn);
    }
    context_.Step(k - 2 * (k / 3));
  }

  if (runs_.empty()) {
    // Nothing but blank lines after all: refused as in memory.
    ReportNoLinesLeft(context_.source, context_.lines_to_skip);
    return false;
  }
  while (runs_.size() > kFanIn) CombineLastRuns(kFanIn);
  WaitCursor wait;
  WriteFinalOutput(target);
  return true;
}

bool ExternalSort::RefuseLongLine(std::uint32_t chunk_size) {
  ReportLongLine(context_.source, context_.lines_to_skip,
                 static_cast<std::uint32_t>(skipped_.size()) + chunk_size, chunk_size);
  return false;
}

// Sorts data[0, length) into a new run. False (reported) when it is refused.
bool ExternalSort::SortChunk(char* data, std::uint32_t length) {
  data[length] = '\0';
  LineTable table;
  if (!table.LoadLines(data, length, context_.delimiter, context_.source, context_.pool)) {
    return false;
  }
  context_.CheckCancel();
  context_.notes.Add(table);
  const SortOrder order =
      SortLines(table, context_.keys, context_.pool, context_.cancel);
  auto run = std::make_unique<TemporaryFile>(folder_, kSortRunPrefix);
  // A chunk may begin with the line feed of a carriage return that ended the
  // previous chunk: the table's own terminator must not decide the file's.
  WriteRawLines(run->file(), table, order, context_.delimiter, line_end_, 0, context_.pool,
                context_.cancel);
  run->file().Close();
  runs_.push_back({std::move(run), 0});
  return true;
}

void ExternalSort::CompleteRuns() {
  for (SortedRun& run : runs_) {
    if (!run.merging) continue;
    run.merging->done.Wait();
    run.merging.reset();
  }
}

std::vector<std::string> ExternalSort::LastRunPaths(std::size_t count) const {
  std::vector<std::string> paths;
  for (std::size_t i = runs_.size() - count; i < runs_.size(); ++i) {
    paths.push_back(runs_[i].file->path());
  }
  return paths;
}

// Merges the runs in `paths`, which are complete, checking the cancel
// every kLinesPerCancelCheck lines. Only the job's own thread dispatches
// window messages (and the pump only on the main thread): a merge on a
// worker leaves them waiting.
template <typename WriteLine>
void ExternalSort::MergeRunFiles(const std::vector<std::string>& paths, WriteLine write) const {
  constexpr unsigned kLinesPerCancelCheck = 4096;
  const char terminator = line_end_ == "\r" ? '\r' : '\n';
  const bool pump = context_.pool == nullptr;
  const SortKeyList& keys = context_.keys;
  unsigned lines = 0;
  MergeRuns(
      paths, terminator, context_.quote, context_.delimiter,
      SortingEnabled(keys) ? &keys.front() : nullptr,
      [&keys, pump](const LineRecord& a, const LineRecord& b) {
        if (pump) PumpPendingMessages();
        return CompareLines(keys, a, b);
      },
      [&](const LineRecord& line) {
        if (++lines % kLinesPerCancelCheck == 0) context_.CheckCancel();
        write(line);
      });
}

// Replaces the last `count` runs with one run that merges them. With a pool
// the merge runs on a worker while the next chunks are sorted, and the run
// is complete once CompleteRuns has waited for it.
void ExternalSort::CombineLastRuns(std::size_t count) {
  // One merge at a time beside the chunks: its buffers are all the memory
  // it takes beyond the chunk's.
  CompleteRuns();
  auto merged = std::make_unique<TemporaryFile>(folder_, kSortRunPrefix);
  auto merge = [this, paths = LastRunPaths(count), &file = merged->file()] {
    LineWriter writer(file, 0, context_.cancel);
    MergeRunFiles(paths, [&](const LineRecord& line) {
      writer.Write(
          [&](std::string& out) { AppendRawLine(out, line, context_.delimiter, line_end_); });
    });
    writer.Finish();
    file.Close();
  };
  const int level = runs_.back().level + 1;
  std::unique_ptr<Merging> merging;
  if (context_.pool != nullptr) {
    merging = std::make_unique<Merging>(*context_.pool);
    for (std::size_t i = runs_.size() - count; i < runs_.size(); ++i) {
      merging->inputs.push_back(std::move(runs_[i].file));
    }
    merging->done.Run(merge);
  } else {
    merge();
  }
  runs_.resize(runs_.size() - count);
  runs_.push_back({std::move(merged), level, std::move(merging)});
}

// Merges all runs through the output definition into the output file,
// after the lines skipped when the job keeps them, deleting duplicates over
// the whole file and never across two files.
void ExternalSort::WriteFinalOutput(const OutputTarget& target) {
  CompleteRuns();
  WriteToTarget(target, [&](File& file) {
    if (context_.keep_skipped_lines) WriteKeptLines(file, context_, skipped_, line_end_);
    LineWriter writer(file, context_.delete_duplicates, context_.cancel);
    MergeRunFiles(LastRunPaths(runs_.size()), [&](const LineRecord& line) {
      writer.Write([&](std::string& out) { context_.output.Append(out, line, line_end_); });
    });
    writer.Finish();
  });
}

bool SortExternal(const SortContext& context, const OutputTarget& target, File& input,
                  std::string_view skipped, char* data, std::uint32_t chunk_size) {
  try {
    return ExternalSort(context, input, skipped).Run(target, data, chunk_size);
  } catch (const FileError& error) {
    if (error.path() == target.path || error.path() == context.source) {
      ReportFileError(error);
    } else {
      // A temporary run: the user knows the file it was for, not its name.
      ShowMessage(QuotedName(context.source) + " could not be sorted through temporary files. " +
                      error.what(),
                  MessageButtons::kOk, MessageIcon::kExclamation);
    }
    return false;
  }
}

}  // namespace qm

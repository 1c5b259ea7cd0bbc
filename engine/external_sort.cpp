// Sorting a file larger than the buffer.
//
// The file is read chunk by chunk into the buffer; each chunk is cut back to
// its last line end (with quoted line breaks: its last record end), sorted
// in memory and written as a run. Runs are merged kFanIn at a time once
// kFanIn runs of the same size exist and a chunk follows them (a counter in
// base kFanIn), so every line is rewritten about log(chunks) / log(kFanIn)
// times and at most kFanIn runs of each size wait on disk. The last merge
// writes straight through the output definition.
//
// A merge is cut into stretches of a 32nd of the buffer, within
// [kLeastStretchBytes, kStretchBytes], or larger when the runs are many and
// small (StretchBytes; engine/merge_plan.h), which a pool's threads merge
// side by side, each into a piece of the merge's output, written in
// order. So a merge holds about one stretch, read and built, for each
// thread, and the chunk it follows or precedes is not in memory meanwhile.
// The chunks and the stretches are the same for any number of threads, and
// so is the output.
//
// With a small buffer a chunk is too little work to share among threads:
// chunks are then sorted side by side instead, each on one thread in a
// buffer of its own, while the job's thread reads the next ones and takes
// their runs in order (ChunksSideBySide).
#include "engine/external_sort.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/kept_lines.h"
#include "engine/line_scan.h"
#include "engine/merge_plan.h"
#include "engine/output_text.h"
#include "engine/quoted_records.h"
#include "engine/refusals.h"
#include "engine/run_merge.h"
#include "engine/sorted_run.h"
#include "engine/stretch_merge.h"
#include "platform/free_memory.h"
#include "platform/messages.h"
#include "platform/quoted_name.h"
#include "platform/temp_files.h"
#include "platform/wait_cursor.h"

namespace qm {
namespace {

constexpr std::size_t kFanIn = 64;
constexpr std::uint64_t kStretchBytes = 1 << 19;
// Every stretch costs a look at each run, to plan it and to merge it: with a
// small buffer and many runs, tiny stretches would spend more time there than
// on their lines.
constexpr std::uint64_t kLeastStretchBytes = 1 << 16;
// For the same reason a stretch takes about kLeastRunShare of each run at
// least, so that merging it reads the share in one read; but no more, for
// each thread holds a stretch, read and built, and with many runs these
// shares are most of what a merge takes. A merge keeps kLeastStretches
// stretches or more for the threads to share.
constexpr std::uint64_t kLeastRunShare = 4 * 1024;
constexpr std::uint64_t kLeastStretches = 16;
// Samples of a run per stretch, so that where a splitter falls in a run is
// found within a few hundredths of a stretch, and planning a stretch reads
// only a few lines of each run.
constexpr std::uint64_t kSamplesPerStretch = 32;
// Pieces of a chunk's run per stretch: a run is written in small pieces,
// beside the chunk in memory. But each piece is a task of the pool, and a
// small chunk in pieces of a few kilobytes would spend its time handing them
// out: a piece holds kLeastPieceBytes at least.
constexpr std::uint64_t kPiecesPerStretch = 16;
constexpr std::uint64_t kLeastPieceBytes = 1 << 16;

// What the chunks sorted side by side may take beside the job's buffer,
// their tables with them, and how many of them make it worth it (or all of
// a pool's threads, when it has fewer): fewer larger chunks go faster each
// on all threads.
constexpr std::uint64_t kSideBySideBytes = 16 << 20;
constexpr std::size_t kLeastSideBySide = 4;

// How many chunks of `length` bytes, the first of which is data[0, length),
// to sort side by side on `pool`: 1 for one at a time on all its threads.
// A chunk costs its bytes, an eighth of them for its table, and a sort
// entry for each line.
std::size_t ChunksSideBySide(const ThreadPool* pool, const char* data, std::uint32_t length) {
  if (pool == nullptr || pool->threads() < 2) return 1;
  const auto ends = static_cast<std::uint64_t>(std::count(data, data + length, '\n') +
                                               std::count(data, data + length, '\r'));
  const std::uint64_t chunk = std::uint64_t{length} + 1 + length / 8 + ends * 16;
  const std::size_t fit = std::max<std::uint64_t>(1, kSideBySideBytes / chunk);
  const std::size_t slots = std::min<std::size_t>(pool->threads(), fit);
  return slots >= std::min<std::size_t>(kLeastSideBySide, pool->threads()) ? slots : 1;
}

// Puts the byte after data[0, length) into data[length], leaving the input
// where it was. False, with a zero there, at the end of the file.
bool PeekNextByte(File& input, char* data, std::uint32_t length) {
  data[length] = '\0';
  if (input.Read(data + length, 1) == 0) return false;
  input.Seek(-1, SeekOrigin::kCurrent);
  return true;
}

// Cuts a full chunk back to just after its last line end, or with
// `quoted_breaks` its last record end (its first byte is not looked at), and
// moves the input back so that the bytes cut off start the next chunk.
// Returns the new length: 0 when there is no such end. A chunk that reaches
// the end of the file is taken whole, even when its last line has no line
// end. Leaves the byte after the chunk in data[length].
std::uint32_t CutChunk(File& input, char* data, std::uint32_t length, bool quoted_breaks) {
  if (length == 0) return 0;
  if (!PeekNextByte(input, data, length)) return length;
  std::uint32_t cut = 0;
  if (quoted_breaks) {
    cut = LastRecordEnd(data, length);
  } else {
    for (std::uint32_t i = length; i-- > 1;) {
      if (data[i] == '\r' || data[i] == '\n') {
        cut = i + 1;
        break;
      }
    }
  }
  if (cut > 0 && cut < length) {
    input.Seek(-static_cast<std::int64_t>(length - cut), SeekOrigin::kCurrent);
  }
  return cut;
}

// The bytes of a stretch of the merge of `runs`: `least`, or more where
// that would leave each run less than kLeastRunShare. They depend on the
// runs alone, never on the threads, as the output must.
std::uint64_t StretchBytes(std::span<const MergeInput> runs, std::uint64_t least) {
  std::uint64_t total = 0;
  for (const MergeInput& run : runs) total += run.size;
  return std::max(least, std::min(runs.size() * kLeastRunShare, total / kLeastStretches));
}

// A stretch of the output lines, built on lane `lane` of the output items.
struct OutputPiece {
  void Clear() { text.Clear(); }
  OutputText text;
  std::size_t lane;
};

}  // namespace

class ExternalSort {
 public:
  ExternalSort(const SortContext& context, File& input, std::string_view skipped)
      : context_(context), input_(input), skipped_(skipped), folder_(TemporaryFolder()) {}

  bool Run(const OutputTarget& target, char* data, std::uint32_t chunk_size);

 private:
  struct ChunkSlot;
  enum class ChunkRead { kChunk, kEnd, kRefused };

  // Reads the next chunk into data[0, chunk_size] and cuts it into `length`
  // (TakeChunk); refusals are reported.
  ChunkRead ReadChunk(char* data, std::uint32_t chunk_size, std::uint32_t& length);
  // Sorts the chunks into runs one at a time, each on all threads, from the
  // first one, data[0, first).
  bool SortChunksInTurn(char* data, std::uint32_t chunk_size, std::uint32_t first);
  // The same with `count` of them side by side, each on one thread.
  bool SortChunksSideBySide(char* data, std::uint32_t chunk_size, std::uint32_t first,
                            std::size_t count);
  // Sorts the chunk of `slot` into its run, on the thread it runs on.
  void SortChunkAlone(ChunkSlot& slot) const;
  // Loads data[0, length) into `table` (data[length] is spare), sorts it on
  // `pool` and writes it to the run of `writer`, with the samples the
  // merges plan by. False (reported) when the load refuses it.
  bool SortChunkInto(RunWriter& writer, LineTable& table, char* data, std::uint32_t length,
                     ThreadPool* pool) const;
  // Whether the last kFanIn runs are of one size, to be merged before
  // another chunk's run is added.
  bool RunsFull() const;
  // Merges the last kFanIn runs while they are of one size.
  void CombineFullRuns();
  // Whether the chunk of `length` bytes at `data` can be sorted: false when
  // a record leaves a quote open at its end, which only the file's last one
  // can (reported). Counts the chunk's bytes as read.
  bool TakeChunk(const char* data, std::uint32_t length);
  bool SortChunk(char* data, std::uint32_t length);
  // Reports a line, or a record, that no chunk can hold; false.
  bool RefuseLongLine(const char* data, std::uint32_t chunk_size);
  // Merges runs_[first...] stretch by stretch on `pool` (MergeStretches).
  template <typename MakePiece, typename AddLine, typename Write>
  void MergeRunFiles(std::size_t first, ThreadPool* pool, MakePiece make_piece, AddLine add,
                     Write write) const;
  void CombineLastRuns(std::size_t count);
  void WriteFinalOutput(const OutputTarget& target);

  const SortContext& context_;
  File& input_;
  // The lines to skip, which the buffer holds before the chunks.
  std::string_view skipped_;
  std::string folder_;
  // The terminator of the whole file, detected in its first chunk.
  std::string line_end_;
  // The least stretch of a merge, by which the runs' samples are spaced.
  std::uint64_t stretch_bytes_ = kStretchBytes;
  // Where in the file the chunk in the buffer starts.
  std::uint64_t chunk_start_ = 0;
  // In input order; the levels never grow towards the end.
  std::vector<SortedRun> runs_;
};

bool ExternalSort::Run(const OutputTarget& target, char* data, std::uint32_t chunk_size) {
  stretch_bytes_ = std::clamp<std::uint64_t>(chunk_size / 32, kLeastStretchBytes, kStretchBytes);
  chunk_start_ = skipped_.size();
  std::uint32_t k = CutChunk(input_, data, chunk_size, context_.quoted_line_breaks != 0);
  // With the byte after the chunk in place, a carriage return that ends the
  // chunk is seen with the line feed that may follow it.
  line_end_ = DetectLineEnd(data, chunk_size, context_.quoted_line_breaks != 0);
  if (k == 0) return RefuseLongLine(data, chunk_size);
  if (!TakeChunk(data, k)) return false;
  const std::size_t side_by_side = ChunksSideBySide(context_.pool, data, k);
  if (!(side_by_side > 1 ? SortChunksSideBySide(data, chunk_size, k, side_by_side)
                         : SortChunksInTurn(data, chunk_size, k))) {
    return false;
  }

  if (runs_.empty()) {
    // Nothing but blank lines after all: refused as in memory.
    ReportNoLinesLeft(context_.source, context_.lines_to_skip);
    return false;
  }
  // The last merge takes kFanIn runs at most: the last ones, the smallest,
  // are combined as few as will do, rather than kFanIn of the largest.
  while (runs_.size() > kFanIn) CombineLastRuns(std::min(kFanIn, runs_.size() - kFanIn + 1));
  // The last merge reads the runs alone: the chunk's pages go back to the
  // system for its readers and pieces to take.
  ReleasePages(data, chunk_size + 1);
  WaitCursor wait;
  WriteFinalOutput(target);
  return true;
}

ExternalSort::ChunkRead ExternalSort::ReadChunk(char* data, std::uint32_t chunk_size,
                                                std::uint32_t& length) {
  const auto read = static_cast<std::uint32_t>(input_.Read(data, chunk_size));
  if (read == 0) return ChunkRead::kEnd;
  data[read] = '\0';
  // A short read is the end of the file and is taken whole.
  length = read == chunk_size ? CutChunk(input_, data, read, context_.quoted_line_breaks != 0)
                              : read;
  if (length == 0) {
    RefuseLongLine(data, chunk_size);
    return ChunkRead::kRefused;
  }
  return TakeChunk(data, length) ? ChunkRead::kChunk : ChunkRead::kRefused;
}

bool ExternalSort::RunsFull() const {
  return runs_.size() >= kFanIn && runs_[runs_.size() - kFanIn].level == runs_.back().level;
}

void ExternalSort::CombineFullRuns() {
  while (RunsFull()) CombineLastRuns(kFanIn);
}

bool ExternalSort::SortChunksInTurn(char* data, std::uint32_t chunk_size, std::uint32_t first) {
  context_.Step(first / 2);
  if (!OnlyBlankLines(data, first) && !SortChunk(data, first)) return false;
  context_.Step(first - first / 2);
  for (;;) {
    context_.CheckCancel();
    std::uint32_t k = 0;
    const ChunkRead next = ReadChunk(data, chunk_size, k);
    if (next == ChunkRead::kEnd) return true;
    if (next == ChunkRead::kRefused) return false;
    context_.Step(k / 3);
    // Runs are combined only once another one follows: the last merge takes
    // up to kFanIn of them.
    CombineFullRuns();
    context_.Step(k / 3);
    if (!OnlyBlankLines(data, k) && !SortChunk(data, k)) return false;
    context_.Step(k - 2 * (k / 3));
  }
}

// A chunk sorted on a thread of its own: its buffer, and what sorting it
// gave until the job's thread takes it.
struct ExternalSort::ChunkSlot {
  ChunkSlot(char* data, ThreadPool& pool) : buffer(data), sorted(pool) {}

  std::unique_ptr<char[]> own;  // the buffer, but in the first slot
  char* buffer;
  std::uint32_t length = 0;
  bool taken = false;  // holds a chunk whose run is not taken yet
  // Made and dropped on the job's thread; none for a chunk of blank lines.
  std::optional<RunWriter> run;
  OpenQuoteCount open_quotes;
  ColumnCounts column_counts;
  TaskGroup sorted;  // last, so that it waits for its task before the rest goes
};

void ExternalSort::SortChunkAlone(ChunkSlot& slot) const {
  LineTable table;
  // Binary data and chunks of blank lines never come here, so the load
  // reports nothing from this thread.
  SortChunkInto(*slot.run, table, slot.buffer, slot.length, nullptr);
  slot.open_quotes = table.open_quotes();
  slot.column_counts = table.column_counts();
}

// The chunks are read in turn on the job's thread, each into the buffer of
// the slot whose chunk was read `count` chunks before, once that one's run
// has been taken: runs are taken, and combined, in the order of the file,
// at the same places as one at a time.
bool ExternalSort::SortChunksSideBySide(char* data, std::uint32_t chunk_size, std::uint32_t first,
                                        std::size_t count) {
  std::vector<std::unique_ptr<ChunkSlot>> slots;
  for (std::size_t i = 0; i < count; ++i) {
    auto& slot = slots.emplace_back(std::make_unique<ChunkSlot>(data, *context_.pool));
    if (i > 0) {
      slot->own = std::make_unique_for_overwrite<char[]>(std::size_t{chunk_size} + 1);
      slot->buffer = slot->own.get();
    }
  }
  std::size_t read = 0;
  std::size_t taken = 0;
  const auto start = [&](ChunkSlot& slot, std::uint32_t length) {
    // Refused here, on the job's thread, as the load would refuse it.
    if (HasBinaryByte(slot.buffer, length)) {
      ReportNoLines(NoLines::kBinary, context_.source);
      return false;
    }
    slot.length = length;
    slot.taken = true;
    ++read;
    // Half of a chunk's bytes count once it is read, the rest once its run
    // is taken.
    context_.Step(length / 2);
    if (OnlyBlankLines(slot.buffer, length)) return true;
    slot.run.emplace(folder_, context_.cancel);
    slot.sorted.Run([this, &slot] { SortChunkAlone(slot); });
    return true;
  };
  const auto take = [&](ChunkSlot& slot) {
    slot.sorted.Wait();
    slot.taken = false;
    ++taken;
    if (slot.run) {
      context_.notes.Add(slot.open_quotes, slot.column_counts);
      runs_.push_back(slot.run->Finish(0));
      slot.run.reset();
    }
    context_.Step(slot.length - slot.length / 2);
    if (taken == read || !RunsFull()) return;
    // A merge takes memory on every thread: the chunks on the way finish
    // first, and their buffers' pages go back until they are read into
    // again, so that the peak is the merge's or the chunks', not both.
    for (auto& other : slots) {
      other->sorted.Wait();
      ReleasePages(other->buffer, std::size_t{chunk_size} + 1);
    }
    CombineFullRuns();
  };
  if (!start(*slots[0], first)) return false;
  for (std::size_t i = 1;; ++i) {
    ChunkSlot& slot = *slots[i % count];
    if (slot.taken) take(slot);
    context_.CheckCancel();
    std::uint32_t k = 0;
    const ChunkRead next = ReadChunk(slot.buffer, chunk_size, k);
    if (next == ChunkRead::kEnd) break;
    if (next == ChunkRead::kRefused || !start(slot, k)) return false;
  }
  while (taken < read) take(*slots[taken % count]);
  return true;
}

bool ExternalSort::RefuseLongLine(const char* data, std::uint32_t chunk_size) {
  const auto buffer_size = static_cast<std::uint32_t>(skipped_.size()) + chunk_size;
  // A record is longer than the chunk when the quote it opens carries it
  // over every line end there.
  const std::optional<std::uint32_t> quote =
      context_.quoted_line_breaks ? RunOnQuote(data, 0, chunk_size) : std::nullopt;
  if (quote) {
    ReportLongRecord(context_.source, LineNumberInFile(input_, chunk_start_ + *quote),
                     context_.lines_to_skip, buffer_size, chunk_size);
  } else {
    ReportLongLine(context_.source, context_.lines_to_skip, buffer_size, chunk_size);
  }
  return false;
}

bool ExternalSort::TakeChunk(const char* data, std::uint32_t length) {
  if (context_.quoted_line_breaks) {
    if (const auto open = QuoteOpenAtEnd(data, length)) {
      ReportOpenQuote(context_.source, LineNumberInFile(input_, chunk_start_ + *open));
      return false;
    }
  }
  chunk_start_ += length;
  return true;
}

// Sorts data[0, length) into a new run. False (reported) when it is refused.
bool ExternalSort::SortChunk(char* data, std::uint32_t length) {
  // A table a little larger than the last one may not fit where that one
  // was, and the allocator keeps both: what is free goes back first.
  ReturnFreeMemory();
  RunWriter writer(folder_, context_.cancel);
  LineTable table;
  if (!SortChunkInto(writer, table, data, length, context_.pool)) return false;
  context_.notes.Add(table);
  runs_.push_back(writer.Finish(0));
  return true;
}

bool ExternalSort::SortChunkInto(RunWriter& writer, LineTable& table, char* data,
                                 std::uint32_t length, ThreadPool* pool) const {
  data[length] = '\0';
  if (!table.LoadLines(data, length, context_.delimiter, context_.source, pool,
                       context_.quoted_line_breaks != 0)) {
    return false;
  }
  context_.CheckCancel();
  const SortedLines sorted = SortLines(table, context_.keys, pool, context_.cancel);
  // A chunk may begin with the line feed of a carriage return that ended the
  // previous chunk: the table's own terminator must not decide the file's.
  WriteSortedChunk(writer, table, sorted.order(), context_.delimiter, line_end_,
                   std::max(kLeastPieceBytes, stretch_bytes_ / kPiecesPerStretch),
                   std::max<std::uint64_t>(1, stretch_bytes_ / kSamplesPerStretch), pool);
  return true;
}

// Without a pool the merge runs on the job's thread, which dispatches window
// messages (the pump does so on the main thread only); on a pool nothing
// does.
template <typename MakePiece, typename AddLine, typename Write>
void ExternalSort::MergeRunFiles(std::size_t first, ThreadPool* pool, MakePiece make_piece,
                                 AddLine add, Write write) const {
  // What the chunks' tables left free in the threads' arenas goes back
  // first: the peak is then the chunk's or the merge's, not the sum.
  ReturnFreeMemory();
  std::vector<MergeInput> inputs;
  for (std::size_t i = first; i < runs_.size(); ++i) {
    const SortedRun& run = runs_[i];
    inputs.push_back({File::OpenForReading(run.file->path()), run.size, run.samples});
  }
  const RunOrder order(context_.keys, pool == nullptr);
  const RunLayout layout{line_end_ == "\r" ? '\r' : '\n', context_.quote, context_.delimiter,
                         context_.quoted_line_breaks != 0, order.first_key()};
  const MergePlan plan =
      PlanMerge(inputs, layout, order, StretchBytes(inputs, stretch_bytes_), pool);
  MergeStretches(inputs, plan, layout, order, pool, context_.cancel, make_piece, add, write);
}

// Replaces the last `count` runs with one run that merges them.
void ExternalSort::CombineLastRuns(std::size_t count) {
  const std::size_t first = runs_.size() - count;
  const std::uint64_t spacing = std::max<std::uint64_t>(1, stretch_bytes_ / kSamplesPerStretch);
  RunWriter writer(folder_, context_.cancel);
  MergeRunFiles(
      first, context_.pool, [spacing](std::size_t) { return RunPiece(spacing); },
      [this](RunPiece& piece, const LineRecord& line) {
        piece.Add(
            [&](std::string& out) { AppendRawLine(out, line, context_.delimiter, line_end_); });
      },
      [&writer](const RunPiece& piece) { writer.Write(piece); });
  const int level = runs_.back().level + 1;
  runs_.resize(first);
  runs_.push_back(writer.Finish(level));
}

// Merges all runs through the output definition into the output file,
// after the lines skipped when the job keeps them, deleting duplicates over
// the whole file and never across two files. Output items with counters
// build their lines in order, on the job's thread.
void ExternalSort::WriteFinalOutput(const OutputTarget& target) {
  ThreadPool* pool = context_.pool;
  if (pool != nullptr && !context_.output.HasLanes(pool->threads())) pool = nullptr;
  WriteToTarget(target, [&](File& file) {
    if (context_.keep_skipped_lines) WriteKeptLines(file, context_, skipped_, line_end_);
    OutputSink sink(file, context_.delete_duplicates, context_.cancel);
    MergeRunFiles(
        0, pool,
        [this](std::size_t slot) { return OutputPiece{OutputText(context_.delete_duplicates), slot}; },
        [this](OutputPiece& piece, const LineRecord& line) {
          piece.text.Add([&](std::string& out) {
            context_.output.Append(out, line, line_end_, piece.lane);
          });
        },
        [&sink](const OutputPiece& piece) { sink.Write(piece.text); });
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

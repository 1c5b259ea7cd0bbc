#include "engine/output_text.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "engine/piece_pipeline.h"

namespace qm {
namespace {

// The bytes of lines a block holds: enough that handing a block to a
// thread and writing it cost little next to building it, and few enough
// that the blocks on the way (two for each thread) stay small next to the
// input.
constexpr std::size_t kBlockBytes = 256 << 10;

// How many lines of `table` make a block, taking the input's line length
// as the output's. Of an order of `lines`, the blocks on the way (two for
// each of the `threads`) hold at most a sixty-fourth, so that a short order
// is still spread over the threads and adds little to the memory it takes.
std::size_t LinesPerBlock(const LineTable& table, std::size_t lines, unsigned threads) {
  const std::size_t share = lines / (128 * std::size_t{threads});
  return std::max<std::size_t>(16, std::min<std::size_t>(kBlockBytes / table.line_bytes(), share));
}

// Lends each block task a lane of the items that no other running task
// holds: no more tasks run at once than the pool has threads, and so lanes.
class LaneLender {
 public:
  explicit LaneLender(std::size_t lanes) {
    for (std::size_t lane = lanes; lane-- > 0;) free_.push_back(lane);
  }

  class Loan {
   public:
    explicit Loan(LaneLender& lender) : lender_(lender), lane_(lender.Take()) {}
    Loan(const Loan&) = delete;
    Loan& operator=(const Loan&) = delete;
    ~Loan() { lender_.Give(lane_); }
    std::size_t lane() const { return lane_; }

   private:
    LaneLender& lender_;
    std::size_t lane_;
  };

 private:
  std::size_t Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::size_t lane = free_.back();
    free_.pop_back();
    return lane;
  }
  void Give(std::size_t lane) {
    std::lock_guard<std::mutex> lock(mutex_);
    free_.push_back(lane);
  }

  std::mutex mutex_;
  std::vector<std::size_t> free_;
};

// Writes the lines of `table` in `order` as append(out, id) makes them from
// the table alone, on the pool's threads when there is one.
template <typename Append>
void WriteTableLines(File& file, const LineTable& table, const LineOrder& order,
                     std::int32_t delete_duplicates, ThreadPool* pool, const CancelFlag* cancel,
                     Append append) {
  auto build = [&append](LineTable::LineId id) {
    return [&append, id](std::string& out) { append(out, id); };
  };
  if (pool == nullptr || pool->threads() < 2) {
    LineWriter writer(file, delete_duplicates, cancel);
    ForEachInOrder(table, order, [&](LineTable::LineId id) { writer.Write(build(id)); });
    writer.Finish();
    return;
  }
  WriteBlocksInOrder(
      file, table, order, delete_duplicates, *pool,
      [&](OutputText& text, const LineOrder& range) {
        ForEachInOrder(table, range, [&](LineTable::LineId id) { text.Add(build(id)); });
      },
      cancel);
}

}  // namespace

void OutputText::Settle(std::size_t start) {
  if (start == 0) {
    first_end_ = text_.size();
    last_start_ = 0;
    return;
  }
  const std::string_view built = text().substr(start);
  if (delete_duplicates_ && built == text().substr(last_start_, start - last_start_)) {
    text_.resize(start);
    return;
  }
  last_start_ = start;
}

void OutputSink::Write(const OutputText& text) {
  if (cancel_ != nullptr) cancel_->Check();
  std::string_view bytes = text.text();
  if (bytes.empty()) return;
  if (delete_duplicates_) {
    if (text.first_line() == last_line_) bytes.remove_prefix(text.first_line().size());
    last_line_ = text.last_line();
  }
  file_.Write(bytes);
}

void LineWriter::WriteHeld() {
  sink_.Write(text_);
  text_.Clear();
}

void WriteBlocksInOrder(File& file, const LineTable& table, const LineOrder& order,
                        std::int32_t delete_duplicates, ThreadPool& pool, const BuildBlock& build,
                        const CancelFlag* cancel) {
  // Twice as many blocks as threads are on the way at once, so that the
  // threads build the next ones while this thread writes one.
  constexpr std::size_t kBlocksPerThread = 2;
  OutputSink sink(file, delete_duplicates, cancel);
  const std::size_t lines = LinesPerBlock(table, order.size(), pool.threads());
  BuildPiecesInOrder(
      &pool, (order.size() + lines - 1) / lines,
      [delete_duplicates](std::size_t) { return OutputText(delete_duplicates); },
      [&](std::size_t i, OutputText& text) {
        text.Clear();
        build(text, order.subspan(i * lines, std::min(lines, order.size() - i * lines)));
      },
      [&sink](std::size_t, const OutputText& text) { sink.Write(text); }, kBlocksPerThread);
}

void WriteFormattedLines(File& file, const LineTable& table, const LineOrder& order,
                         OutputItemList& items, std::size_t lanes, std::int32_t delete_duplicates,
                         ThreadPool* pool, const CancelFlag* cancel) {
  // Each builder splits its lines into its own column starts.
  auto build = [&table, &items](std::size_t lane, ColumnStarts& starts, LineTable::LineId id) {
    return [&table, &items, lane, &starts, id](std::string& out) {
      BuildOutputLine(out, items, table.line(id, starts), table.line_end(), lane);
    };
  };
  if (pool == nullptr || pool->threads() < 2 || lanes < pool->threads()) {
    LineWriter writer(file, delete_duplicates, cancel);
    ColumnStarts starts;
    ForEachInOrder(table, order,
                   [&](LineTable::LineId id) { writer.Write(build(0, starts, id)); });
    writer.Finish();
    return;
  }
  LaneLender lender(lanes);
  WriteBlocksInOrder(
      file, table, order, delete_duplicates, *pool,
      [&](OutputText& text, const LineOrder& range) {
        const LaneLender::Loan loan(lender);
        ColumnStarts starts;
        ForEachInOrder(table, range,
                       [&](LineTable::LineId id) { text.Add(build(loan.lane(), starts, id)); });
      },
      cancel);
}

void OutputLines::Append(std::string& out, const LineRecord& line, std::string_view line_end,
                         std::size_t lane) const {
  if (items_ == nullptr) {
    AppendRawLine(out, line, delimiter_, line_end);
  } else {
    BuildOutputLine(out, *items_, line, line_end, lane);
  }
}

void OutputLines::AppendUnmodified(std::string& out, const LineRecord& line,
                                   std::string_view line_end) const {
  if (items_ == nullptr) {
    AppendRawLine(out, line, delimiter_, line_end);
  } else {
    BuildOutputLineUnmodified(out, *items_, line, line_end);
  }
}

void OutputLines::Write(File& file, const LineTable& table, const LineOrder& order,
                        std::int32_t delete_duplicates, ThreadPool* pool,
                        const CancelFlag* cancel) const {
  if (items_ == nullptr) {
    WriteRawLines(file, table, order, delimiter_, table.line_end(), delete_duplicates, pool,
                  cancel);
  } else if (const std::uint32_t columns = ColumnsInOrder(*items_, delimiter_); columns > 0) {
    WriteTableLines(file, table, order, delete_duplicates, pool, cancel,
                    [&table, columns, this](std::string& out, LineTable::LineId id) {
                      AppendFirstColumns(out, table, id, columns, delimiter_, table.line_end());
                    });
  } else {
    WriteFormattedLines(file, table, order, *items_, lanes_, delete_duplicates, pool, cancel);
  }
}

void WriteRawLines(File& file, const LineTable& table, const LineOrder& order,
                   char delimiter, std::string_view line_end, std::int32_t delete_duplicates,
                   ThreadPool* pool, const CancelFlag* cancel) {
  WriteTableLines(file, table, order, delete_duplicates, pool, cancel,
                  [&table, delimiter, line_end](std::string& out, LineTable::LineId id) {
                    AppendRawLine(out, table, id, delimiter, line_end);
                  });
}

}  // namespace qm

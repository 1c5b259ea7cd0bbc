#include "engine/output_text.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace qm {
namespace {

// The output held in memory at once, in one text or in the blocks of all
// threads together: small next to the input, whatever the number of threads.
constexpr std::size_t kHeldBytes = 256 * 1024;

// How many lines of `table` make a block, so that `blocks` of them hold
// about kHeldBytes, taking the input's line length as the output's.
std::size_t LinesPerBlock(const LineTable& table, std::size_t blocks) {
  const std::size_t line_bytes = std::max<std::size_t>(1, table.length() / table.size());
  return std::max<std::size_t>(16, kHeldBytes / blocks / line_bytes);
}

// Builds consecutive blocks of the order on the pool's threads and writes
// them in order. Twice as many blocks as threads are on the way at once, so
// that the threads build the next ones while the caller writes one. A block
// task borrows a list of items that no other running task holds: no more
// tasks run at once than there are threads, and so lists.
class BlockPipeline {
 public:
  BlockPipeline(File& file, const LineTable& table, std::span<const SortEntry> order,
                const std::vector<OutputItemList*>& items, std::int32_t delete_duplicates,
                ThreadPool& pool)
      : table_(table), order_(order), free_items_(items), sink_(file, delete_duplicates) {
    const std::size_t count = 2 * std::size_t{pool.threads()};
    block_lines_ = LinesPerBlock(table, count);
    for (std::size_t i = 0; i < count; ++i) {
      blocks_.push_back(std::make_unique<Block>(delete_duplicates, pool));
    }
  }

  void Run() {
    std::size_t next = 0;
    std::size_t queued = 0;
    for (; queued < blocks_.size() && next < order_.size(); ++queued) Build(*blocks_[queued], next);
    for (std::size_t i = 0; i < queued; ++i) {
      Block& block = *blocks_[i % blocks_.size()];
      block.built.Wait();
      sink_.Write(block.text);
      if (next < order_.size()) {
        Build(block, next);
        ++queued;
      }
    }
  }

 private:
  struct Block {
    Block(std::int32_t delete_duplicates, ThreadPool& pool)
        : text(delete_duplicates), built(pool) {}
    OutputText text;
    TaskGroup built;  // last, so that it waits for its task before the text goes
  };

  // Starts building the lines from order_[next] on into `block`.
  void Build(Block& block, std::size_t& next) {
    const std::span<const SortEntry> range =
        order_.subspan(next, std::min(block_lines_, order_.size() - next));
    next += range.size();
    block.built.Run([this, range, &block] {
      OutputItemList& items = BorrowItems();
      block.text.Clear();
      ForEachInOrder(table_, range, [&](const LineRecord& line) {
        block.text.Add(items, line, table_.line_end());
      });
      ReturnItems(items);
    });
  }

  OutputItemList& BorrowItems() {
    std::lock_guard<std::mutex> lock(items_mutex_);
    OutputItemList& items = *free_items_.back();
    free_items_.pop_back();
    return items;
  }
  void ReturnItems(OutputItemList& items) {
    std::lock_guard<std::mutex> lock(items_mutex_);
    free_items_.push_back(&items);
  }

  const LineTable& table_;
  std::span<const SortEntry> order_;
  std::mutex items_mutex_;
  std::vector<OutputItemList*> free_items_;
  OutputSink sink_;
  std::size_t block_lines_ = 0;
  std::vector<std::unique_ptr<Block>> blocks_;
};

}  // namespace

void OutputText::Add(OutputItemList& items, const LineRecord& line, std::string_view line_end) {
  const std::size_t start = text_.size();
  BuildOutputLine(text_, items, line, line_end);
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
  std::string_view bytes = text.text();
  if (bytes.empty()) return;
  if (delete_duplicates_) {
    if (text.first_line() == last_line_) bytes.remove_prefix(text.first_line().size());
    last_line_ = text.last_line();
  }
  file_.Write(bytes);
}

void FormattedLineWriter::WriteFormattedLine(OutputItemList& items, const LineRecord& line,
                                             std::string_view line_end) {
  text_.Add(items, line, line_end);
  if (text_.size() < kHeldBytes) return;
  sink_.Write(text_);
  text_.Clear();
}

void FormattedLineWriter::Finish() {
  sink_.Write(text_);
  text_.Clear();
}

void WriteFormattedLines(File& file, const LineTable& table, std::span<const SortEntry> order,
                         const std::vector<OutputItemList*>& items, std::int32_t delete_duplicates,
                         ThreadPool* pool) {
  if (pool == nullptr || items.size() < pool->threads() || pool->threads() < 2) {
    FormattedLineWriter writer(file, delete_duplicates);
    ForEachInOrder(table, order, [&](const LineRecord& line) {
      writer.WriteFormattedLine(*items.front(), line, table.line_end());
    });
    writer.Finish();
    return;
  }
  BlockPipeline(file, table, order, items, delete_duplicates, *pool).Run();
}

}  // namespace qm

/*
 * Writes one sorted run to a temporary file, in pieces that may be built on several threads but
 * reach the writer in order. WriteSortedChunk splits the order into ranges of lines and fills a
 * RunPiece from each; RunWriter appends them and gathers their samples. Finish comes last and
 * gives the run away.
 */
#include "engine/sorted_run.h"

#include <algorithm>

#include "engine/piece_pipeline.h"
#include "platform/temporary_names.h"

namespace qm {

RunWriter::RunWriter(const std::string& folder, const CancelFlag* cancel) : cancel_(cancel) {
  run_.file = std::make_unique<TemporaryFile>(folder, kSortRunPrefix);
}

void RunWriter::Write(const RunPiece& piece) {
  if (cancel_ != nullptr) cancel_->Check();
  // Samples count from the start of their piece, so the size before this piece is added: at 1000,
  // sample 300 becomes 1300.
  for (const std::uint64_t sample : piece.samples()) run_.samples.push_back(run_.size + sample);
  run_.file->file().Write(piece.text());
  run_.size += piece.text().size();
}

SortedRun RunWriter::Finish(int level) {
  run_.file->file().Close();
  run_.level = level;
  // Moves the file out, so the writer cannot be written to again.
  return std::move(run_);
}

void WriteSortedChunk(RunWriter& writer, const LineTable& table, const LineOrder& order,
                      char delimiter, std::string_view line_end, std::uint64_t piece_bytes,
                      std::uint64_t spacing, ThreadPool* pool) {
  // At least one line per piece, which also keeps the next division from dividing by zero.
  const auto piece_lines =
      static_cast<std::size_t>(std::max<std::uint64_t>(1, piece_bytes / table.line_bytes()));
  const std::size_t pieces = (order.size() + piece_lines - 1) / piece_lines;
  BuildPiecesInOrder(
      pool, pieces, [spacing](std::size_t) { return RunPiece(spacing); },
      [&](std::size_t i, RunPiece& piece) {
        // The piece may still hold the lines of an earlier one.
        piece.Clear();
        const std::size_t first = i * piece_lines;
        ForEachInOrder(table, order.subspan(first, std::min(piece_lines, order.size() - first)),
                       [&](LineTable::LineId id) {
                         piece.Add([&](std::string& out) {
                           AppendRawLine(out, table, id, delimiter, line_end);
                         });
                       });
      },
      [&](std::size_t, const RunPiece& piece) { writer.Write(piece); });
}

}  // namespace qm

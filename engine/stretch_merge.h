// Merging runs stretch by stretch (engine/merge_plan.h), the stretches side
// by side on a pool's threads, into pieces written in order
// (engine/piece_pipeline.h).
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/merge_plan.h"
#include "engine/piece_pipeline.h"
#include "engine/run_merge.h"
#include "platform/cancel_flag.h"
#include "platform/thread_pool.h"

namespace qm {

// Piece i (made by make_piece(slot), emptied by its Clear) gets the lines
// of stretch i through add(piece, line) in merged order, and write(piece)
// takes the pieces in order. A piece with Reserve(bytes) is told first what
// the stretch holds of the runs: a text grown line by line is copied as it
// grows, its old and its new room held at once. Cancel is checked every few
// thousand lines.
template <typename MakePiece, typename AddLine, typename Write>
void MergeStretches(std::span<const MergeInput> runs, const MergePlan& plan,
                    const RunLayout& layout, const RunOrder& order, ThreadPool* pool,
                    const CancelFlag* cancel, MakePiece make_piece, AddLine add, Write write) {
  constexpr unsigned kLinesPerCancelCheck = 4096;
  constexpr std::size_t kReadBytes = 16 * 1024;
  BuildPiecesInOrder(
      pool, plan.stretches(), make_piece,
      [&](std::size_t i, auto& piece) {
        piece.Clear();
        std::vector<std::unique_ptr<RunReader>> readers;
        std::uint64_t bytes = 0;
        for (std::size_t r = 0; r < runs.size(); ++r) {
          const std::uint64_t begin = plan.bounds[i][r];
          const std::uint64_t end = plan.bounds[i + 1][r];
          if (begin < end) {
            readers.push_back(std::make_unique<RunReader>(runs[r].file, begin, end, layout, kReadBytes));
            bytes += end - begin;
          }
        }
        if constexpr (requires { piece.Reserve(bytes); }) piece.Reserve(bytes);
        unsigned lines = 0;
        MergeRuns(readers, order, [&](const LineRecord& line) {
          if (cancel != nullptr && ++lines % kLinesPerCancelCheck == 0) cancel->Check();
          add(piece, line);
        });
      },
      [&](std::size_t, auto& piece) { write(piece); });
}

}  // namespace qm

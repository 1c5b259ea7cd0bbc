// Pieces of a file built side by side and written in order.
//
// Piece i of `count` is built by build(i, piece) on the pool's threads into
// one of `slots_per_thread` reused piece objects (slots) for each of the
// pool's threads, and
// handed to write(i, piece) on the calling thread in the order of i;
// meanwhile the threads build the pieces after it. A slot is built again
// only once it has been written, so one task at a time builds into it, and
// it may own what such a task needs alone (a lane of the output items).
// Without a pool each piece is built and written in turn on the calling
// thread, in slot 0. What a build throws, the call rethrows once the pieces
// on the way are done.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/thread_pool.h"

namespace qm {

// make_piece(slot) makes the empty piece of a slot, counted from 0.
template <typename MakePiece, typename Build, typename Write>
void BuildPiecesInOrder(ThreadPool* pool, std::size_t count, MakePiece make_piece, Build build,
                        Write write, std::size_t slots_per_thread = 1) {
  using Piece = decltype(make_piece(std::size_t{0}));
  if (pool == nullptr || pool->threads() < 2) {
    Piece piece = make_piece(0);
    for (std::size_t i = 0; i < count; ++i) {
      build(i, piece);
      write(i, piece);
    }
    return;
  }
  struct Slot {
    Slot(Piece made, ThreadPool& pool) : piece(std::move(made)), built(pool) {}
    Piece piece;
    TaskGroup built;  // last, so that it waits for its task before the piece goes
  };
  const std::size_t slots = std::min<std::size_t>(count, slots_per_thread * pool->threads());
  std::vector<std::unique_ptr<Slot>> ring;
  for (std::size_t i = 0; i < slots; ++i) ring.push_back(std::make_unique<Slot>(make_piece(i), *pool));
  const auto start = [&](std::size_t i) {
    Slot& slot = *ring[i % slots];
    slot.built.Run([&build, &slot, i] { build(i, slot.piece); });
  };
  for (std::size_t i = 0; i < slots; ++i) start(i);
  for (std::size_t i = 0; i < count; ++i) {
    Slot& slot = *ring[i % slots];
    slot.built.Wait();
    write(i, slot.piece);
    if (i + slots < count) start(i + slots);
  }
}

}  // namespace qm

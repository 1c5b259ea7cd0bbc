// The sort of a file larger than the buffer, through temporary run files
// (how the runs are made and merged: engine/external_sort.cpp).
#pragma once

#include <cstdint>

#include "engine/output_target.h"
#include "engine/sort_context.h"
#include "platform/file.h"

namespace qm {

// Sorts a file larger than the buffer into `target` as the context says.
// `data` holds its first chunk of `chunk_size` bytes (plus a spare byte),
// which the `skipped` bytes of the lines to skip precede in the buffer;
// `input` is positioned after the chunk. True when the output was written;
// failures have been reported, and no temporary file is left.
bool SortExternal(const SortContext& context, const OutputTarget& target, File& input,
                  char* data, std::uint32_t chunk_size, std::uint32_t skipped);

}  // namespace qm

// Handing memory that the program has freed back to the system.
//
// The allocator keeps freed blocks for later, in an arena for each thread
// that allocated them, and gives back only what lies at the end of an
// arena. After work spread over a pool, much of it is free yet still
// counted against the process; the next phase, on other threads, would add
// its own on top.
#pragma once

#include <cstddef>

namespace qm {

// Returns the allocator's free memory to the system where it can (with the
// GNU C library; elsewhere it does nothing). Costs about a millisecond per
// hundred megabytes held.
void ReturnFreeMemory();

// Hands the pages that lie wholly inside [begin, begin + length) back to
// the system while the block stays allocated: their contents are lost, and
// they read as zero bytes if touched again. For a large buffer whose
// contents are no longer needed but which its owner still holds.
void ReleasePages(char* begin, std::size_t length);

}  // namespace qm

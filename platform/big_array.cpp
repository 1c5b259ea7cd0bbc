#include "platform/big_array.h"

#include <sys/mman.h>

namespace qm {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

void* AllocateBig(std::size_t bytes) {
  if (bytes < kBigBytes) return ::operator new(bytes);
  void* data = ::operator new(bytes, std::align_val_t{kHugePage});
#ifdef MADV_HUGEPAGE
  // Only advice: without it the pages are the ordinary ones.
  ::madvise(data, bytes, MADV_HUGEPAGE);
#endif
  return data;
}

void FreeBig(void* data, std::size_t bytes) noexcept {
  if (bytes < kBigBytes) {
    ::operator delete(data);
  } else {
    ::operator delete(data, std::align_val_t{kHugePage});
  }
}

}  // namespace qm

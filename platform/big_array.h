// Storage for the large arrays of an in-memory sort: the block of text,
// its line table and the sort's entries, each read at random once the lines
// are sorted.
//
// A block of at least kBigBytes is aligned to a huge page and advised to be
// backed by huge pages, so that visiting its lines at random misses the
// translation caches far less often. Smaller ones are not: their page
// tables stay in the caches, and a huge page costs more to take (the system
// clears all of it at once, and a virtual machine may first have to get it
// back from its host) than it saves there. Where the system gives no huge
// pages (or refuses the advice) the storage is the ordinary kind, and
// nothing else changes. Elements are left unset (default-initialised): whoever
// fills an array writes every element itself, so each thread that fills a
// piece of it touches that piece's pages first.
#pragma once

#include <cstddef>
#include <new>

namespace qm {

// Below this, storage is taken as any other.
constexpr std::size_t kBigBytes = std::size_t{256} << 20;

// Uninitialised storage for `bytes` bytes; throws std::bad_alloc.
void* AllocateBig(std::size_t bytes);
// Releases what AllocateBig(bytes) returned.
void FreeBig(void* data, std::size_t bytes) noexcept;

template <typename T>
struct BigArrayAllocator {
  using value_type = T;

  BigArrayAllocator() = default;
  template <typename U>
  BigArrayAllocator(const BigArrayAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    return static_cast<T*>(AllocateBig(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { FreeBig(p, n * sizeof(T)); }

  // Growing the array leaves the new elements unset.
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(static_cast<Args&&>(args)...);
  }

  template <typename U>
  bool operator==(const BigArrayAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace qm

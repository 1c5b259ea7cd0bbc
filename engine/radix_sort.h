// A most-significant-digit radix sort of small references by a 64-bit key,
// in place (each pass moves every reference straight to its digit's
// bucket, following cycles, as an American flag sort does).
//
// A range whose keys all agree above bit `bits` is sorted by its next digit
// of up to eight bits, and each of the buckets that gives by the digits
// below. A range that is short, or whose keys are equal, goes to the
// caller's finish(first, last, keys_equal) instead, which orders it by
// what the keys leave open. So the result is the order of the keys, with
// each run of equal keys in finish's order: exactly that of a comparison
// sort whose comparison agrees with the keys wherever they differ. The
// buckets never overlap, and each is sorted the same way on whichever
// thread takes it: with a group, buckets above kRadixGrain become tasks of
// it, and the result does not depend on the number of threads.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/thread_pool.h"

namespace qm {

// Ranges of at most this many references go to finish: below it a
// comparison sort beats another pass over the range.
constexpr std::ptrdiff_t kRadixSmall = 48;
// Buckets above this many references are sorted by a task of their own.
constexpr std::ptrdiff_t kRadixGrain = 16384;

// The number of low bits in which the keys in [low, high] may differ: the
// keys of a range all lie between its smallest and its greatest.
inline int DifferingBits(std::uint64_t low, std::uint64_t high) {
  const std::uint64_t differ = low ^ high;
  return differ == 0 ? 0 : 64 - __builtin_clzll(differ);
}

namespace detail {

// Moves every reference of [first, last) to the bucket of its digit;
// `ends` receives each bucket's end. digit(x) is below 256.
template <typename T, typename Digit>
void PermuteByDigit(T* first, const std::array<std::size_t, 256>& counts, const Digit& digit,
                    std::array<std::size_t, 256>& ends) {
  std::array<std::size_t, 256> next;
  std::size_t at = 0;
  for (std::size_t b = 0; b < 256; ++b) {
    next[b] = at;
    at += counts[b];
    ends[b] = at;
  }
  for (std::size_t b = 0; b < 256; ++b) {
    while (next[b] < ends[b]) {
      T value = first[next[b]];
      std::size_t d = digit(value);
      while (d != b) {
        std::swap(value, first[next[d]++]);
        d = digit(value);
      }
      first[next[b]++] = value;
    }
  }
}

}  // namespace detail

// Sorts [first, last), whose keys agree above bit `bits`, as the header
// says; key(x) is the reference's key. With a group, large buckets are
// sorted by its tasks, which the caller waits for.
template <typename T, typename Key, typename Finish>
void RadixSortRange(T* first, T* last, int bits, const Key& key, const Finish& finish,
                    TaskGroup* group) {
  for (;;) {
    const std::ptrdiff_t size = last - first;
    if (size < 2) return;
    if (bits == 0 || size <= kRadixSmall) {
      finish(first, last, bits == 0);
      return;
    }
    const int width = std::min(8, bits);
    const int shift = bits - width;
    const std::uint64_t mask = (std::uint64_t{1} << width) - 1;
    auto digit = [&key, shift, mask](const T& x) {
      return static_cast<std::size_t>((key(x) >> shift) & mask);
    };
    std::array<std::size_t, 256> counts{};
    for (const T* x = first; x != last; ++x) ++counts[digit(*x)];
    bits = shift;
    // All in one bucket: nothing to move, on to the next digit.
    if (std::find(counts.begin(), counts.end(), static_cast<std::size_t>(size)) != counts.end()) {
      continue;
    }
    std::array<std::size_t, 256> ends;
    detail::PermuteByDigit(first, counts, digit, ends);
    std::size_t begin = 0;
    for (std::size_t b = 0; b < 256; ++b) {
      T* bucket_first = first + begin;
      T* bucket_last = first + ends[b];
      begin = ends[b];
      if (group != nullptr && bucket_last - bucket_first > kRadixGrain) {
        group->Run([=, &key, &finish] {
          RadixSortRange(bucket_first, bucket_last, shift, key, finish, group);
        });
      } else {
        RadixSortRange(bucket_first, bucket_last, shift, key, finish, group);
      }
    }
    return;
  }
}

}  // namespace qm

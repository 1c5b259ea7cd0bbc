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
// it, and the result does not depend on the number of threads. Ranges above
// kRadixParallel are counted and moved by several of the pool's threads at
// once; where in its bucket a reference lands then depends on the threads,
// so that finish must order every run completely (as a comparison that
// breaks all ties does) for the result to be the same.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/thread_pool.h"

namespace qm {

// Ranges of at most this many references go to finish: below it a
// comparison sort beats another pass over the range.
constexpr std::ptrdiff_t kRadixSmall = 48;
// Buckets above this many references are sorted by a task of their own.
constexpr std::ptrdiff_t kRadixGrain = 16384;
// With a group, ranges above this many references are counted and moved by
// the pool's threads together.
constexpr std::ptrdiff_t kRadixParallel = std::ptrdiff_t{1} << 18;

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

// Runs work(i) for every i below `parts` on the pool's threads.
template <typename Work>
void RunParts(ThreadPool& pool, std::size_t parts, const Work& work) {
  TaskGroup group(pool);
  for (std::size_t i = 1; i < parts; ++i) group.Run([&work, i] { work(i); });
  work(std::size_t{0});
  group.Wait();
}

// The number of references of [first, last) with each digit, counted in a
// piece for each of the pool's threads.
template <typename T, typename Digit>
std::array<std::size_t, 256> CountInParallel(const T* first, const T* last, const Digit& digit,
                                             ThreadPool& pool) {
  const std::size_t parts = pool.threads();
  const auto size = static_cast<std::size_t>(last - first);
  std::vector<std::array<std::size_t, 256>> counts(parts);
  RunParts(pool, parts, [&](std::size_t part) {
    std::array<std::size_t, 256>& mine = counts[part];
    mine.fill(0);
    const T* end = first + size * (part + 1) / parts;
    for (const T* x = first + size * part / parts; x != end; ++x) ++mine[digit(*x)];
  });
  std::array<std::size_t, 256> total{};
  for (const auto& part : counts) {
    for (std::size_t b = 0; b < 256; ++b) total[b] += part[b];
  }
  return total;
}

// The cycles of PermuteByDigit run through one stripe of every bucket's
// places only, from next[b] to stop[b]: a reference whose own stripe is
// full stays where the cycle ended, to find its place in a later round.
template <typename T, typename Digit>
void PlaceInStripes(T* first, std::array<std::size_t, 256> next,
                    const std::array<std::size_t, 256>& stop, const Digit& digit) {
  for (std::size_t b = 0; b < 256; ++b) {
    while (next[b] < stop[b]) {
      T value = first[next[b]];
      std::size_t d = digit(value);
      while (d != b && next[d] < stop[d]) {
        std::swap(value, first[next[d]++]);
        d = digit(value);
      }
      first[next[b]++] = value;
    }
  }
}

// PermuteByDigit on the pool's threads, in rounds. Each bucket's places
// still open are cut into a stripe for each thread, and every thread moves
// references between its own stripes. Then each bucket gathers the
// references of its digit at the front of its open places; the others
// are as many as the references of its digit still elsewhere, and make the
// next round's open places. When few are left, or after a few rounds, one
// thread's round with one stripe per bucket places them all.
template <typename T, typename Digit>
void PermuteInParallel(T* first, const std::array<std::size_t, 256>& counts, const Digit& digit,
                       ThreadPool& pool, std::array<std::size_t, 256>& ends) {
  std::array<std::size_t, 256> open;  // where each bucket's open places begin
  std::size_t at = 0;
  for (std::size_t b = 0; b < 256; ++b) {
    open[b] = at;
    at += counts[b];
    ends[b] = at;
  }
  const std::size_t threads = pool.threads();
  for (int round = 0;; ++round) {
    std::size_t left = 0;
    for (std::size_t b = 0; b < 256; ++b) left += ends[b] - open[b];
    if (left == 0) return;
    const bool together = round < 3 && left > static_cast<std::size_t>(kRadixGrain) * threads;
    const std::size_t stripes = together ? threads : 1;
    std::vector<std::array<std::size_t, 256>> bounds(stripes + 1);
    for (std::size_t t = 0; t <= stripes; ++t) {
      for (std::size_t b = 0; b < 256; ++b) {
        bounds[t][b] = open[b] + (ends[b] - open[b]) * t / stripes;
      }
    }
    RunParts(pool, stripes,
             [&](std::size_t t) { PlaceInStripes(first, bounds[t], bounds[t + 1], digit); });
    if (!together) return;
    RunParts(pool, 256, [&](std::size_t b) {
      open[b] = std::partition(first + open[b], first + ends[b],
                               [&](const T& x) { return digit(x) == b; }) -
                first;
    });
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
    const bool together = group != nullptr && size > kRadixParallel;
    std::array<std::size_t, 256> counts{};
    if (together) {
      counts = detail::CountInParallel(first, last, digit, group->pool());
    } else {
      for (const T* x = first; x != last; ++x) ++counts[digit(*x)];
    }
    bits = shift;
    // All in one bucket: nothing to move, on to the next digit.
    if (std::find(counts.begin(), counts.end(), static_cast<std::size_t>(size)) != counts.end()) {
      continue;
    }
    std::array<std::size_t, 256> ends;
    if (together) {
      detail::PermuteInParallel(first, counts, digit, group->pool(), ends);
    } else {
      detail::PermuteByDigit(first, counts, digit, ends);
    }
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

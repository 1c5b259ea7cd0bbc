// The radix sort on its own, and the sort of lines that runs it, against
// comparison sorts.
#include "engine/radix_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "engine/in_memory_sort.h"

namespace qm {
namespace {

struct Item {
  std::uint64_t key;
  int place;
};

// Keys that share their top bits, fall into few buckets, are mostly equal,
// or come in the reverse of their order: every way a range can reach its
// finish, and ranges that the threads move together where few references
// start in their own thread's stripes.
std::vector<Item> RandomItems(std::mt19937_64& random, int size, int kind) {
  std::vector<Item> items(size);
  for (int i = 0; i < size; ++i) {
    std::uint64_t key = random();
    if (kind == 1) key = 0xABCD000000000000 | (key % 5000);
    if (kind == 2) key = (key % 3) << 40 | (key >> 60);
    if (kind == 3) key = random() % 10 == 0 ? key : 42;
    if (kind == 4) key = std::uint64_t(size - i) << 40;
    items[i] = {key, i};
  }
  return items;
}

TEST(RadixSortRange, OrdersByKeyAndLeavesEqualOrShortRangesToFinish) {
  std::mt19937_64 random(5);
  for (unsigned threads : {1u, 2u, 7u}) {
    ThreadPool pool(threads);
    for (int kind = 0; kind < 5; ++kind) {
      for (int size : {0, 1, 2, static_cast<int>(kRadixSmall) + 1, 3000, 120000,
                       static_cast<int>(kRadixParallel) * 3 / 2}) {
        std::vector<Item> items = RandomItems(random, size, kind);
        std::vector<Item> expected = items;
        std::sort(expected.begin(), expected.end(), [](const Item& a, const Item& b) {
          return a.key != b.key ? a.key < b.key : a.place < b.place;
        });
        auto key = [](const Item& item) { return item.key; };
        std::atomic<bool> wrong_finish{false};
        auto finish = [&](Item* first, Item* last, bool equal) {
          const bool all_equal = std::all_of(first, last, [&](const Item& x) {
            return x.key == first->key;
          });
          if (equal ? !all_equal : last - first > kRadixSmall) wrong_finish = true;
          std::sort(first, last, [](const Item& a, const Item& b) {
            return a.key != b.key ? a.key < b.key : a.place < b.place;
          });
        };
        std::uint64_t low = ~std::uint64_t{0};
        std::uint64_t high = 0;
        for (const Item& item : items) {
          low = std::min(low, item.key);
          high = std::max(high, item.key);
        }
        TaskGroup group(pool);
        RadixSortRange(items.data(), items.data() + items.size(), DifferingBits(low, high), key,
                       finish, threads > 1 ? &group : nullptr);
        group.Wait();
        EXPECT_FALSE(wrong_finish) << kind << " " << size;
        ASSERT_TRUE(std::equal(items.begin(), items.end(), expected.begin(),
                               [](const Item& a, const Item& b) { return a.place == b.place; }))
            << "threads " << threads << " kind " << kind << " size " << size;
      }
    }
  }
}

// Texts that agree on far more than a prefix holds, numbers, dates, letters
// of both cases, texts starting with '/' among numbers (the fourth column)
// and missing columns.
std::string RandomTable(std::mt19937& random, int lines) {
  const char* const stems[] = {"kamilokamilo", "KAMILOKAMILOxy", "kamilokamilokamilo", "kamilo",
                               "Zeta", ""};
  const char* const fourth[] = {",x", ",/usr", ",", ""};
  std::string text;
  for (int i = 0; i < lines; ++i) {
    text += stems[random() % 6];
    if (random() % 3 == 0) text += std::to_string(random() % 40);
    text += ',' + std::to_string(static_cast<int>(random() % 200) - 100);
    if (random() % 2 == 0) text += '.' + std::to_string(random() % 10);
    text += ',' + std::to_string(1990 + random() % 3) + "-0" + std::to_string(1 + random() % 3);
    const char* last = fourth[random() % 4];
    text += last;
    if (*last != '\0') text += std::to_string(random() % 5);
    text += '\n';
  }
  return text;
}

// Lines shorter than the sort's larger entries: texts that fit in a few
// bytes or agree on many, letters of both cases, numbers, texts starting
// with '/' among numbers (the third column) and missing columns.
std::string ShortTable(std::mt19937& random, int lines) {
  const char* const firsts[] = {"ab", "Ab", "abc", "b",           "",      "7",
                                "10", "-3", "0.5", "abcdefghijk", "abcde", "abcdf"};
  std::string text;
  for (int i = 0; i < lines; ++i) {
    text += firsts[random() % 12];
    if (random() % 2 == 0) text += ',' + std::to_string(random() % 12);
    if (random() % 4 == 0) text += random() % 2 == 0 ? ",x" : ",/u";
    text += '\n';
  }
  return text;
}

// Every line in the order the key chain gives, lines equal on all keys in
// the order of the data, for any number of threads.
TEST(SortLines, GivesTheOrderOfTheKeyChainWithEqualLinesInPlace) {
  std::mt19937 random(9);
  for (std::string text : {RandomTable(random, 60000), ShortTable(random, 60000)}) {
    LineTable table;
    ASSERT_TRUE(table.LoadLines(text.data(), static_cast<std::uint32_t>(text.size()), ','));
    std::vector<LineTable::LineId> ids;
    table.ForEachLine([&ids](LineTable::LineId id) { ids.push_back(id); });
    ColumnStarts left;
    ColumnStarts right;
    for (const char* format : {"1A", "1DS", "1AT", "1DIT", "2AN", "2D", "3A;1D", "1AS;2DN", "4A",
                               "4D;3AS", "4AT"}) {
      SortKeyList keys;
      ParseSortKeys(format, keys);
      std::vector<LineTable::LineId> expected = ids;
      std::stable_sort(expected.begin(), expected.end(), [&](auto a, auto b) {
        return CompareByKeys(keys, table.line(a, left), table.line(b, right)) < 0;
      });
      for (unsigned threads : {1u, 2u, 5u}) {
        std::unique_ptr<ThreadPool> pool;
        if (threads > 1) pool = std::make_unique<ThreadPool>(threads);
        const SortedLines sorted = SortLines(table, keys, pool.get());
        const LineOrder& order = sorted.order();
        ASSERT_EQ(order.size(), expected.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
          ASSERT_EQ(order[i], expected[i]) << format << " threads " << threads << " at " << i;
        }
      }
    }
  }
}

}  // namespace
}  // namespace qm

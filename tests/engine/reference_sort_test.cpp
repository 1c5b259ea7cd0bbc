/*
 * Checks that SortReferences orders a pointer range in place like std::sort under a strict order,
 * and that comparisons which break the rules of an order still let it finish and keep its
 * elements. The inputs come from seeded generators or fixed formulas, so a failure repeats. For
 * the unruly comparisons the tests sort the result again and look only at which elements are left.
 */
#include "engine/reference_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/sort_key.h"

namespace qm {
namespace {

TEST(SortReferences, SortsLikeStdSortForAStrictOrder) {
  std::mt19937 random(7);
  for (int size : {0, 1, 2, 16, 17, 100, 5000}) {
    std::vector<int> values(size);
    for (int& v : values) v = static_cast<int>(random() % 50);  // many equal values
    std::vector<int> expected = values;
    std::sort(expected.begin(), expected.end());
    SortReferences(values.data(), values.data() + values.size(),
                   [](int a, int b) { return a < b; });
    EXPECT_EQ(values, expected) << size;
  }
}

TEST(SortReferences, SortedAndReversedInputsStayFast) {
  std::vector<int> values(200000);
  for (int i = 0; i < 200000; ++i) values[i] = 200000 - i;
  long comparisons = 0;
  SortReferences(values.data(), values.data() + values.size(), [&](int a, int b) {
    ++comparisons;
    return a < b;
  });
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  // 18 is log2(200000), about 17.6, rounded up, and 3 leaves slack: just under 10.8 million
  // comparisons pass, while a quadratic sort would need billions.
  EXPECT_LT(comparisons, 200000L * 18 * 3);
}

// Column texts whose number-aware order is not transitive: ".5" < "/" and
// "/" < "0.4" by bytes, but ".5" > "0.4" as numbers. The sort must stay in
// bounds and keep every element.
TEST(SortReferences, StaysInBoundsWhenTheOrderIsNotTransitive) {
  const char* texts[] = {".5", "/", "0.4", "-", ".", "0", "-.", "1.", "/a", ".50"};
  std::mt19937 random(11);
  for (int round = 0; round < 50; ++round) {
    std::vector<const char*> values(1 + random() % 3000);
    for (const char*& v : values) v = texts[random() % std::size(texts)];
    std::vector<const char*> before = values;
    SortReferences(values.data(), values.data() + values.size(),
                   [](const char* a, const char* b) { return CompareValues(a, b, 1) < 0; });
    // Both vectors are now ordered by pointer, not by text, so they match only if no element was
    // lost or doubled.
    std::sort(before.begin(), before.end());
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, before);
  }
}

TEST(SortReferences, EndsForAnArbitraryAnswerTable) {
  // A comparison that says "less" for an arbitrary half of all pairs.
  std::vector<unsigned> values(4000);
  for (unsigned i = 0; i < values.size(); ++i) values[i] = i;
  // Both factors are odd, so the low bit says whether the parities differ: less(1, 2) and less(2,
  // 1) both hold, less(2, 4) does not.
  auto less = [](unsigned a, unsigned b) { return ((a * 2654435761u) ^ (b * 40503u)) & 1u; };
  SortReferences(values.data(), values.data() + values.size(), less);
  std::sort(values.begin(), values.end());
  for (unsigned i = 0; i < values.size(); ++i) ASSERT_EQ(values[i], i);
}

}  // namespace
}  // namespace qm

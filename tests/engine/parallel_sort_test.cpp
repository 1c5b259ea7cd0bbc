// Sorting and writing on several threads against doing it all on one.
#include "engine/parallel_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <numeric>
#include <random>

#include "engine/sort_job.h"
#include "engine/sort_key.h"
#include "platform/messages.h"
#include "tests/support/temp_dir.h"

namespace qm {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Texts whose number-aware order is not transitive (".5" < "/" < "0.4" <
// ".5"), plain words, and numbers that are equal as values.
const char* const kMixedTexts[] = {".5", "/",   "0.4", "-",    ".",  "0",    "-.",  "1.",
                                   "/a", ".50", "10",  "9",    "09", "abc",  "ABC", "abd",
                                   "",   "x",   "1e3", "1000", "-3", "-3.0", "Abc", "b9"};

struct Element {
  const char* text;
  int place;
};

using ElementLess = std::function<bool(const Element&, const Element&)>;

// The same references sorted by one thread and by a pool come out in the
// same order, whatever the comparison answers: ties, order that is not
// transitive, and answers that follow no order at all.
TEST(SortReferencesOnAPool, GivesTheOneThreadOrderForAnyAnswers) {
  const std::pair<const char*, ElementLess> comparisons[] = {
      {"ties", [](const Element& a, const Element& b) { return std::strcmp(a.text, b.text) < 0; }},
      {"numbers",
       [](const Element& a, const Element& b) { return CompareValues(a.text, b.text, 1) < 0; }},
      {"arbitrary",
       [](const Element& a, const Element& b) {
         return ((a.place * 2654435761u) ^ (b.place * 40503u)) & 1u;
       }},
  };
  ThreadPool pool(4);
  std::mt19937 random(5);
  for (const auto& [name, less] : comparisons) {
    for (int size : {0, 2, 8192, 8193, 20000, 60000}) {
      std::vector<Element> one(size);
      for (int i = 0; i < size; ++i) {
        one[i] = {kMixedTexts[random() % std::size(kMixedTexts)], i};
      }
      std::vector<Element> many = one;
      SortReferences(one.data(), one.data() + size, less);
      SortReferences(many.data(), many.data() + size, less, pool);
      const bool same =
          std::equal(one.begin(), one.end(), many.begin(),
                     [](const Element& a, const Element& b) { return a.place == b.place; });
      EXPECT_TRUE(same) << name << " " << size;
    }
  }
}

TEST(SortReferencesOnAPool, AComparisonThatAnswersAtRandomLosesNothing) {
  ThreadPool pool(8);
  std::atomic<std::uint64_t> state = 1;
  auto coin = [&](int, int) {
    std::uint64_t x = state.fetch_add(0x9E3779B97F4A7C15u);
    x ^= x >> 31;
    return ((x * 0xBF58476D1CE4E5B9u) >> 63) != 0;
  };
  for (int size : {9000, 200000}) {
    std::vector<int> values(size);
    std::iota(values.begin(), values.end(), 0);
    SortReferences(values.data(), values.data() + size, coin, pool);
    std::sort(values.begin(), values.end());
    for (int i = 0; i < size; ++i) ASSERT_EQ(values[i], i) << size;
  }
}

// Lines with many equal keys, number-like and plain texts mixed, in a few
// columns, some of them missing.
std::string RandomFile(int lines, unsigned seed) {
  std::mt19937 random(seed);
  std::string text;
  for (int i = 0; i < lines; ++i) {
    const int columns = 1 + random() % 4;
    for (int c = 0; c < columns; ++c) {
      if (c > 0) text += ',';
      text += kMixedTexts[random() % std::size(kMixedTexts)];
      if (random() % 4 == 0) text += std::to_string(random() % 10);
    }
    text += "\n";
  }
  return text;
}

class ParallelJobTest : public ::testing::Test {
 protected:
  ParallelJobTest() : scope_(reporter_) {}

  // The output of the input file on `threads` threads, in memory unless a
  // smaller buffer is given.
  std::string Sort(unsigned threads, const std::string& sort_format,
                   const std::string& output_format, std::int32_t delete_duplicates,
                   std::uint32_t buffer = 1 << 24) {
    SortJob job;
    job.set_threads(threads);
    job.set_delimiter(',');
    job.ParseSortFormat(sort_format);
    job.set_delete_duplicates(delete_duplicates);
    const std::string output = dir_ / "out.csv";
    EXPECT_TRUE(job.ProcessFile(input(), output, buffer, output_format, nullptr));
    return ReadFile(output);
  }
  // Sorts a random file of `lines` lines with `buffer` through every case on
  // one thread and on three: the outputs must be the same bytes.
  void ExpectTheOutputsOfOneThread(int lines, std::uint32_t buffer) {
    struct Case {
      const char* sort_format;
      const char* output_format;
      std::int32_t delete_duplicates;
    };
    const Case cases[] = {
        {"1", "<<1>>,<<2>>", 0},
        {"2AS;1D", "<<2>>;<<1>>;<<3>>", 0},
        {"3D;", "<<3W4F.>>|<<1>>", 1},
        {"1", "<<1>>", 1},
        // A replacement that rewrites every line, and one whose counter runs
        // over the lines in output order.
        {"2", "<<1\t+[a-z]\t%1>\t>>,<<2>>", 0},
        {"1;2", "<<1\t+[0-9]\t%1>\t>> <<2>>", 0},
        {"", "<<2>>", 1},
    };
    WriteFile(input(), RandomFile(lines, 3));
    for (const Case& c : cases) {
      const std::string one = Sort(1, c.sort_format, c.output_format, c.delete_duplicates, buffer);
      EXPECT_FALSE(one.empty());
      EXPECT_TRUE(one == Sort(3, c.sort_format, c.output_format, c.delete_duplicates, buffer))
          << c.sort_format << " " << c.output_format;
    }
    EXPECT_TRUE(reporter_.messages().empty());
  }

  std::string input() const { return dir_ / "in.csv"; }

  TempDir dir_;
  RecordingReporter reporter_;
  ScopedReporter scope_;
};

// Enough lines for ranges that several threads sort.
TEST_F(ParallelJobTest, InMemoryOutputsAreThoseOfOneThread) {
  ExpectTheOutputsOfOneThread(20000, 1 << 24);
}

// Enough runs for merges beside the chunks.
TEST_F(ParallelJobTest, ExternalOutputsAreThoseOfOneThread) {
  ExpectTheOutputsOfOneThread(5000, 1500);
}

// A file of many megabytes, which the threads read in pieces, pieces that
// end inside lines and a last one that is short.
TEST_F(ParallelJobTest, ALargeFileIsReadWholeOnTheThreads) {
  std::string content;
  for (int i = 0; content.size() < (std::size_t{17} << 20) + 12345; ++i) {
    content +=
        std::to_string(i * 7919 % 100003) + "," + std::string(1000 + i % 7, 'a' + i % 26) + "\n";
  }
  WriteFile(input(), content);
  const std::uint32_t buffer = static_cast<std::uint32_t>(content.size()) + 1;
  const std::string one = Sort(1, "1", "<<1>>,<<2>>", 0, buffer);
  EXPECT_EQ(one.size(), content.size());
  EXPECT_TRUE(one == Sort(4, "1", "<<1>>,<<2>>", 0, buffer));
}

// Runs of lines with equal keys, and of equal output lines, reach across
// the ranges that threads sort and the blocks that they build.
TEST_F(ParallelJobTest, EqualLinesKeepTheirPlaceAndDuplicatesGoAcrossBlocks) {
  constexpr int kLines = 50000;
  std::string content;
  for (int i = 0; i < kLines; ++i)
    content += std::to_string(i % 3) + "," + std::to_string(i) + "\n";
  WriteFile(input(), content);
  std::string in_place_order;
  for (int key = 0; key < 3; ++key) {
    for (int i = key; i < kLines; i += 3) in_place_order += std::to_string(i) + "\n";
  }
  EXPECT_EQ(Sort(4, "1", "<<2>>", 0), in_place_order);
  EXPECT_EQ(Sort(4, "1", "<<1>>", 1), "0\n1\n2\n");
  EXPECT_EQ(Sort(4, "2", "x", 1), "x\n");
}

}  // namespace
}  // namespace qm

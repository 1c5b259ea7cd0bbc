// Cutting merges of runs into stretches: every line in exactly one stretch,
// the same plan on any number of threads, and stretches that merge one after
// the other into the whole merge.
#include "engine/merge_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/run_merge.h"
#include "engine/sort_key.h"
#include "tests/support/temp_dir.h"

namespace qm {
namespace {

using test::TempDir;

// Texts whose number-aware order is not transitive (".5" < "/" < "0.4" <
// ".5"), among numbers and words that repeat.
const char* const kTexts[] = {".5", "/", "0.4", "10", "9", "09", "abc", "ABC", "abd", "", "x"};

struct RunText {
  std::string text;
  std::vector<std::uint64_t> samples;
  std::set<std::uint64_t> line_starts;
};

// `lines` lines "text,run,place" of run `r`, sorted by `keys` unless
// `sorted` is off; samples about 40 bytes apart.
RunText MakeRun(std::size_t r, int lines, const SortKeyList& keys, bool sorted,
                std::mt19937& random) {
  std::vector<std::string> texts;
  for (int i = 0; i < lines; ++i) {
    texts.push_back(std::string(kTexts[random() % std::size(kTexts)]) + "," + std::to_string(r) +
                    "," + std::to_string(i));
  }
  if (sorted) {
    // Copies, for the split writes into its text.
    std::stable_sort(texts.begin(), texts.end(), [&](std::string a, std::string b) {
      SplitLine left;
      SplitLine right;
      SplitColumns(a.data(), '"', ',', left);
      SplitColumns(b.data(), '"', ',', right);
      return CompareByKeys(keys, left.record(), right.record()) < 0;
    });
  }
  RunText run;
  for (const std::string& text : texts) {
    run.line_starts.insert(run.text.size());
    if (run.samples.empty() || run.text.size() - run.samples.back() >= 40) {
      run.samples.push_back(run.text.size());
    }
    run.text += text + "\n";
  }
  run.line_starts.insert(run.text.size());
  return run;
}

// The lines of runs[begin, end) of each run in merged order.
std::string Merge(const std::vector<MergeInput>& inputs, const std::vector<std::uint64_t>& begin,
                  const std::vector<std::uint64_t>& end, const RunLayout& layout,
                  const RunOrder& order) {
  std::vector<std::unique_ptr<RunReader>> readers;
  for (std::size_t r = 0; r < inputs.size(); ++r) {
    if (begin[r] < end[r]) {
      readers.push_back(std::make_unique<RunReader>(inputs[r].file, begin[r], end[r], layout));
    }
  }
  std::string merged;
  MergeRuns(readers, order, [&](const LineRecord& line) {
    for (std::uint32_t i = 0; i < line.column_count(); ++i) {
      merged += std::string(i > 0 ? "," : "") + std::string(line.column(i), line.column_length(i));
    }
    merged += "\n";
  });
  return merged;
}

// Enough lines for hundreds of stretches of 256 bytes, so that each run is
// placed in several blocks of splitters.
TEST(PlanMerge, CutsEveryRunAtLineStartsTheSameWayOnAnyNumberOfThreads) {
  struct Case {
    const char* keys;
    bool transitive;  // then the stretches merge into the whole merge
  };
  for (const Case& test : {Case{"1T;3N", true}, Case{"1DT;2N", true}, Case{"1", false}}) {
    SortKeyList keys;
    ParseSortKeys(test.keys, keys);
    TempDir dir;
    std::mt19937 random(7);
    std::vector<RunText> runs;
    std::vector<MergeInput> inputs;
    for (std::size_t r = 0; r < 5; ++r) {
      runs.push_back(MakeRun(r, 3000 / static_cast<int>(r + 1), keys, test.transitive, random));
    }
    for (std::size_t r = 0; r < runs.size(); ++r) {
      const std::string path = dir / std::to_string(r);
      test::WriteFile(path, runs[r].text);
      inputs.push_back({File::OpenForReading(path), runs[r].text.size(), runs[r].samples});
    }
    const RunOrder order(keys, false);
    const RunLayout layout{'\n', '"', ',', false, order.first_key()};
    ThreadPool pool(4);
    const MergePlan plan = PlanMerge(inputs, layout, order, 256, &pool);
    EXPECT_EQ(PlanMerge(inputs, layout, order, 256, nullptr).bounds, plan.bounds) << test.keys;
    ASSERT_GT(plan.stretches(), 200u) << test.keys;

    std::string stretches;
    for (std::size_t j = 0; j < plan.stretches(); ++j) {
      for (std::size_t r = 0; r < runs.size(); ++r) {
        EXPECT_LE(plan.bounds[j][r], plan.bounds[j + 1][r]) << test.keys << ", run " << r;
        EXPECT_TRUE(runs[r].line_starts.contains(plan.bounds[j + 1][r])) << test.keys;
      }
      stretches += Merge(inputs, plan.bounds[j], plan.bounds[j + 1], layout, order);
    }
    EXPECT_EQ(plan.bounds.front(), std::vector<std::uint64_t>(runs.size(), 0));
    for (std::size_t r = 0; r < runs.size(); ++r) {
      EXPECT_EQ(plan.bounds.back()[r], runs[r].text.size()) << test.keys;
    }
    if (test.transitive) {
      EXPECT_EQ(stretches, Merge(inputs, plan.bounds.front(), plan.bounds.back(), layout, order))
          << test.keys;
    }
  }
}

}  // namespace
}  // namespace qm

// The captions of the sort keys and output items in the pages' lists.
#include "wizard/captions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sort_job.h"

namespace qm {
namespace {

TEST(SortFormat, CaptionsNameColumnNumberAndLetters) {
  SortJob job;
  job.ParseSortFormat("3;28D;2N;1T;");
  EXPECT_EQ(SortKeyCaptions(job.sort_keys()),
            (std::vector<std::string>{"Column 3(C)", "Column 28(AB)", "Column 2(B), number",
                                      "Column 1(A), text"}));
}

TEST(OutputFormat, CaptionsCountColumnItemsAndShowATab) {
  SortJob job;
  job.ParseOutputFormat("<<3>>\t<<1>>, ");
  EXPECT_EQ(OutputItemCaptions(job.output_items()),
            (std::vector<std::string>{"Column 3(A)", "\\t", "Column 1(B)", ", "}));
}

}  // namespace
}  // namespace qm

#include "app/console_progress.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(ProgressMeter, MovesOverTwoHundredPositions) {
  ProgressMeter meter(1000);
  EXPECT_EQ(meter.Advance(250), 50);
  EXPECT_EQ(meter.Advance(250), 100);
  EXPECT_EQ(meter.Advance(500), 200);
  EXPECT_EQ(meter.Advance(500), 300);  // more than the total: past the end

  ProgressMeter empty(0);
  EXPECT_EQ(empty.Advance(100), 0);

  ProgressMeter huge(std::uint64_t{1} << 40);
  EXPECT_EQ(huge.Advance(std::uint64_t{1} << 39), 100);

  // A file that grew after its size was summed: far past the end, clamped.
  ProgressMeter grown(10);
  EXPECT_EQ(grown.Advance(std::uint64_t{1} << 40), INT32_MAX);
  EXPECT_EQ(grown.Advance(UINT64_MAX), INT32_MAX);
}

TEST(ConsoleProgress, ALineFarPastTheTotalIsFullAndNamesTheFileSafely) {
  ConsoleProgress progress(10, stderr, false);
  progress.SetCurrentFile("/data/\x1b[2J.csv");
  progress.Step(std::uint64_t{1} << 40);
  const std::string line = progress.Line();
  EXPECT_EQ(line.substr(0, 37), "[##############################] 100%");
  EXPECT_EQ(line.substr(line.size() - 17), "/data/\\x1b[2J.csv");
}

TEST(ConsoleProgress, DrawsOneLineOnlyWhenAskedTo) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  {
    ConsoleProgress progress(2000000, out, true);
    progress.SetCurrentFile("/data/a.csv");
    progress.Step(1000000);
    EXPECT_EQ(progress.Line(),
              "[###############               ] 50%  1.0 MB of 2.0 MB  /data/a.csv");
  }
  std::fclose(out);
  const std::string written(buffer, size);
  std::free(buffer);
  EXPECT_NE(written.find("50%"), std::string::npos);
  EXPECT_EQ(written.substr(written.size() - 4), "\r\033[K");  // the line is cleared at the end

  ConsoleProgress quiet(100, stderr, false);
  quiet.Step(50);  // draws nothing, and must not fail
}

}  // namespace
}  // namespace qm

#include "script/job_settings.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// A guessed delimiter fills a job without one and gives way to the guess
// for another file specification; a chosen one stays. A guess is typed so
// that it decodes back to itself.
TEST(JobSettings, AGuessFillsNoDelimiterOrReplacesAGuessForAnotherSpecification) {
  JobSettings settings;
  settings.file_specification = "/a/*.csv";
  settings.TakeGuessedDelimiter('\\');
  EXPECT_EQ(settings.delimiter_as_typed, "\\\\");
  EXPECT_EQ(settings.decoded_delimiter, "\\");
  settings.TakeGuessedDelimiter(',');  // the same specification
  EXPECT_EQ(settings.decoded_delimiter, "\\");

  settings.file_specification = "/b/*.tsv";
  settings.TakeGuessedDelimiter('\t');
  EXPECT_EQ(settings.delimiter_as_typed, "\\t");
  EXPECT_EQ(settings.decoded_delimiter, "\t");

  settings.SetDelimiter(";");
  settings.file_specification = "/c/*.csv";
  settings.TakeGuessedDelimiter(',');
  EXPECT_EQ(settings.decoded_delimiter, ";");
}

}  // namespace
}  // namespace qm

/*
 * Checks first how #include lines are read, then what the layer table says of single includes,
 * then the real source tree. The first two tests hand ParseIncludes small texts and touch no
 * files; the second passes the result on to Break. The last one walks the folders under
 * QM_SOURCE_DIR, which has to come from the build, so a forbidden include in a layer folder fails
 * here with its file, line and reason.
 */
#include "tests/layers/include_rules.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qm::layers {
namespace {

TEST(IncludeRules, ReadTheIncludeLinesAsThePreprocessorDoes) {
  const std::vector<Include> includes = ParseIncludes("engine/a.cpp",
                                                      "#include \"engine/a.h\"\n"
                                                      "\n"
                                                      "  #  include <vector>  // a comment\n"
                                                      "#include_next <stdio.h>\n"
                                                      "#define INCLUDE \"res/string_table.h\"\n"
                                                      "#include QM_HEADER\n"
                                                      "\t#include\t\"pattern/b.h\"");
  ASSERT_EQ(includes.size(), 3u);
  EXPECT_EQ(includes[0].line, 1);
  EXPECT_EQ(includes[0].target, "engine/a.h");
  EXPECT_FALSE(includes[0].angled);
  EXPECT_EQ(includes[1].line, 3);
  EXPECT_EQ(includes[1].target, "vector");
  EXPECT_TRUE(includes[1].angled);
  EXPECT_EQ(includes[2].line, 7);
  EXPECT_EQ(includes[2].target, "pattern/b.h");
}

// A quoted target that begins with no layer folder breaks the table, which is why "sort_job.h" and
// "../app/run_job.h" fail even from engine/. Brackets do not get round the table: <app/run_job.h>
// is judged by its folder like a quoted one. Files in tests/ and bench/ lie in no layer, so Break
// lets them include anything.
TEST(IncludeRules, TellAnIncludeThatBreaksTheTableFromOneThatKeepsToIt) {
  const struct {
    const char* file;
    const char* target;  // as written after "#include "
    bool breaks;
  } cases[] = {
      {"res/string_table.h", "<span>", false},
      {"res/string_table.h", "\"platform/file.h\"", true},
      {"platform/resources.cpp", "\"res/string_table.h\"", false},
      {"platform/profile.cpp", "<QSettings>", true},
      {"pattern/escapes.cpp", "\"platform/byte_case.h\"", false},
      {"pattern/escapes.cpp", "\"engine/sort_job.h\"", true},
      {"engine/sort_job.cpp", "\"pattern/pattern_engine.h\"", false},
      {"engine/line_table.cpp", "\"res/string_table.h\"", true},
      {"engine/sort_job.cpp", "\"files/file_finder.h\"", true},
      {"engine/sort_job.cpp", "<QString>", true},
      {"engine/sort_job.cpp", "<engine/line_table.h>", false},
      {"engine/sort_job.cpp", "<app/run_job.h>", true},
      {"engine/sort_job.cpp", "\"../app/run_job.h\"", true},
      {"engine/sort_job.cpp", "\"sort_job.h\"", true},
      {"engine/sort_job.cpp", "\"tests/support/temp_dir.h\"", true},
      {"files/file_finder.cpp", "\"engine/sort_job.h\"", true},
      {"script/job_settings.h", "\"engine/sort_key.h\"", false},
      {"script/job_settings.h", "\"files/file_finder.h\"", true},
      {"script/job_settings.h", "\"app/run_job.h\"", true},
      {"app/run_job.cpp", "\"res/string_table.h\"", false},
      {"app/run_job.cpp", "\"files/file_finder.h\"", false},
      {"app/run_job.cpp", "\"wizard/sort_sheet.h\"", true},
      {"app/run_job.cpp", "<QCoreApplication>", true},
      {"wizard/framework/dialog.cpp", "\"wizard/framework/dialog_units.h\"", false},
      {"wizard/framework/dialog.cpp", "\"res/resource_ids.h\"", false},
      {"wizard/framework/dialog.cpp", "<QDialog>", false},
      {"wizard/framework/drop_combo_box.h", "\"script/file_name_list.h\"", true},
      {"wizard/framework/dialog.cpp", "\"app/command_args.h\"", true},
      {"wizard/framework/dialog.cpp", "\"wizard/sort_page.h\"", true},
      {"wizard/sort_page.cpp", "\"wizard/framework/property_page.h\"", false},
      {"wizard/sort_page.cpp", "\"app/run_job.h\"", false},
      {"wizard/sort_page.cpp", "\"desktop/write_icons.cpp\"", true},
      {"desktop/write_icons.cpp", "\"wizard/app_icon.h\"", false},
      {"desktop/write_icons.cpp", "<QGuiApplication>", false},
      {"desktop/write_icons.cpp", "\"wizard/sort_sheet.h\"", true},
      {"desktop/write_icons.cpp", "\"engine/sort_job.h\"", true},
      {"tests/engine/sort_key_test.cpp", "\"app/run_job.h\"", false},
      {"bench/make_csv.cpp", "<QString>", false},
  };
  for (const auto& c : cases) {
    const std::string line = std::string("#include ") + c.target;
    const std::vector<Include> includes = ParseIncludes(c.file, line);
    ASSERT_EQ(includes.size(), 1u) << line;
    EXPECT_EQ(!Break(includes[0]).empty(), c.breaks) << c.file << ": " << line;
  }
}

TEST(IncludeRules, HoldForEveryIncludeOfTheSourceTree) {
  // The views outlive the includes they were taken from: LayerOf returns the folder name held by
  // the layer table, not a piece of include.file.
  std::set<std::string_view> layers_read;
  for (const Include& include : ReadIncludes(QM_SOURCE_DIR)) {
    layers_read.insert(LayerOf(include.file));
    const std::string reason = Break(include);
    if (!reason.empty()) {
      ADD_FAILURE() << include.file << ":" << include.line << ": \"" << include.target
                    << "\": " << reason;
    }
  }
  // Without this check a layer from which nothing was read would pass unnoticed. It matters for
  // wizard/framework, which ReadIncludes reaches only by walking wizard/.
  for (const std::string_view layer : LayerFolders()) {
    EXPECT_TRUE(layers_read.contains(layer)) << "no include read in " << layer << "/";
  }
}

}  // namespace
}  // namespace qm::layers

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
  const std::vector<Include> includes = ParseIncludes(
      "engine/a.cpp",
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

TEST(IncludeRules, TellAnIncludeThatBreaksTheTableFromOneThatKeepsToIt) {
  const struct {
    const char* file;
    const char* include;
    bool breaks;
  } cases[] = {
      {"res/string_table.h", "#include <span>", false},
      {"res/string_table.h", "#include \"platform/file.h\"", true},
      {"platform/resources.cpp", "#include \"res/string_table.h\"", false},
      {"platform/profile.cpp", "#include <QSettings>", true},
      {"pattern/escapes.cpp", "#include \"platform/byte_case.h\"", false},
      {"pattern/escapes.cpp", "#include \"engine/sort_job.h\"", true},
      {"engine/sort_job.cpp", "#include \"pattern/pattern_engine.h\"", false},
      {"engine/line_table.cpp", "#include \"res/string_table.h\"", true},
      {"engine/sort_job.cpp", "#include \"files/file_finder.h\"", true},
      {"engine/sort_job.cpp", "#include <QString>", true},
      {"engine/sort_job.cpp", "#include <engine/line_table.h>", false},
      {"engine/sort_job.cpp", "#include <app/run_job.h>", true},
      {"engine/sort_job.cpp", "#include \"../app/run_job.h\"", true},
      {"engine/sort_job.cpp", "#include \"sort_job.h\"", true},
      {"engine/sort_job.cpp", "#include \"tests/support/temp_dir.h\"", true},
      {"files/file_finder.cpp", "#include \"engine/sort_job.h\"", true},
      {"script/job_settings.h", "#include \"engine/sort_key.h\"", false},
      {"script/job_settings.h", "#include \"files/file_finder.h\"", true},
      {"script/job_settings.h", "#include \"app/run_job.h\"", true},
      {"app/run_job.cpp", "#include \"res/string_table.h\"", false},
      {"app/run_job.cpp", "#include \"files/file_finder.h\"", false},
      {"app/run_job.cpp", "#include \"wizard/sort_sheet.h\"", true},
      {"app/run_job.cpp", "#include <QCoreApplication>", true},
      {"wizard/framework/dialog.cpp", "#include \"wizard/framework/dialog_units.h\"", false},
      {"wizard/framework/dialog.cpp", "#include \"res/resource_ids.h\"", false},
      {"wizard/framework/dialog.cpp", "#include <QDialog>", false},
      {"wizard/framework/drop_combo_box.h", "#include \"script/file_name_list.h\"", true},
      {"wizard/framework/dialog.cpp", "#include \"app/command_args.h\"", true},
      {"wizard/framework/dialog.cpp", "#include \"wizard/sort_page.h\"", true},
      {"wizard/sort_page.cpp", "#include \"wizard/framework/property_page.h\"", false},
      {"wizard/sort_page.cpp", "#include \"app/run_job.h\"", false},
      {"wizard/sort_page.cpp", "#include \"desktop/write_icons.cpp\"", true},
      {"desktop/write_icons.cpp", "#include \"wizard/app_icon.h\"", false},
      {"desktop/write_icons.cpp", "#include <QGuiApplication>", false},
      {"desktop/write_icons.cpp", "#include \"wizard/sort_sheet.h\"", true},
      {"desktop/write_icons.cpp", "#include \"engine/sort_job.h\"", true},
      {"tests/engine/sort_key_test.cpp", "#include \"app/run_job.h\"", false},
      {"bench/make_csv.cpp", "#include <QString>", false},
  };
  for (const auto& c : cases) {
    const std::vector<Include> includes = ParseIncludes(c.file, c.include);
    ASSERT_EQ(includes.size(), 1u) << c.include;
    EXPECT_EQ(!Break(includes[0]).empty(), c.breaks) << c.file << ": " << c.include;
  }
}

TEST(IncludeRules, HoldForEveryIncludeOfTheSourceTree) {
  std::set<std::string_view> layers_read;
  for (const Include& include : ReadIncludes(QM_SOURCE_DIR)) {
    layers_read.insert(LayerOf(include.file));
    const std::string reason = Break(include);
    if (!reason.empty()) {
      ADD_FAILURE() << include.file << ":" << include.line << ": \"" << include.target
                    << "\": " << reason;
    }
  }
  for (const std::string_view layer : LayerFolders()) {
    EXPECT_TRUE(layers_read.contains(layer)) << "no include read in " << layer << "/";
  }
}

}  // namespace
}  // namespace qm::layers

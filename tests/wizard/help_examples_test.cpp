// Every example of the help page, run through the program: the page marks
// each one as a table row whose class names its kind and whose cells' classes
// name its parts, each value of a part in a <code> element. A part that the
// page shows wrong, or a kind this test does not know, fails.
//
// On the page "␣" stands for a blank and "⇥" for a tab, so that no example
// holds white space that the window would not show as written.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/run_job.h"
#include "engine/sort_job.h"
#include "pattern/escapes.h"
#include "pattern/search_replace.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "tests/pattern/pattern_test_support.h"
#include "tests/support/temp_dir.h"

namespace qm {
namespace {

using Values = std::vector<std::string>;

struct Example {
  std::string kind;
  std::map<std::string, Values> parts;
  std::string row;  // as written, for the failure message

  const Values& operator[](const std::string& part) const {
    static const Values kNone;
    const auto it = parts.find(part);
    return it == parts.end() ? kNone : it->second;
  }
  const std::string& one(const std::string& part) const {
    static const std::string kMissing;
    const Values& values = (*this)[part];
    EXPECT_EQ(values.size(), 1u) << part << " in " << row;
    return values.empty() ? kMissing : values.front();
  }
};

std::string HelpPage() {
  QFile page(":/help/help.html");
  EXPECT_TRUE(page.open(QIODevice::ReadOnly));
  return page.readAll().toStdString();
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The text between the next `open` from `from` on and the `close` after it,
// moving `from` past them.
bool Between(const std::string& html, std::size_t& from, std::string_view open,
             std::string_view close, std::string& inside) {
  const std::size_t start = html.find(open, from);
  if (start == std::string::npos) return false;
  const std::size_t stop = html.find(close, start + open.size());
  if (stop == std::string::npos) return false;
  inside = html.substr(start + open.size(), stop - start - open.size());
  from = stop + close.size();
  return true;
}

// A value as the example means it, after checking that the window shows it
// as written.
std::string Decoded(std::string code, const std::string& row) {
  ReplaceAll(code, "<b>", "[");
  ReplaceAll(code, "</b>", "]");
  EXPECT_EQ(code.find_first_of("<\t\n"), std::string::npos) << code << " in " << row;
  EXPECT_EQ(code.find("  "), std::string::npos) << "blanks run together: " << code;
  EXPECT_TRUE(code.empty() || (code.front() != ' ' && code.back() != ' ')) << code;
  ReplaceAll(code, "␣", " ");
  ReplaceAll(code, "⇥", "\t");
  ReplaceAll(code, "&lt;", "<");
  ReplaceAll(code, "&gt;", ">");
  ReplaceAll(code, "&quot;", "\"");
  ReplaceAll(code, "&amp;", "&");
  return code;
}

// Each cell: <td class="part"> with values in <code> elements; text outside
// them explains and is not read.
Example ReadRow(const std::string& kind, const std::string& row) {
  Example example{kind, {}, row};
  std::size_t at = 0;
  std::string cell_class;
  std::string cell;
  while (Between(row, at, "<td class=\"", "\"", cell_class) &&
         Between(row, at, ">", "</td>", cell)) {
    Values& values = example.parts[cell_class];
    std::size_t in_cell = 0;
    std::string code;
    while (Between(cell, in_cell, "<code>", "</code>", code)) values.push_back(Decoded(code, row));
  }
  return example;
}

std::vector<Example> ReadExamples(const std::string& html) {
  std::vector<Example> examples;
  std::size_t at = 0;
  std::string kind;
  std::string row;
  while (Between(html, at, "<tr class=\"", "\"", kind) && Between(html, at, ">", "</tr>", row)) {
    examples.push_back(ReadRow(kind, row));
  }
  return examples;
}

// The text the page shows with what `expression` finds in bold, each match
// in brackets: the page's text without its bold parts, searched.
std::string Found(const std::string& expression, const std::string& shown,
                  const PatternOptions& options = {}) {
  std::string text = shown;
  std::erase(text, '[');
  std::erase(text, ']');
  const std::string found = test::Bracketed(expression, text, options);
  return found.empty() ? text : found;
}

// Runs a job over the lines, delimited by ",", and returns the output lines.
Values RunLines(const std::string& sort_format, const std::string& output_format,
                const Values& lines) {
  test::TempDir dir;
  std::string input;
  for (const std::string& line : lines) input += line + "\n";
  test::WriteFile(dir / "in.csv", input);
  SortJob job;
  job.set_delimiter(',');
  job.ParseSortFormat(sort_format);
  RecordingReporter messages;
  const ScopedReporter scope(messages);
  EXPECT_TRUE(job.ProcessFile(dir / "in.csv", dir / "out.csv", 1000000, output_format, nullptr));
  for (const std::string& text : messages.texts()) ADD_FAILURE() << text;
  Values out;
  const std::string written = test::ReadFile(dir / "out.csv");
  for (std::size_t at = 0, end; (end = written.find('\n', at)) != std::string::npos; at = end + 1) {
    out.push_back(written.substr(at, end - at));
  }
  return out;
}

void CheckMatch(const Example& e) {
  EXPECT_EQ(Found(e.one("search"), e.one("found")), e.one("found"));
}

// The UNIX notation finds what the program's own notation finds.
void CheckUnix(const Example& e) {
  EXPECT_EQ(Found(e.one("search"), e.one("found"), {.unix_notation = true}), e.one("found"));
  EXPECT_EQ(Found(e.one("own"), e.one("found")), e.one("found"));
}

// One item rewrites the texts in turn, so that its counters run on.
void CheckReplace(const Example& e) {
  SearchReplace item;
  item.SetSearch(e.one("search"), e.one("replace"));
  item.Compile();
  Values results;
  for (const std::string& text : e["text"]) {
    std::string out;
    item.Apply(text.data(), static_cast<std::int32_t>(text.size()), out);
    results.push_back(out);
  }
  EXPECT_EQ(results, e["result"]);
}

void CheckEscape(const Example& e) {
  std::string decoded = e.one("written");
  DecodeEscapes(decoded);
  Values bytes;
  for (const unsigned char byte : decoded) bytes.push_back(std::to_string(byte));
  EXPECT_EQ(bytes, e["bytes"]);
}

void CheckOutput(const Example& e) {
  EXPECT_EQ(RunLines("", e.one("format"), e["lines"]), e["result"]);
}

// The lines are written back as they were read, column by column.
void CheckSort(const Example& e) {
  const Values& lines = e["lines"];
  ASSERT_FALSE(lines.empty());
  std::string format = "<<1>>";
  const auto columns = std::count(lines.front().begin(), lines.front().end(), ',') + 1;
  for (int i = 2; i <= columns; ++i) format += ",<<" + std::to_string(i) + ">>";
  EXPECT_EQ(RunLines(e.one("format"), format, lines), e["result"]);
}

// The specification names the folder /data, which here is a fresh one that
// holds the files of the example.
void CheckFiles(const Example& e) {
  test::TempDir dir;
  const std::string data = dir / "data";
  CreateFolder(data);
  for (const std::string& name : e["files"]) {
    for (std::size_t slash = 0; (slash = name.find('/', slash + 1)) != std::string::npos;) {
      CreateFolder(data + "/" + name.substr(0, slash));
    }
    test::WriteFile(data + "/" + name, "x\n");
  }
  JobSettings settings;
  settings.file_specification = e.one("spec");
  ASSERT_EQ(settings.file_specification.rfind("/data", 0), 0u);
  settings.file_specification.replace(0, 5, data);
  settings.search_subdirectories = e.one("subfolders") == "yes" ? 1 : 0;
  FileFinder finder;
  std::string directory;
  PrepareFileList(settings, finder, directory);
  Values selected;
  for (const std::string_view path : finder.Files()) {
    selected.emplace_back(path.substr(directory.size()));
  }
  EXPECT_EQ(selected, e["selected"]);
}

TEST(HelpExamples, EveryExampleIsWhatTheProgramDoes) {
  MemoryProfileStore settings;
  const ScopedProfileStore scope(settings);
  const std::map<std::string, void (*)(const Example&)> checks = {
      {"match", CheckMatch},   {"unix", CheckUnix},     {"replace", CheckReplace},
      {"escape", CheckEscape}, {"output", CheckOutput}, {"sort", CheckSort},
      {"files", CheckFiles},
  };
  std::map<std::string, int> seen;
  for (const Example& e : ReadExamples(HelpPage())) {
    SCOPED_TRACE(e.row);
    const auto check = checks.find(e.kind);
    if (check == checks.end()) {
      ADD_FAILURE() << "an example of an unknown kind: " << e.kind;
      continue;
    }
    ++seen[e.kind];
    check->second(e);
  }
  // A page whose markup this reading no longer finds would pass empty.
  for (const auto& [kind, check] : checks) EXPECT_GT(seen[kind], 0) << kind;
}

}  // namespace
}  // namespace qm

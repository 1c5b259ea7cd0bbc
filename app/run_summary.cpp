/*
 * Turns the outcomes of a run into text. SummaryText puts the line of SummaryCounts above the rows
 * of SummaryRows, which sorts the files by their Result and lets Row lay out each one: the input
 * path, then what happened, then its messages.
 */
#include "app/run_summary.h"

#include <algorithm>

#include "platform/quoted_name.h"

namespace qm {
namespace {

using Result = FileOutcome::Result;

constexpr char kIndent[] = "\n    ";

// What happened, as the rows' second line says it.
std::string Happened(const FileOutcome& file) {
  const std::string output = EscapeControlBytes(file.output);
  switch (file.result) {
    case Result::kRefused:
      // The colon announces the messages that Row puts below this line.
      return file.messages.empty() ? "not written" : "not written:";
    case Result::kKept:
      return "not written: " + output + " exists and was kept";
    case Result::kCancelled:
      return "cancelled: nothing was written";
    case Result::kNotProcessed:
      return "not processed: the run was cancelled";
    case Result::kWritten:
      return "written to " + output;
  }
  return {};
}

std::string Row(const FileOutcome& file) {
  std::string row = EscapeControlBytes(file.input) + kIndent + Happened(file);
  for (const std::string& message : file.messages) {
    // A message of several lines keeps them all under the file.
    std::string indented = message;
    // Moving on by the 5 characters of kIndent steps over the line break just put in, which would
    // otherwise be found again without end. In "a\nb" the break at 1 is replaced and the search
    // goes on at 6, the "b".
    for (std::string::size_type at = 0; (at = indented.find('\n', at)) != std::string::npos;
         at += 5) {
      indented.replace(at, 1, kIndent);
    }
    row += kIndent + indented;
  }
  return row;
}

}  // namespace

std::string SummaryCounts(const RunSummary& summary) {
  std::size_t written = 0;
  std::size_t cancelled = 0;
  for (const FileOutcome& file : summary.files) {
    written += file.result == Result::kWritten;
    cancelled += file.result == Result::kCancelled || file.result == Result::kNotProcessed;
  }
  // Cancelled files are part of this count: 3 written, 1 refused and 1 cancelled give "3 files
  // written, 2 not written (1 cancelled)".
  const std::size_t not_written = summary.files.size() - written;
  std::string counts = std::to_string(written) + (written == 1 ? " file" : " files") +
                       " written, " + std::to_string(not_written) + " not written";
  if (cancelled > 0) counts += " (" + std::to_string(cancelled) + " cancelled)";
  return counts;
}

std::vector<std::string> SummaryRows(const RunSummary& summary) {
  std::vector<const FileOutcome*> files;
  for (const FileOutcome& file : summary.files) files.push_back(&file);
  // Compares the enumerators by their place in Result, so moving one there changes the summary.
  std::stable_sort(files.begin(), files.end(), [](const FileOutcome* a, const FileOutcome* b) {
    return a->result < b->result;
  });
  std::vector<std::string> rows;
  for (const FileOutcome* file : files) rows.push_back(Row(*file));
  return rows;
}

std::string SummaryText(const RunSummary& summary) {
  std::string text = SummaryCounts(summary) + "\n";
  for (const std::string& row : SummaryRows(summary)) text += "\n" + row + "\n";
  return text;
}

}  // namespace qm

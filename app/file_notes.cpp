/*
 * Turns the counts in FileNotes into at most two sentences, lines too wide first, then lines that
 * end inside quotes; when both counts are zero the list is empty.
 */
#include "app/file_notes.h"

#include "platform/quoted_name.h"

namespace qm {
namespace {

// Callers put the verb into both forms, so that it agrees with the number.
std::string Count(std::uint64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::vector<std::string> DescribeNotes(const FileNotes& notes, const std::string& source,
                                       std::uint32_t columns_written) {
  std::vector<std::string> sentences;
  const std::string subject = QuotedName(source) + ": ";
  // With 3 wide lines, 5 columns written and a widest of 8 it reads "3 lines have more than the 5
  // columns", ending in "(up to 8)".
  if (notes.wide_lines > 0) {
    sentences.push_back(subject + Count(notes.wide_lines, "line has", "lines have") +
                        " more than the " + Count(columns_written, "column", "columns") +
                        " that the output definition writes (up to " +
                        std::to_string(notes.widest) + ").");
  }
  if (notes.open_quote_lines > 0) {
    const bool one = notes.open_quote_lines == 1;
    sentences.push_back(subject + Count(notes.open_quote_lines, "line ends", "lines end") +
                        " inside quotes; a line break inside a quoted field is not supported, "
                        "and " + (one ? "that record was" : "those records were") +
                        " sorted as separate lines.");
  }
  return sentences;
}

}  // namespace qm

/*
 * Turns the reasons for not sorting a file into warnings for the user. Each reporter builds one
 * sentence from the quoted source name, the line number or sizes its caller passes, and the
 * counting helpers, then shows it through ShowWarning or hands a general case to ReportNoLines.
 * Nothing is returned or stored, so stopping the sort stays with the caller, as SortRead does by
 * returning false after a report.
 */
#include "engine/refusals.h"

#include "engine/line_table.h"
#include "platform/messages.h"
#include "platform/quoted_name.h"

namespace qm {
namespace {

std::string LinesToSkip(std::int32_t lines) {
  return std::to_string(lines) + (lines == 1 ? " line" : " lines") + " to skip";
}

std::string Bytes(std::uint32_t bytes) {
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

// What a chunk holds: the lines to skip keep their place at the buffer's
// start.
std::string ChunkRoom(std::int32_t lines_to_skip, std::uint32_t buffer_size,
                      std::uint32_t chunk_size) {
  // Equal sizes mean the skipped lines took no room, so they go unmentioned. With a buffer of 100,
  // a chunk of 90 and 2 lines, the text is "the 90 bytes left in the buffer of 100 bytes after the
  // 2 lines to skip".
  return chunk_size == buffer_size
             ? "the buffer of " + Bytes(buffer_size)
             : "the " + Bytes(chunk_size) + " left in the buffer of " + Bytes(buffer_size) +
                   " after the " + LinesToSkip(lines_to_skip);
}

void ShowWarning(const std::string& text) {
  ShowMessage(text, MessageButtons::kOk, MessageIcon::kExclamation);
}

}  // namespace

void ReportNoLinesLeft(const std::string& source, std::int32_t lines_to_skip) {
  // With nothing skipped, a message blaming skipped lines would mislead.
  if (lines_to_skip <= 0) {
    ReportNoLines(NoLines::kOnlyBlankLines, source);
    return;
  }
  ShowWarning(QuotedName(source) + " has no line left after the " + LinesToSkip(lines_to_skip) +
              ".");
}

void ReportUnskippedLines(const std::string& source, std::int32_t lines_to_skip, bool binary,
                          bool whole_file, std::uint32_t read) {
  // Tested first because a zero byte can stop the skip whether or not the whole file was read.
  if (binary) {
    ReportNoLines(NoLines::kBinary, source);
  } else if (whole_file) {
    ReportNoLinesLeft(source, lines_to_skip);
  } else {
    // The bytes read stand for the buffer size here, since the file went on beyond them.
    ShowWarning("The " + LinesToSkip(lines_to_skip) + " of " + QuotedName(source) +
                (lines_to_skip == 1 ? " is" : " are") + " longer than the buffer of " +
                Bytes(read) + ".");
  }
}

void ReportLongLine(const std::string& source, std::int32_t lines_to_skip,
                    std::uint32_t buffer_size, std::uint32_t chunk_size) {
  ShowWarning("A line of " + QuotedName(source) + " is longer than " +
              ChunkRoom(lines_to_skip, buffer_size, chunk_size) + "; the file was not sorted.");
}

void ReportOpenQuote(const std::string& source, std::uint64_t line) {
  ShowWarning("The quote opened on line " + std::to_string(line) + " of " + QuotedName(source) +
              " is still open at the end of the file; the file was not sorted.");
}

void ReportLongRecord(const std::string& source, std::uint64_t line, std::int32_t lines_to_skip,
                      std::uint32_t buffer_size, std::uint32_t chunk_size) {
  // A record can span several lines, so the line of its quote is given to help find it.
  ShowWarning("The record of " + QuotedName(source) + " whose quote opens on line " +
              std::to_string(line) + " is longer than " +
              ChunkRoom(lines_to_skip, buffer_size, chunk_size) + "; the file was not sorted.");
}

}  // namespace qm

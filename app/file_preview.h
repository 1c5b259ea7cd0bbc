// The start of a job's first file as the previews see it, and the output
// definition made from it when a job names none: the wizard's pages and a
// job composed on the command line read a file the same way, so both make
// the same default.
//
// A preview text holds whole lines only (it is cut after its last line
// break, unless it holds a single line) and never more than kPreviewBytes.
// Its lines end as the run's do, at every carriage return and every line
// feed; a carriage return and a line feed together end one line. With
// `quoted_breaks` it holds whole records, whose line breaks inside double
// quotes are their fields' (engine/line_scan.h), and a line of the previews
// is such a record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

// The most a preview reads of a file.
inline constexpr std::size_t kPreviewBytes = 32767;

// The start of a file as the previews see it.
struct PreviewStart {
  // The lines to skip, each with its line feed, as far as they lie whole
  // within the file's first kPreviewBytes.
  std::string skipped_lines;
  // The text after them.
  std::string text;
};

// Reads the start of the file at `path`, with one read of each block, and
// its first `lines_to_skip` lines. A FileError propagates to the caller, who
// reports it.
PreviewStart ReadPreviewStart(const std::string& path, std::int32_t lines_to_skip,
                              bool quoted_breaks = false);

// The text of ReadPreviewStart alone.
std::string ReadPreviewText(const std::string& path, std::int32_t lines_to_skip,
                            bool quoted_breaks = false);

// Takes the next line off the front of `rest`: up to its line end (a
// carriage return, a line feed, or the two together), which `rest` moves
// past. Without a line end the whole rest is the line.
std::string_view NextLine(std::string_view& rest, bool quoted_breaks = false);

// The largest number of columns among the first `lines` lines of `text`;
// delimiters between double quotes do not split, and a zero delimiter never
// does. 0 for no lines.
std::int32_t CountColumns(std::string_view text, char delimiter, std::int32_t lines,
                          bool quoted_breaks = false);

// The default Output format: every column of the first `lines` lines of
// `text` once, in order, separated by the delimiter. Empty when the text
// has no line.
std::string DefaultOutputFormat(std::string_view text, char delimiter, std::int32_t lines,
                                bool quoted_breaks = false);

// The number of columns k when `format` is the default Output format for k
// columns (columns 1 to k joined by the delimiter), else 0. A single
// column is as often chosen as made, so "<<1>>" gives 0.
std::int32_t DefaultFormatColumns(std::string_view format, char delimiter);

}  // namespace qm

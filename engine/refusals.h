// Why a file is not sorted, said in words that name it (`source`). The
// lines to skip come first in every file and are counted in the messages
// about the room the buffer leaves.
#pragma once

#include <cstdint>
#include <string>

namespace qm {

// The file held no line to sort once its lines to skip were dropped.
void ReportNoLinesLeft(const std::string& source, std::int32_t lines_to_skip);

// Why the lines to skip could not be skipped in the `read` bytes at the
// file's start: a zero byte (`binary`), the end of a file read whole, or
// the end of the buffer.
void ReportUnskippedLines(const std::string& source, std::int32_t lines_to_skip, bool binary,
                          bool whole_file, std::uint32_t read);

// A line longer than the `chunk_size` bytes that a chunk holds, which is the
// buffer of `buffer_size` bytes less the lines to skip.
void ReportLongLine(const std::string& source, std::int32_t lines_to_skip,
                    std::uint32_t buffer_size, std::uint32_t chunk_size);

// Records across line breaks (engine/quoted_records.h): a quote opened on
// `line` of the file (counted from 1, the lines to skip among them) and
// still open at its end; a record carried on by such a quote and longer
// than a chunk, as for ReportLongLine.
void ReportOpenQuote(const std::string& source, std::uint64_t line);
void ReportLongRecord(const std::string& source, std::uint64_t line, std::int32_t lines_to_skip,
                      std::uint32_t buffer_size, std::uint32_t chunk_size);

}  // namespace qm

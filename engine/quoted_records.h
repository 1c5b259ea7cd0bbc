// Records whose quoted fields run on across line breaks ("Quoted Line
// Breaks"), when one cannot be sorted: a quote still open at the end of the
// file, or a record longer than the buffer. The file is then refused with
// the line that opened the quote carrying the record on, found here. These
// are looked for only once a file fails, by plain byte loops; the loads
// themselves scan records in engine/line_scan.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/file.h"

namespace qm {

// Where the quote opened that carries the record starting at data[begin]
// (outside quotes) past a line end: the quote that opened the first field
// met with a line break inside it; without one, the quote still open at
// `end`. Nullopt when there is neither.
std::optional<std::uint32_t> RunOnQuote(const char* data, std::uint32_t begin, std::uint32_t end);

// Where the quote opened that is still open at the end of data[0, length),
// which starts a record. Nullopt when every quote is closed there, and for
// binary data, which the load refuses in its own words.
std::optional<std::uint32_t> QuoteOpenAtEnd(const char* data, std::uint32_t length);

// The line, counted from 1, on which the text after `before` goes on: one
// more than the line breaks of `before`, a carriage return and a line feed
// together being one.
std::uint64_t LineNumberAfter(std::string_view before);

// The line of the byte at `offset` of `file`, read again from its start.
// The file's position is lost.
std::uint64_t LineNumberInFile(File& file, std::uint64_t offset);

}  // namespace qm

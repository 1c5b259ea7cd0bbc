// The output definition: an ordered list of items, each a literal text or an
// input column (optionally rewritten by its search and replacement and
// filled to a width), and the Output format text that stores it.
//
// Output format: literal text with column tokens between "<<" and ">>". A
// token is a column number, then optionally "W" width ["F"] fill text, then
// optionally tab search tab replacement tab, and then "S" when the search is
// case-sensitive. "<<" without a closing ">>" disappears; ">>" without an
// opening "<<" is literal text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/line_table.h"
#include "pattern/search_replace.h"

namespace qm {

class OutputItem : public SearchReplace {
 public:
  // From values: a negative width fills in front. An empty given text
  // becomes one blank; with no text (null) the text stays empty.
  OutputItem(std::int32_t column, std::int32_t width, const std::string* text);
  // From a token, the text between "<<" and ">>"; its search is written in
  // the UNIX notation when `unix_notation`.
  OutputItem(std::string_view token, bool unix_notation);

  bool is_column() const { return column >= 0; }
  // The item's piece of the Output format text.
  std::string Format() const;
  // Appends the item's contribution for a column value (null for none): the
  // value rewritten by the search and replacement, if any, on `lane`, then
  // filled.
  void AppendValue(std::string& out, const char* value, std::size_t length, std::size_t lane = 0);
  // The same, with the value as it stands: no search and replace, so no
  // counter steps.
  void AppendUnmodified(std::string& out, const char* value, std::size_t length) const;

  std::int32_t column = -1;  // counted from 0; negative: a literal text item
  std::int32_t pre_fill = 0;
  std::int32_t fill_width = 0;
  std::string text;  // fill text of a column item, literal text otherwise

 private:
  // Fills the value that `out` holds from `from` on.
  void Fill(std::string& out, std::size_t from) const;
};

using OutputItemList = std::vector<std::unique_ptr<OutputItem>>;

// How many columns `items` write when they are every column from the first
// on, in order, as they stand, with `delimiter` between them (the default
// output of a file): each output line is then the line as read up to that
// column (AppendFirstColumns). 0 when they are anything else.
std::uint32_t ColumnsInOrder(const OutputItemList& items, char delimiter);

// Parses an Output format text into `items` (replacing them), reading the
// searches in the UNIX notation when `unix_notation`.
void ParseOutputItems(std::string_view format, OutputItemList& items, bool unix_notation);
std::string FormatOutputItems(const OutputItemList& items);

// Appends one whole output line for `line`, ended by `line_end`, rewriting
// columns on `lane` of each item.
void BuildOutputLine(std::string& out, OutputItemList& items, const LineRecord& line,
                     std::string_view line_end, std::size_t lane = 0);
// The same with every column as it stands (AppendUnmodified): its columns,
// literal texts and fills, but no search and replace.
void BuildOutputLineUnmodified(std::string& out, const OutputItemList& items,
                               const LineRecord& line, std::string_view line_end);

}  // namespace qm

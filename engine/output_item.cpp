#include "engine/output_item.h"

#include <limits>

#include "platform/decimal.h"

namespace qm {
namespace {

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr char kCaseSensitiveFlag = 'S';

}  // namespace

OutputItem::OutputItem(std::int32_t column_index, std::int32_t width, const std::string* fill)
    : column(column_index),
      pre_fill(width < 0 ? 1 : 0),
      fill_width(width < 0 ? SaturateToInt32(-std::int64_t{width}) : width) {
  if (fill != nullptr) text = fill->empty() ? " " : *fill;
}

OutputItem::OutputItem(std::string_view token, bool unix_notation) {
  std::size_t pos = 0;
  column = SaturateToInt32(std::int64_t{ReadDecimal(token, pos)} - 1);
  if (pos < token.size() && (token[pos] == 'W' || token[pos] == 'w')) {
    ++pos;
    // Kept within reach of its negation, so that "-" and a width stay apart.
    const std::int32_t width = std::max(ReadDecimal(token, pos), -kInt32Max);
    fill_width = width;
    if (pos < token.size() && (token[pos] == 'F' || token[pos] == 'f') && width < 0) {
      pre_fill = 1;
      fill_width = -width;
    }
    // The text starts after the one character that follows the width.
    const std::size_t text_start = std::min(pos + 1, token.size());
    const std::size_t text_end = std::min(token.find('\t', text_start), token.size());
    text = token.substr(text_start, text_end - text_start);
    if (text.empty()) text = " ";
  }
  const std::size_t first_tab = token.find('\t', pos);
  if (first_tab == std::string_view::npos) return;
  const std::size_t second_tab = token.find('\t', first_tab + 1);
  if (second_tab == std::string_view::npos) return;
  const std::size_t third_tab = token.find('\t', second_tab + 1);
  if (third_tab == std::string_view::npos) return;
  // Readers that know no flags ignore what follows the third tab, so the
  // case-sensitive flag can travel there without breaking them.
  const bool case_sensitive = token.substr(third_tab + 1).starts_with(kCaseSensitiveFlag);
  SetSearch(token.substr(first_tab + 1, second_tab - first_tab - 1),
            token.substr(second_tab + 1, third_tab - second_tab - 1), case_sensitive ? 1 : 0,
            unix_notation);
  Compile();
}

std::string OutputItem::Format() const {
  if (!is_column()) return text;
  std::string out = "<<" + std::to_string(std::int64_t{column} + 1);
  if (!text.empty()) {
    out += 'W';
    if (pre_fill) out += '-';
    out += std::to_string(fill_width);
    out += 'F';
    out += text;
  }
  if (!search().empty()) {
    out += '\t';
    out += search();
    out += '\t';
    out += replacement();
    out += '\t';
    if (case_sensitive()) out += kCaseSensitiveFlag;
  }
  out += ">>";
  return out;
}

void OutputItem::AppendValue(std::string& out, const char* value, std::size_t length,
                             std::size_t lane) {
  if (value == nullptr || search().empty()) return AppendUnmodified(out, value, length);
  const std::size_t from = out.size();
  AppendApplied(value, SaturateToInt32(static_cast<std::int64_t>(length)), out, lane);
  Fill(out, from);
}

void OutputItem::AppendUnmodified(std::string& out, const char* value, std::size_t length) const {
  if (value == nullptr) {
    out += text;
    return;
  }
  const std::size_t from = out.size();
  out.append(value, length);
  Fill(out, from);
}

void OutputItem::Fill(std::string& out, std::size_t from) const {
  // A fill width above the value's length pads it with copies of the text,
  // cut so that the value reaches exactly the width; longer values stay.
  const std::size_t width = fill_width > 0 ? static_cast<std::size_t>(fill_width) : 0;
  const std::size_t length = out.size() - from;
  if (width <= length || text.empty()) return;
  const std::size_t pad = width - length;
  const std::size_t size = text.size();
  if (pre_fill) {
    // The last `pad` bytes of the text repeated: it starts part-way into one copy.
    out.insert(from, pad, ' ');
    for (std::size_t i = (size - pad % size) % size, n = 0; n < pad; ++n, i = (i + 1) % size) {
      out[from + n] = text[i];
    }
  } else {
    for (std::size_t n = 0; n < pad; ++n) out += text[n % size];
  }
}

void ParseOutputItems(std::string_view format, OutputItemList& items, bool unix_notation) {
  items.clear();
  auto add_literal = [&items](std::string_view literal) {
    if (literal.empty()) return;
    items.push_back(std::make_unique<OutputItem>(-1, 0, nullptr));
    items.back()->text = literal;
  };
  // Once no ">>" follows an opening "<<", none follows any later one either:
  // searching again from each of them would cost the square of the text.
  bool closes = true;
  for (std::size_t open; (open = format.find("<<")) != std::string_view::npos;) {
    add_literal(format.substr(0, open));
    format.remove_prefix(open + 2);
    const std::size_t close = closes ? format.find(">>") : std::string_view::npos;
    closes = close != std::string_view::npos;
    if (!closes) continue;
    items.push_back(std::make_unique<OutputItem>(format.substr(0, close), unix_notation));
    format.remove_prefix(close + 2);
  }
  add_literal(format);
  // A list keeps its items for a whole run, and can hold millions.
  items.shrink_to_fit();
}

std::uint32_t ColumnsInOrder(const OutputItemList& items, char delimiter) {
  if (items.size() % 2 == 0) return 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const OutputItem& item = *items[i];
    const bool fits = i % 2 == 0 ? item.column == static_cast<std::int32_t>(i / 2) &&
                                       item.search().empty() &&
                                       (item.fill_width <= 0 || item.text.empty())
                                 : !item.is_column() && item.text.size() == 1 &&
                                       item.text[0] == delimiter;
    if (!fits) return 0;
  }
  return static_cast<std::uint32_t>(items.size() / 2 + 1);
}

std::string FormatOutputItems(const OutputItemList& items) {
  std::string text;
  for (const auto& item : items) text += item->Format();
  return text;
}

namespace {

// Calls append(item, value, length) for each item in order, with no value
// for a literal text and none at all for a column the line lacks, then
// appends the terminator.
template <typename Append>
void BuildLine(std::string& out, const OutputItemList& items, const LineRecord& line,
               std::string_view line_end, Append append) {
  for (const auto& item : items) {
    if (!item->is_column()) {
      append(*item, nullptr, 0);
    } else if (static_cast<std::uint32_t>(item->column) < line.column_count()) {
      const auto c = static_cast<std::uint32_t>(item->column);
      append(*item, line.column(c), line.column_length(c));
    }
  }
  out += line_end;
}

}  // namespace

void BuildOutputLine(std::string& out, OutputItemList& items, const LineRecord& line,
                     std::string_view line_end, std::size_t lane) {
  BuildLine(out, items, line, line_end,
            [&out, lane](OutputItem& item, const char* value, std::size_t length) {
              item.AppendValue(out, value, length, lane);
            });
}

void BuildOutputLineUnmodified(std::string& out, const OutputItemList& items,
                               const LineRecord& line, std::string_view line_end) {
  BuildLine(out, items, line, line_end,
            [&out](const OutputItem& item, const char* value, std::size_t length) {
              item.AppendUnmodified(out, value, length);
            });
}

}  // namespace qm

#include "wizard/captions.h"

#include <cstdint>

#include "engine/line_table.h"
#include "platform/decimal.h"
#include "platform/resources.h"
#include "res/string_table.h"

namespace qm {
namespace {

// The caption of the column index `column` (counted from 0), with the
// letters of `lettered`.
std::string ColumnCaption(std::int32_t column, int lettered) {
  return FormatString(res::kIdsColumnCaption, SaturateToInt32(std::int64_t{column} + 1)) + "(" +
         ColumnLetters(lettered) + ")";
}

// ", number" or ", text" for a key that compares so; nothing for the default.
std::string KindCaption(CompareAs kind) {
  switch (kind) {
    case CompareAs::kNumber:
      return LoadString(res::kIdsNumberKeyCaption);
    case CompareAs::kText:
      return LoadString(res::kIdsTextKeyCaption);
    case CompareAs::kAuto:
      break;
  }
  return {};
}

}  // namespace

std::vector<std::string> SortKeyCaptions(const SortKeyList& keys) {
  std::vector<std::string> captions;
  for (const SortKey& key : keys) {
    captions.push_back(ColumnCaption(key.column, SaturateToInt32(std::int64_t{key.column} + 1)) +
                       KindCaption(key.compare_as));
  }
  return captions;
}

std::vector<std::string> OutputItemCaptions(const OutputItemList& items) {
  std::vector<std::string> captions;
  int counter = 1;
  for (const auto& item : items) {
    if (item->is_column()) {
      captions.push_back(ColumnCaption(item->column, counter++));
    } else {
      captions.push_back(item->text == "\t" ? "\\t" : item->text);
    }
  }
  return captions;
}

}  // namespace qm

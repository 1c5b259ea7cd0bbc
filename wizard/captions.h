// The captions of the sort column and output definition pages' lists, one
// per sort key or output item in list order. A column shows as "Column 3(C)":
// the string table's "Column %d" with its number counted from 1, and in
// parentheses the spreadsheet letters of its place (see ColumnLetters).
#pragma once

#include <string>
#include <vector>

#include "engine/output_item.h"
#include "engine/sort_key.h"

namespace qm {

// "Column 3(C)" for a key on column index 2: a key's letters are its
// column's. A key that compares as a number or as text says so after
// them: "Column 3(C), number".
std::vector<std::string> SortKeyCaptions(const SortKeyList& keys);

// "Column 3(A)" for the first column item (on column index 2): an item's
// letters count the column items before it. A literal text shows as it is,
// a lone tab as "\t".
std::vector<std::string> OutputItemCaptions(const OutputItemList& items);

}  // namespace qm

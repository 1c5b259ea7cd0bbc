/*
 * Finds texts by scanning the string table from the start, so the first entry with the number
 * wins.
 */
#include "platform/resources.h"

#include "res/string_table.h"

namespace qm {

std::string LoadString(int id) {
  for (const res::StringEntry& entry : res::kStringTable) {
    if (entry.id == id) return entry.text;
  }
  return {};
}

std::string FormatString(int id, int value) {
  std::string text = LoadString(id);
  const std::string::size_type at = text.find("%d");
  // Only the first "%d" is replaced; a text without one comes back unchanged.
  if (at != std::string::npos) text.replace(at, 2, std::to_string(value));
  return text;
}

}  // namespace qm

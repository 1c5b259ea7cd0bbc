#include "files/program_temporaries.h"

#include <algorithm>

namespace qm {
namespace {

constexpr std::size_t kUniqueLength = 6;

// `name` ends in `marker` followed by the unique characters.
bool EndsInUniqueSuffix(std::string_view name, std::string_view marker) {
  if (name.size() < marker.size() + kUniqueLength) return false;
  const std::string_view unique = name.substr(name.size() - kUniqueLength);
  const auto is_unique_character = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  };
  return std::all_of(unique.begin(), unique.end(), is_unique_character) &&
         name.substr(name.size() - kUniqueLength - marker.size(), marker.size()) == marker;
}

}  // namespace

bool IsHiddenOutputName(std::string_view name) {
  // At least one byte of the target's name between the dot and the marker.
  return name.size() > 1 + 3 + kUniqueLength && name.front() == '.' &&
         EndsInUniqueSuffix(name, ".QM");
}

bool IsSortRunName(std::string_view name) {
  return name.size() == 2 + kUniqueLength && EndsInUniqueSuffix(name, "QM");
}

}  // namespace qm

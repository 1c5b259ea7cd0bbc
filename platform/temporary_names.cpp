#include "platform/temporary_names.h"

#include <algorithm>

namespace qm {
namespace {

constexpr std::string_view kHiddenMarker = ".QM";

// `name` ends in `marker` followed by the unique characters.
bool EndsInUniqueSuffix(std::string_view name, std::string_view marker) {
  if (name.size() < marker.size() + kUniqueLength) return false;
  const std::string_view unique = name.substr(name.size() - kUniqueLength);
  const auto is_unique_character = [](char c) {
    return kUniqueCharacters.find(c) != std::string_view::npos;
  };
  return std::all_of(unique.begin(), unique.end(), is_unique_character) &&
         name.substr(name.size() - kUniqueLength - marker.size(), marker.size()) == marker;
}

}  // namespace

std::string HiddenOutputPrefix(const std::string& target) {
  const std::string::size_type slash = target.rfind('/');
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  return "." + name.substr(0, 200) + std::string(kHiddenMarker);
}

bool IsHiddenOutputName(std::string_view name) {
  // At least one byte of the target's name between the dot and the marker.
  return name.size() > 1 + kHiddenMarker.size() + kUniqueLength && name.front() == '.' &&
         EndsInUniqueSuffix(name, kHiddenMarker);
}

bool IsSortRunName(std::string_view name) {
  return name.size() == std::string_view(kSortRunPrefix).size() + kUniqueLength &&
         EndsInUniqueSuffix(name, kSortRunPrefix);
}

}  // namespace qm

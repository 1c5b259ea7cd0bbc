/*
 * Splits a file specification at one position into folder and masks, keeping an implied current
 * folder apart from the root.
 */
#include "files/file_specification.h"

#include <algorithm>

namespace qm {

bool DividedSpecification::HasMask() const {
  return masks.find_first_not_of(';') != std::string::npos;
}

DividedSpecification DivideFileSpecification(std::string_view specification) {
  const bool no_folder = specification.find('/') == std::string_view::npos;
  const std::string text =
      no_folder ? "./" + std::string(specification) : std::string(specification);
  // A "/" is present by now, so split is a valid position even without a ";".
  const std::size_t split = std::min(text.rfind('/'), text.find(';'));
  DividedSpecification divided;
  divided.before_split = text.substr(0, split);
  divided.masks = text.substr(split + 1);
  if (no_folder || (divided.before_split.empty() && text[split] == ';')) return divided;
  divided.directory = divided.before_split.empty() ? "/" : divided.before_split;
  // "/data/;a/b" splits at the ";" and has its slash already.
  if (divided.directory.back() != '/') divided.directory += '/';
  return divided;
}

}  // namespace qm

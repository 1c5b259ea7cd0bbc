#include "files/file_specification.h"

#include <algorithm>

namespace qm {

bool DividedSpecification::HasMask() const {
  return masks.find_first_not_of(';') != std::string::npos;
}

DividedSpecification DivideFileSpecification(std::string_view specification) {
  const std::string text = specification.find('/') == std::string_view::npos
                               ? "./" + std::string(specification)
                               : std::string(specification);
  const std::size_t split = std::min(text.rfind('/'), text.find(';'));
  DividedSpecification divided;
  divided.before_split = text.substr(0, split);
  divided.masks = text.substr(split + 1);
  divided.directory = divided.before_split;
  if (divided.directory.empty()) {
    divided.directory = text[split] == '/' ? "/" : "./";
  } else if (divided.directory.back() != '/') {
    divided.directory += '/';
  }
  return divided;
}

}  // namespace qm

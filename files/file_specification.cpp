#include "files/file_specification.h"

namespace qm {

DividedSpecification DivideFileSpecification(std::string_view specification) {
  DividedSpecification divided;
  std::size_t split = specification.rfind('/');
  if (split == std::string_view::npos) {
    divided.directory = specification;
    return divided;
  }
  split = std::min(split, specification.find(';'));
  divided.has_split_point = true;
  divided.before_split = specification.substr(0, split);
  divided.masks = specification.substr(split + 1);
  divided.directory = divided.before_split;
  if (divided.directory.empty() && specification[split] == '/') {
    divided.directory = "/";  // a mask in the root folder
  } else if (!divided.directory.empty() && divided.directory.back() != '/') {
    divided.directory += '/';
  }
  return divided;
}

}  // namespace qm

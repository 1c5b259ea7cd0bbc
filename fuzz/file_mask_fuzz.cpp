// Compiles an arbitrary file mask and matches arbitrary paths with it.
//
// Input: byte 0 is the length of the mask, then the mask, then the path
// (below the search root /data/).

#include <algorithm>
#include <cstdint>
#include <string>

#include "pattern/file_mask.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t mask_length = std::min<std::size_t>(data[0], size - 1);
  std::string mask(reinterpret_cast<const char*>(data + 1), mask_length);
  const std::string path =
      "/data/" +
      std::string(reinterpret_cast<const char*>(data + 1 + mask_length), size - 1 - mask_length);
  const std::string root = "/data/";
  qm::FileMask with_root(mask, 1, &root);
  with_root.Matches(path);
  qm::FileMask without_root(mask, 0, nullptr);
  without_root.Matches(path);
  return 0;
}

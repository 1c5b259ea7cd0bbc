// Decodes arbitrary texts: the result is never longer than the text.

#include <cstdint>
#include <string>

#include "pattern/escapes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  qm::DecodeEscapes(text);
  if (text.size() > size) __builtin_trap();
  return 0;
}

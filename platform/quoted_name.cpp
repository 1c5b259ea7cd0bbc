/*
 * Copies a name byte by byte for use in messages, spelling out the control bytes.
 */
#include "platform/quoted_name.h"

namespace qm {

std::string EscapeControlBytes(std::string_view text) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass unchanged, so UTF-8 names stay readable. Compared as signed chars
    // they would fall below 0x20.
    if (b >= 0x20 && b != 0x7F) {
      out += c;
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += "\\x";
      // The high half comes first: byte 0x1B becomes "\x1b".
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    }
  }
  return out;
}

std::string QuotedName(std::string_view name) {
  return "\"" + EscapeControlBytes(name) + "\"";
}

}  // namespace qm

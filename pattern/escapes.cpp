#include "pattern/escapes.h"

#include <cstdint>
#include <string_view>

namespace qm {
namespace {

constexpr std::string_view kNamedKeys = "abfnrtv?'\"\\";
constexpr std::string_view kNamedBytes = "\a\b\f\n\r\t\v?'\"\\";

bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

int DigitValue(unsigned char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// Reads a number the way strtol does with base 0, from the first byte of
// `s` (a decimal digit); `used` becomes the number of bytes it took. Only the
// low eight bits are ever needed, so the value may wrap.
std::uint32_t ReadNumber(std::string_view s, std::size_t& used) {
  int base = 10;
  std::size_t i = 0;
  if (s[0] == '0') {
    base = 8;
    if (s.size() > 2 && (s[1] == 'x' || s[1] == 'X') && DigitValue(s[2]) < 16) {
      base = 16;
      i = 2;
    }
  }
  std::uint32_t value = 0;
  while (i < s.size() && DigitValue(s[i]) < base) value = value * base + DigitValue(s[i++]);
  used = i;
  return value;
}

}  // namespace

void DecodeEscapes(std::string& text) {
  std::string out;
  std::string_view s = text;
  for (std::size_t i = s.find('\\'); i != std::string_view::npos; i = s.find('\\')) {
    out.append(s.substr(0, i));
    if (i + 1 == s.size()) {
      s = {};
      break;
    }
    const unsigned char c = s[i + 1];
    const std::size_t key = kNamedKeys.find(static_cast<char>(c));
    if (key != std::string_view::npos) {
      out.push_back(kNamedBytes[key]);
      s.remove_prefix(i + 2);
      continue;
    }
    s.remove_prefix(i + 1);
    if (!IsDigit(c)) {
      out.push_back(static_cast<char>(c));
      s.remove_prefix(1);
      continue;
    }
    std::size_t used = 0;
    std::uint32_t value = ReadNumber(s, used);
    if (used > 3) value = ReadNumber(s.substr(0, 4), used);
    out.push_back(static_cast<char>(value & 0xFF));
    s.remove_prefix(used);
  }
  out.append(s);
  text = std::move(out);
}

}  // namespace qm

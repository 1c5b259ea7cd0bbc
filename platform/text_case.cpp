/*
 * Changes the case of a text and appends the result to the caller's string. In a UTF-8 locale each
 * character is decoded, mapped by the wide-character functions and encoded again; in other locales
 * the text is mapped byte by byte. Bytes that form no valid UTF-8 character are copied as they
 * are. The text must not point into the output string, whose buffer may move as it grows.
 */
#include "platform/text_case.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwctype>

#include "platform/byte_case.h"

namespace qm {
namespace {

enum class Case { kUpper, kLower };

bool Utf8Locale() {
  // The locale is looked up on every call, so a later setlocale changes which path is taken.
  return MB_CUR_MAX > 1 && std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0;
}

bool IsCharacter(char32_t c) {
  return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// The length of the UTF-8 character that `text` begins with, with its code
// point in `c`; 0 when the first byte begins none: a byte below 0x80, a
// continuation byte, a sequence cut short, an overlong form, a surrogate or
// a code point beyond U+10FFFF.
std::size_t DecodeCharacter(std::string_view text, char32_t& c) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  char32_t least = 0;
  // 0xC0 and 0xC1 could only begin overlong forms and bytes above 0xF4 only code points past
  // U+10FFFF, so they keep length 0.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    least = 0x10000;
  }
  if (length == 0 || text.size() < length) return 0;
  // The mask keeps the lead byte's share of the code point: for length 3 it is 0x0F, so 0xE2 gives
  // 2, and the bytes E2 82 AC end as 0x20AC.
  c = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b & 0xC0) != 0x80) return 0;
    c = (c << 6) | (b & 0x3F);
  }
  // The least value for the length catches overlong forms: E0 80 80 decodes to 0, below 0x800, and
  // is refused.
  return c >= least && IsCharacter(c) ? length : 0;
}

// The caller must pass a valid code point, as nothing is checked here. U+00E9 takes the two-byte
// branch and becomes C3 A9.
void AppendCharacter(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

unsigned char ChangeByte(unsigned char b, Case to) {
  return to == Case::kUpper ? UpperByte(b) : LowerByte(b);
}

void AppendUtf8Case(std::string_view text, Case to, std::string& out) {
  while (!text.empty()) {
    const auto b = static_cast<unsigned char>(text[0]);
    char32_t c = 0;
    const std::size_t length = DecodeCharacter(text, c);
    if (length == 0) {
      // Length 0 covers ASCII as well as broken bytes, and only ASCII is mapped. Moving on by a
      // single byte lets decoding start afresh at the next one.
      out += static_cast<char>(b < 0x80 ? ChangeByte(b, to) : b);
      text.remove_prefix(1);
      continue;
    }
    const auto changed =
        static_cast<char32_t>(to == Case::kUpper ? std::towupper(c) : std::towlower(c));
    // Keeps the original character if the mapping yields something UTF-8 cannot encode.
    AppendCharacter(IsCharacter(changed) ? changed : c, out);
    text.remove_prefix(length);
  }
}

void AppendCase(std::string_view text, Case to, std::string& out) {
  if (Utf8Locale()) {
    AppendUtf8Case(text, to, out);
    return;
  }
  for (char c : text) out += static_cast<char>(ChangeByte(static_cast<unsigned char>(c), to));
}

}  // namespace

void AppendUpperCase(std::string_view text, std::string& out) {
  AppendCase(text, Case::kUpper, out);
}

void AppendLowerCase(std::string_view text, std::string& out) {
  AppendCase(text, Case::kLower, out);
}

}  // namespace qm

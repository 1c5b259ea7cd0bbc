/*
 * Checks the decoding of backslash escapes, first form by form in a table, then for NUL bytes and
 * for output that looks like a new escape.
 */
#include "pattern/escapes.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

using namespace std::string_literals;

std::string Decode(std::string text) {
  DecodeEscapes(text);
  return text;
}

// Numbers are decimal unless they start with 0 (octal) or 0x (hex), and keep their low byte: \1234
// is 1234 - 4 * 256 = 210, or \xD2. At most four decimal digits are read, so \12345 leaves the "5"
// as text.
TEST(DecodeEscapes, Table) {
  const struct {
    std::string written;
    std::string decoded;
  } cases[] = {
      {"a\\tb", "a\tb"},
      {"\\a\\b\\f\\n\\r\\t\\v", "\a\b\f\n\r\t\v"},
      {"\\?\\'\\\"", "?'\""},
      {"\\\\", "\\"},
      {"\\z", "z"},
      {"\\.", "."},
      {"ab\\", "ab"},
      {"\\65", "A"},
      {"\\065", "5"},
      {"\\0x41", "A"},
      {"\\0X4a", "J"},
      {"\\x41", "x41"},
      {"\\0", "\0"s},
      {"\\9", "\t"},
      {"\\10", "\n"},
      {"\\010", "\b"},
      {"\\09", "\0"s + "9"},
      {"\\0xg", "\0"s + "xg"},
      {"\\1234", "\xD2"},
      {"\\12345", "\xD2"s + "5"},
      {"\\0x414", "A4"},
      {"\\01234", "S4"},
      {"\\99999999999", "\x0F"s + "9999999"},
      {"plain text", "plain text"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.written), c.decoded) << c.written;
}

TEST(DecodeEscapes, KeepsNulBytesAndNeverDecodesItsOwnOutput) {
  EXPECT_EQ(Decode("a\0b\\\\n"s), "a\0b\\n"s);
  EXPECT_EQ(Decode("\\\\\\t"), "\\\t");
  // \92 is itself a backslash; it must not join the "n" after it into a line break.
  EXPECT_EQ(Decode("\\92n"), "\\n");
}

}  // namespace
}  // namespace qm

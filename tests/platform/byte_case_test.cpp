/*
 * Checks that byte case mapping changes ASCII letters and leaves their neighbours and high bytes
 * alone.
 */
#include "platform/byte_case.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(ByteCase, ChangesOnlyAsciiLettersBelow0x80) {
  EXPECT_EQ(UpperByte('a'), 'A');
  EXPECT_EQ(UpperByte('z'), 'Z');
  EXPECT_EQ(UpperByte('A'), 'A');
  EXPECT_EQ(UpperByte('['), '[');
  EXPECT_EQ(UpperByte('{'), '{');
  EXPECT_EQ(LowerByte('Q'), 'q');
  EXPECT_EQ(LowerByte('@'), '@');
}

TEST(ByteCase, LeavesHighBytesAloneInTheCLocale) {
  // An unsigned char counter would wrap from 0xFF to 0 and never end the loop.
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    EXPECT_EQ(UpperByte(static_cast<unsigned char>(byte)), byte);
    EXPECT_EQ(LowerByte(static_cast<unsigned char>(byte)), byte);
  }
}

}  // namespace
}  // namespace qm

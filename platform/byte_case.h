// Upper- and lower-casing of single bytes. Below 0x80 only the ASCII letters
// change. Bytes from 0x80 up follow the C library in the process's LC_CTYPE,
// which leaves them alone under UTF-8, so UTF-8 text is never corrupted.
#pragma once

namespace qm {

unsigned char UpperByte(unsigned char byte);
unsigned char LowerByte(unsigned char byte);

}  // namespace qm

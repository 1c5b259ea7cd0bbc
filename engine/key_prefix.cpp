#include "engine/key_prefix.h"

#include <cstddef>

#include "engine/decimal_number.h"

namespace qm {

namespace {

// The classes of number prefixes, 0x30 to 0x37 (see IsNumberPrefix and
// NumberPrefixIsWhole in the header).
constexpr unsigned kLow = 0x34;
constexpr unsigned kDot = 0x35;
constexpr unsigned kHigh = 0x36;
constexpr unsigned kProper = 0x37;
// The negative classes mirror the others below kLow: kProper becomes this.
constexpr unsigned kNegativeProper = 0x30;
constexpr std::uint64_t kLowerBits = (std::uint64_t{1} << 56) - 1;
constexpr std::size_t kMaxRun = 255;

unsigned char Folded(unsigned char c, bool fold) {
  return fold ? FoldCase(c) : c;
}

// The leading bits of a code, filled from the top down: a value that does
// not fit keeps only its top bits, as if the code went on and was cut there.
class PrefixBits {
 public:
  explicit PrefixBits(int width) : free_(width) {}

  bool Put(unsigned value, int width) {
    if (width > free_) {
      bits_ |= std::uint64_t{value} >> (width - free_);
      free_ = 0;
      left_out_ = true;
      return false;
    }
    free_ -= width;
    bits_ |= std::uint64_t{value} << free_;
    return true;
  }
  void LeaveOut() { left_out_ = true; }
  std::uint64_t bits() const { return bits_; }
  bool left_out() const { return left_out_; }

 private:
  std::uint64_t bits_ = 0;
  int free_;
  bool left_out_ = false;
};

// A byte after a run, in a code that keeps the order of bytes but gives the
// ones that numbers are written with (digits, '-', '.', '/') four bits
// instead of eight: the first four bits say which of them it is, or that
// eight more bits follow for a byte below '-' (1) or above '9' (15). No code
// starts with four zero bits, which are left for the text's end.
bool PutTailByte(PrefixBits& bits, unsigned char c) {
  if (c < '-') return bits.Put(1, 4) && bits.Put(c, 8);
  if (c <= '9') return bits.Put(c - '-' + 2, 4);
  return bits.Put(15, 4) && bits.Put(c, 8);
}

// A run's length: below 15 in four bits, otherwise 15 and eight more bits,
// 255 standing for 255 and more.
bool PutRunLength(PrefixBits& bits, std::size_t run) {
  if (run < 15) return bits.Put(static_cast<unsigned>(run), 4);
  if (!bits.Put(15, 4)) return false;
  if (run < kMaxRun) return bits.Put(static_cast<unsigned>(run), 8);
  bits.Put(kMaxRun, 8);
  bits.LeaveOut();
  return false;
}

void PutText(PrefixBits& bits, const unsigned char* text, bool fold) {
  for (; *text != '\0' && bits.Put(Folded(*text, fold), 8); ++text) {
  }
}

// A text that starts with a digit run, possibly empty.
void PutRun(PrefixBits& bits, const unsigned char* text, bool fold) {
  std::size_t run = 0;
  while (IsDigit(text[run])) ++run;
  if (!PutRunLength(bits, run)) return;
  for (std::size_t i = 0; i < run; ++i) {
    if (!bits.Put(text[i] - '0', 4)) return;
  }
  const unsigned char* rest = text + run;
  if (*rest == '.') {
    if (PutTailByte(bits, '.') && rest[1] != '\0') bits.LeaveOut();
    return;
  }
  for (; *rest != '\0' && PutTailByte(bits, Folded(*rest, fold)); ++rest) {
  }
}

std::uint64_t NumberPrefix(const unsigned char* text, bool fold) {
  const bool negative = *text == '-';
  if (negative) ++text;
  while (*text == '0') ++text;
  // The lowest bit says whether anything was left out.
  PrefixBits bits(55);
  unsigned number_class = 0;
  if (IsDigit(*text)) {
    number_class = kProper;
    PutRun(bits, text, fold);
  } else if (*text == '.') {
    number_class = kDot;
    PutRun(bits, text + 1, fold);
  } else {
    number_class = *text < '.' ? kLow : kHigh;
    PutText(bits, text, fold);
  }
  std::uint64_t lower = bits.bits() << 1 | (bits.left_out() ? 1 : 0);
  if (negative) {
    number_class = kNegativeProper + kProper - number_class;
    lower = ~lower & kLowerBits;
  }
  return std::uint64_t{number_class} << 56 | lower;
}

std::uint64_t TextPrefix(const unsigned char* text, bool fold) {
  PrefixBits bits(64);
  PutText(bits, text, fold);
  return bits.bits();
}

// The magnitude of a number other than zero in 62 bits, the last one set
// when something was left out.
std::uint64_t MagnitudeCode(const DecimalNumber& number) {
  constexpr std::int64_t kExponentBias = 1024;
  constexpr std::int64_t kLargestExponent = kExponentBias - 2;
  PrefixBits bits(61);
  if (number.exponent < -kLargestExponent || number.exponent > kLargestExponent) {
    bits.Put(number.exponent < 0 ? 1 : 2 * kExponentBias - 1, 11);
    bits.LeaveOut();
  } else {
    bits.Put(static_cast<unsigned>(number.exponent + kExponentBias), 11);
    const char* digit = number.digits;
    for (int group = 0; group < 5; ++group) {
      unsigned value = 0;
      for (int i = 0; i < 3; ++i) {
        value *= 10;
        if (digit != number.digits_end) {
          digit = PastPoint(digit);
          value += static_cast<unsigned>(*digit++ - '0');
        }
      }
      bits.Put(value, 10);
    }
    if (digit != number.digits_end) bits.LeaveOut();
  }
  return bits.bits() << 1 | (bits.left_out() ? 1 : 0);
}

std::uint64_t NumberKeyPrefix(const char* text, bool fold) {
  constexpr std::uint64_t kNumber = std::uint64_t{1} << 63;
  constexpr std::uint64_t kNotNegative = std::uint64_t{1} << 62;
  constexpr std::uint64_t kMagnitudeBits = kNotNegative - 1;
  DecimalNumber number;
  if (ReadDecimalNumber(text, number)) {
    if (number.sign == 0) return kNumber | kNotNegative;
    const std::uint64_t magnitude = MagnitudeCode(number);
    return number.sign > 0 ? kNumber | kNotNegative | magnitude
                           : kNumber | (~magnitude & kMagnitudeBits);
  }
  auto t = reinterpret_cast<const unsigned char*>(text);
  if (IsNumberLike(*t) || *t == '/') return std::uint64_t{'-'} << 55 | 1;
  // Seven bytes, and the top of the eighth cleared for the lowest bit.
  PrefixBits bits(63);
  PutText(bits, t, fold);
  return (bits.bits() & ~std::uint64_t{0x7F}) | (bits.left_out() ? 1 : 0);
}

}  // namespace

std::uint64_t KeyPrefix(const char* text, const SortKey& key) {
  auto t = reinterpret_cast<const unsigned char*>(text);
  const bool fold = !key.case_sensitive;
  switch (key.compare_as) {
    case CompareAs::kNumber:
      return NumberKeyPrefix(text, fold);
    case CompareAs::kText:
      return TextPrefix(t, fold);
    case CompareAs::kAuto:
      break;
  }
  if (IsNumberLike(*t)) return NumberPrefix(t, fold);
  return TextPrefix(t, fold);
}

}  // namespace qm

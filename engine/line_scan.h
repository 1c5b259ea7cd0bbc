// The scans that find lines and columns in a text, a stretch at a time.
//
// A scan goes through its text in stretches of 64 bytes. Each stretch is
// summed up first as bit masks, one bit per byte with the stretch's first
// byte in the lowest bit: `hits`, the bytes the scan must look at (line ends,
// binary bytes, the quote, the delimiter), and for line scans `text`, the
// bytes that make a line more than blank. The scan then visits only the set
// bits of `hits`, in order, so its cost follows the number of columns rather
// than the number of bytes. A stretch is compared 16 bytes at a time, with
// SSE2 where it is there (the x86-64 baseline), byte by byte elsewhere; no
// scan reads past its text.
//
// The rules are those of a plain byte loop: every carriage return and line
// feed ends a line; a quote toggles quoting, which every line starts
// without; a delimiter outside quotes ends a column; the quote test comes
// first, so a delimiter equal to the quote never splits; bytes 0 to 8 make a
// block binary. A line is loaded unless it holds nothing but blanks and tabs.
//
// Read as records (quoted line breaks), a line end met inside quotes belongs
// to the field, and only one outside quotes ends the record. The quote
// state is then never reset, so at any place it is the parity of the quotes
// since the start of the records: that is what lets a block be cut into
// pieces, and a file into chunks, at record ends.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qm {

constexpr char kLineQuote = '"';
constexpr std::uint32_t kStretch = 64;

inline bool IsLineEnd(unsigned char c) {
  return c == '\n' || c == '\r';
}
inline bool IsBinaryByte(unsigned char c) {
  return c <= 8;
}
inline bool IsBlankByte(unsigned char c) {
  return c == ' ' || c == '\t';
}

struct StretchMasks {
  std::uint64_t hits = 0;
  std::uint64_t text = 0;
};

// Adds the masks of 16 bytes, found at `shift` bytes into the stretch.
inline void AddSixteen(StretchMasks& masks, StretchMasks sixteen, std::uint32_t shift) {
  masks.hits |= sixteen.hits << shift;
  masks.text |= sixteen.text << shift;
}

#if defined(__SSE2__)
inline __m128i Equal(__m128i bytes, char c) {
  return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c));
}

// One bit for each byte of a comparison that is all ones.
inline std::uint64_t Bits(__m128i compared) {
  return static_cast<std::uint16_t>(_mm_movemask_epi8(compared));
}

// All ones in each byte that is a binary one (IsBinaryByte).
inline __m128i BinaryIn(__m128i bytes) {
  return _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(8)), bytes);
}
#endif

// The bytes a scan of a block's lines looks at.
class LineBytes {
 public:
  explicit LineBytes(char delimiter) : delimiter_(delimiter) {}

  StretchMasks Sixteen(const char* p) const {
    StretchMasks masks;
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i ends = _mm_or_si128(Equal(bytes, '\n'), Equal(bytes, '\r'));
    const __m128i binary = BinaryIn(bytes);
    const __m128i marks = _mm_or_si128(Equal(bytes, kLineQuote), Equal(bytes, delimiter_));
    const __m128i blanks = _mm_or_si128(Equal(bytes, ' '), Equal(bytes, '\t'));
    masks.hits = Bits(_mm_or_si128(_mm_or_si128(ends, binary), marks));
    masks.text = Bits(_mm_or_si128(ends, blanks)) ^ 0xFFFF;
#else
    for (std::uint32_t i = 0; i < 16; ++i) {
      const auto c = static_cast<unsigned char>(p[i]);
      const bool hit = IsLineEnd(c) || IsBinaryByte(c) || c == kLineQuote ||
                       c == static_cast<unsigned char>(delimiter_);
      masks.hits |= std::uint64_t{hit} << i;
      masks.text |= std::uint64_t{!IsLineEnd(c) && !IsBlankByte(c)} << i;
    }
#endif
    return masks;
  }

 private:
  char delimiter_;
};

// The bytes a split of one line looks at.
class ColumnBytes {
 public:
  ColumnBytes(char quote, char delimiter) : quote_(quote), delimiter_(delimiter) {}

  StretchMasks Sixteen(const char* p) const {
    StretchMasks masks;
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    masks.hits = Bits(_mm_or_si128(Equal(bytes, quote_), Equal(bytes, delimiter_)));
#else
    for (std::uint32_t i = 0; i < 16; ++i) {
      masks.hits |= std::uint64_t{p[i] == quote_ || p[i] == delimiter_} << i;
    }
#endif
    return masks;
  }

 private:
  char quote_;
  char delimiter_;
};

// The zero bytes of a loaded table's text, where its columns end.
class ZeroBytes {
 public:
  StretchMasks Sixteen(const char* p) const {
    StretchMasks masks;
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    masks.hits = Bits(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
#else
    for (std::uint32_t i = 0; i < 16; ++i) masks.hits |= std::uint64_t{p[i] == '\0'} << i;
#endif
    return masks;
  }
};

// The bytes that make a block binary.
class BinaryBytes {
 public:
  StretchMasks Sixteen(const char* p) const {
    StretchMasks masks;
#if defined(__SSE2__)
    masks.hits = Bits(BinaryIn(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))));
#else
    for (std::uint32_t i = 0; i < 16; ++i) {
      masks.hits |= std::uint64_t{IsBinaryByte(static_cast<unsigned char>(p[i]))} << i;
    }
#endif
    return masks;
  }
};

// The masks of the n bytes at p (n at most kStretch): 16 bytes at a time,
// the last 16 ending with the stretch (overlapping the ones before, which a
// byte gives the same bits), and only a stretch shorter than 16 through a
// zeroed copy.
template <typename Bytes>
StretchMasks MasksOf(const Bytes& bytes, const char* p, std::uint32_t n) {
  StretchMasks masks;
  if (n == kStretch) {
    for (std::uint32_t at = 0; at < kStretch; at += 16)
      AddSixteen(masks, bytes.Sixteen(p + at), at);
    return masks;
  }
  if (n < 16) {
    char padded[16] = {};
    std::memcpy(padded, p, n);
    masks = bytes.Sixteen(padded);
    const std::uint64_t inside = (std::uint64_t{1} << n) - 1;
    masks.hits &= inside;
    masks.text &= inside;
    return masks;
  }
  std::uint32_t at = 0;
  for (; at + 16 <= n; at += 16) AddSixteen(masks, bytes.Sixteen(p + at), at);
  if (at < n) AddSixteen(masks, bytes.Sixteen(p + n - 16), n - 16);
  return masks;
}

// Walks the lines of data[begin, end), which starts a line (with
// kQuotedBreaks: the records, data[begin] starting one). Calls
// split(column, p) at every delimiter p outside quotes, where `column`
// starts the column it ends, and end_line(line, p, column, loaded, quoted)
// at every line end p and, with p = end, for a last line without
// one; `line` and `column` start the line and its last column, `loaded` is
// false for an empty or blank line, and `quoted` says that a line break
// ended the line while a quote was open. Returns false at the first binary
// byte.
template <bool kQuotedBreaks = false, typename Split, typename EndLine>
bool WalkLines(const char* data, std::uint32_t begin, std::uint32_t end, char delimiter,
               Split split, EndLine end_line) {
  const LineBytes bytes(delimiter);
  std::uint32_t line = begin;
  std::uint32_t column = begin;
  bool quoted = false;
  bool text = false;  // the line has had a byte other than a blank or a tab
  for (std::uint32_t at = begin, n = 0; at < end; at += n) {
    n = std::min(kStretch, end - at);
    const StretchMasks masks = MasksOf(bytes, data + at, n);
    std::uint64_t text_ahead = masks.text;  // of the current line and the ones after it
    for (std::uint64_t hits = masks.hits; hits != 0; hits &= hits - 1) {
      const int bit = __builtin_ctzll(hits);
      const std::uint32_t p = at + bit;
      const auto c = static_cast<unsigned char>(data[p]);
      if (IsLineEnd(c)) {
        if constexpr (kQuotedBreaks) {
          if (quoted) continue;
        }
        const std::uint64_t before = (std::uint64_t{1} << bit) - 1;
        end_line(line, p, column, text || (text_ahead & before) != 0, quoted);
        text_ahead &= ~before;
        line = column = p + 1;
        quoted = text = false;
      } else if (IsBinaryByte(c)) {
        return false;
      } else if (c == kLineQuote) {
        quoted = !quoted;
      } else if (!quoted) {
        split(column, p);
        column = p + 1;
      }
    }
    text = text || text_ahead != 0;
  }
  if (line < end) end_line(line, end, column, text, false);
  return true;
}

// Calls split(column, p) at every delimiter p outside quotes of
// text[0, end), where `column` starts the column it ends; returns where the
// last column starts.
template <typename Split>
std::uint32_t WalkColumns(const char* text, std::uint32_t end, char quote, char delimiter,
                          Split split) {
  const ColumnBytes bytes(quote, delimiter);
  std::uint32_t column = 0;
  bool quoted = false;
  for (std::uint32_t at = 0, n = 0; at < end; at += n) {
    n = std::min(kStretch, end - at);
    std::uint64_t hits = MasksOf(bytes, text + at, n).hits;
    for (; hits != 0; hits &= hits - 1) {
      const std::uint32_t p = at + __builtin_ctzll(hits);
      if (text[p] == quote) {
        quoted = !quoted;
      } else if (!quoted) {
        split(column, p);
        column = p + 1;
      }
    }
  }
  return column;
}

// Calls found(p) at every zero byte p of data[begin, end), in order.
template <typename Found>
void ForEachZero(const char* data, std::uint32_t begin, std::uint32_t end, Found found) {
  const ZeroBytes zeros;
  for (std::uint32_t at = begin, n = 0; at < end; at += n) {
    n = std::min(kStretch, end - at);
    for (std::uint64_t hits = MasksOf(zeros, data + at, n).hits; hits != 0; hits &= hits - 1) {
      found(at + static_cast<std::uint32_t>(__builtin_ctzll(hits)));
    }
  }
}

// Where the nth zero byte (n from 1) of data[begin, end) is; `end` when it
// holds fewer.
inline std::uint32_t NthZero(const char* data, std::uint32_t begin, std::uint32_t end,
                             std::uint32_t n) {
  const ZeroBytes zeros;
  for (std::uint32_t at = begin, length = 0; at < end; at += length) {
    length = std::min(kStretch, end - at);
    // Lines have few columns: the bits are counted off one by one.
    for (std::uint64_t hits = MasksOf(zeros, data + at, length).hits; hits != 0;
         hits &= hits - 1) {
      if (--n == 0) return at + static_cast<std::uint32_t>(__builtin_ctzll(hits));
    }
  }
  return end;
}

// True when data[0, length) holds a byte that makes a block binary.
inline bool HasBinaryByte(const char* data, std::uint32_t length) {
  const BinaryBytes binary;
  for (std::uint32_t at = 0, n = 0; at < length; at += n) {
    n = std::min(kStretch, length - at);
    if (MasksOf(binary, data + at, n).hits != 0) return true;
  }
  return false;
}

// True when data[begin, end) holds an odd number of quotes: read as
// records, it leaves a quote open that was closed at `begin`, or closes one
// that was open there.
inline bool QuotesOdd(const char* data, std::uint32_t begin, std::uint32_t end) {
  const ColumnBytes quotes(kLineQuote, kLineQuote);
  std::uint64_t odd = 0;
  for (std::uint32_t at = begin, n = 0; at < end; at += n) {
    n = std::min(kStretch, end - at);
    odd ^= MasksOf(quotes, data + at, n).hits;
  }
  return (__builtin_popcountll(odd) & 1) != 0;
}

// The first line end at or after `begin` in data[begin, end) that is
// outside quotes, when data[begin] is `quoted`; `end` when there is none.
inline std::uint32_t FirstRecordEnd(const char* data, std::uint32_t begin, std::uint32_t end,
                                    bool quoted) {
  for (std::uint32_t p = begin; p < end; ++p) {
    const auto c = static_cast<unsigned char>(data[p]);
    if (c == kLineQuote) {
      quoted = !quoted;
    } else if (!quoted && IsLineEnd(c)) {
      return p;
    }
  }
  return end;
}

// Just after the last line end outside quotes of data[0, length), which
// starts a record; its first byte is not looked at, and 0 when there is no
// such line end. Looked for from the end, where a record ends soon.
inline std::uint32_t LastRecordEnd(const char* data, std::uint32_t length) {
  bool quoted = QuotesOdd(data, 0, length);  // after the byte looked at
  for (std::uint32_t i = length; i-- > 1;) {
    const auto c = static_cast<unsigned char>(data[i]);
    if (c == kLineQuote) {
      quoted = !quoted;
    } else if (!quoted && IsLineEnd(c)) {
      return i + 1;
    }
  }
  return 0;
}

}  // namespace qm

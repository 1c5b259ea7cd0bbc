// Walks a generated text with Find the way search and replace does, for a few
// typical expressions, and prints the throughput at 1 MB and at 10 MB; one row
// walks a text in which its expression finds nothing. A walk costs one pass of
// the start node plus short placements around each candidate, so the two
// figures should be about the same. Last, the time of walking a text that
// holds every byte of «a*b» but its «b»: the missing literal ends the walk
// before any placement is tried. Then long chains («*» 100,000 times and
// the like) walk three short column values and a 4,000-byte one: placing a
// node looks its placed neighbours up, so an attempt costs about n log n for
// n nodes, not n².
//
// usage: qm_bench_pattern_find [MEGABYTES]   (the larger size, default 10)

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "pattern/pattern_engine.h"
#include "pattern/pattern_matcher.h"

namespace {

// Lines of words, numbers and the odd "xay" or "total", from a fixed seed;
// without the numbers when `digits` is false.
std::string MakeText(std::size_t size, bool digits) {
  static const char* const kWords[] = {"sum", "total", "item", "xay",  "note", "abc",
                                       "xby", "line",  "xcy",  "data", "ab",   "xdy"};
  std::uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 16; };
  std::string text;
  text.reserve(size + 32);
  while (text.size() < size) {
    const std::uint32_t words = 3 + next() % 8;
    for (std::uint32_t w = 0; w < words; ++w) {
      if (w > 0) text += ' ';
      text += digits && next() % 3 == 0 ? std::to_string(next() % 10000) : kWords[next() % 12];
    }
    text += '\n';
  }
  text.resize(size);
  return text;
}

struct Walked {
  double seconds;
  long matches;
};

Walked Walk(qm::PatternMatcher& matcher, const std::string& text) {
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t seg = 0;
  std::int32_t last_break = 0;
  std::int32_t break_count = 0;
  long matches = 0;
  const auto start = std::chrono::steady_clock::now();
  while (seg < length) {
    const std::int32_t r =
        matcher.Find(text.data() + seg, length - seg, length, seg, last_break, break_count);
    if (r < 0) break;
    ++matches;
    const auto matched = matcher.MatchedLength();
    const std::int32_t match_start = seg + r - matched;
    seg = matched == 0 && match_start == seg ? seg + 1 : match_start + matched;
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return {elapsed.count(), matches};
}

}  // namespace

struct Row {
  const char* expression;
  bool digits;  // whether the text holds numbers
};

int main(int argc, char** argv) {
  const long megabytes = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10;
  if (megabytes < 2) {
    std::fprintf(stderr, "usage: qm_bench_pattern_find [MEGABYTES >= 2]\n");
    return 2;
  }
  const auto size = static_cast<std::size_t>(megabytes) << 20;
  const std::string texts[] = {MakeText(size, false), MakeText(size, true)};
  // The last row finds nothing: a text without any digit.
  const Row rows[] = {
      {"abc", true},     {"+[0-9]", true}, {"x(a|b|c)y", true}, {"*!(total)[0-9]", true},
      {"+[0-9]", false},
  };
  std::printf("%-16s %-10s %10s %10s %12s\n", "expression", "text", "MB/s 1MB", "MB/s large",
              "matches");
  bool holds = true;
  for (const Row& row : rows) {
    const std::string& large = texts[row.digits ? 1 : 0];
    const std::string small = large.substr(0, std::size_t{1} << 20);
    const qm::PatternEngine engine(row.expression);
    qm::PatternMatcher matcher(engine);
    const Walked one = Walk(matcher, small);
    const Walked many = Walk(matcher, large);
    const double small_rate = 1.0 / one.seconds;
    const double large_rate = static_cast<double>(megabytes) / many.seconds;
    std::printf("%-16s %-10s %10.1f %10.1f %12ld\n", row.expression,
                row.digits ? "mixed" : "no digits", small_rate, large_rate, many.matches);
    holds = holds && large_rate > 0.7 * small_rate;
  }
  for (const std::size_t size : {std::size_t{40} << 10, std::size_t{400} << 10}) {
    const qm::PatternEngine engine("a*b");
    qm::PatternMatcher matcher(engine);
    const Walked walked = Walk(matcher, std::string(size, 'a'));
    std::printf("%-16s %4zu kB of a %9.4f s %12ld\n", "a*b", size >> 10, walked.seconds,
                walked.matches);
  }
  const struct {
    const char* piece;
    std::int32_t times;
  } chains[] = {{"*", 100000}, {"a?", 50000}, {"+[0-9]x", 20000}};
  const std::string values[] = {"b", "ab", MakeText(4000, true)};
  for (const auto& chain : chains) {
    std::string expression;
    for (std::int32_t i = 0; i < chain.times; ++i) expression += chain.piece;
    const qm::PatternEngine engine(expression);
    qm::PatternMatcher matcher(engine);
    double seconds = 0;
    long matches = 0;
    for (const std::string& value : values) {
      const Walked walked = Walk(matcher, value);
      seconds += walked.seconds;
      matches += walked.matches;
    }
    std::printf("%-9s x %6d on 3 values %9.4f s %12ld\n", chain.piece, chain.times, seconds,
                matches);
  }
  std::printf(holds ? "throughput holds as the text grows\n"
                    : "throughput FALLS as the text grows\n");
  return holds ? 0 : 1;
}

// Times the compilation of long generated expressions and the parsing of a
// long Output format, at a given size and at ten times that size. Parsing and
// compiling are meant to be near-linear, so the time per element should stay
// about the same between the two columns. Deeply nested conditions are
// refused before they are compiled, so their row times the refusal.
//
// usage: qm_bench_pattern_compile [ELEMENTS]   (the smaller size, default 10000)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/output_item.h"
#include "pattern/pattern_engine.h"

namespace {

std::string Repeated(const std::string& piece, long times) {
  std::string out;
  out.reserve(piece.size() * static_cast<std::size_t>(times));
  for (long i = 0; i < times; ++i) out += piece;
  return out;
}

std::string NestedConditions(long depth) {
  return Repeated("a!(", depth) + "a" + Repeated(")", depth);
}

std::string ManyRanges(long ranges) {
  return "[" + Repeated("a-b", ranges) + "]";
}

struct Row {
  const char* name;
  std::function<std::string(long)> make;
  bool output_format;  // parsed as an Output format instead of compiled
};

double Seconds(const Row& row, long elements) {
  const std::string text = row.make(elements);
  const auto start = std::chrono::steady_clock::now();
  if (row.output_format) {
    qm::OutputItemList items;
    qm::ParseOutputItems(text, items, false);
  } else {
    qm::PatternEngine engine(text);
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count();
}

}  // namespace

int main(int argc, char** argv) {
  const long elements = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
  if (elements < 1) {
    std::fprintf(stderr, "usage: qm_bench_pattern_compile [ELEMENTS >= 1]\n");
    return 2;
  }
  const Row rows[] = {
      {"*", [](long n) { return Repeated("*", n); }, false},
      {"a?", [](long n) { return Repeated("a?", n); }, false},
      {"+[0-9]x", [](long n) { return Repeated("+[0-9]x", n); }, false},
      {"(ab|cd)", [](long n) { return Repeated("(ab|cd)", n); }, false},
      {"[a-b...]", ManyRanges, false},
      {"x!(y)", [](long n) { return "a" + Repeated("!(y)", n); }, false},
      {"a!( nested", NestedConditions, false},
      {"<< (format)", [](long n) { return Repeated("<<", n * 10); }, true},
  };
  std::printf("%-14s %16s %16s\n", "element", "us/1k elements", "us/1k at 10x");
  for (const Row& row : rows) {
    const double small = Seconds(row, elements);
    const double large = Seconds(row, elements * 10);
    std::printf("%-14s %16.1f %16.1f\n", row.name, small * 1e9 / static_cast<double>(elements),
                large * 1e8 / static_cast<double>(elements));
  }
  return 0;
}

// Loads one file into a line table with 1, 2, 4 ... threads (up to the
// given number) and prints, for each, the best of five loads: threads,
// seconds, megabytes a second and lines. The block is copied afresh before
// every load, outside the time taken, since a load splits it in place.
//
// usage: qm_bench_load_lines FILE [MAX_THREADS] [DELIMITER] [records]
//   records: read line breaks inside double quotes as part of their fields

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/line_table.h"

namespace {

double BestLoad(const std::string& text, char delimiter, bool records, unsigned threads,
                std::size_t& lines) {
  std::vector<char> block(text.size() + 1);
  double best = 1e9;
  qm::ThreadPool pool(threads);
  for (int round = 0; round < 5; ++round) {
    std::memcpy(block.data(), text.data(), text.size());
    block.back() = '\0';
    qm::LineTable table;
    const auto start = std::chrono::steady_clock::now();
    table.LoadLines(block.data(), static_cast<std::uint32_t>(text.size()), delimiter, {}, &pool,
                    records);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    best = std::min(best, elapsed.count());
    lines = table.size();
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: qm_bench_load_lines FILE [MAX_THREADS] [DELIMITER] [records]\n");
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const unsigned most = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2]))
                                 : std::max(1u, std::thread::hardware_concurrency());
  const char delimiter = argc > 3 ? argv[3][0] : ',';
  const bool records = argc > 4 && std::string(argv[4]) == "records";
  for (unsigned threads = 1; threads <= most; threads *= 2) {
    std::size_t lines = 0;
    const double seconds = BestLoad(text, delimiter, records, threads, lines);
    std::printf("%2u threads %8.4f s %8.0f MB/s %zu lines\n", threads, seconds,
                text.size() / seconds / 1e6, lines);
  }
  return 0;
}

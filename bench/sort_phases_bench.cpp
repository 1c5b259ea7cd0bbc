// Times the three phases of an in-memory sort of one file, apart: loading
// the lines, sorting them, and writing them in sorted order through an
// output definition of plain column tokens to /dev/null. Prints the best of
// ROUNDS rounds for each phase, with one thread and with THREADS, and the
// digest of the output (the same for any number of threads). The block is
// copied afresh before each round, outside the time taken.
//
// usage: qm_bench_sort_phases FILE SORT_FORMAT [THREADS] [ROUNDS] [COLUMNS]
//   (defaults: the processors, 3 rounds, an output of 5 columns joined by
//   commas; COLUMNS 0 writes the lines whole)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/in_memory_sort.h"
#include "engine/output_item.h"
#include "engine/output_text.h"
#include "platform/big_array.h"
#include "platform/file.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Phases {
  double load = 1e9;
  double sort = 1e9;
  double write = 1e9;
};

// A digest of what the writing phase sends to the file, read back from it.
unsigned long long Digest(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned long long hash = 1469598103934665603ull;
  for (std::istreambuf_iterator<char> i(in), end; i != end; ++i) {
    hash = (hash ^ static_cast<unsigned char>(*i)) * 1099511628211ull;
  }
  return hash;
}

Phases Run(const std::string& text, const qm::SortKeyList& keys, const std::string& format,
           unsigned threads, int rounds, const std::string& output_path) {
  std::unique_ptr<qm::ThreadPool> pool;
  if (threads > 1) pool = std::make_unique<qm::ThreadPool>(threads);
  qm::OutputItemList items;
  qm::ParseOutputItems(format, items, false);
  for (const auto& item : items) item->SetLanes(threads);
  const qm::OutputLines output = format.empty() ? qm::OutputLines(',')
                                                : qm::OutputLines(items, threads, ',');
  // Taken as the program takes its buffer.
  std::vector<char, qm::BigArrayAllocator<char>> block(text.size() + 1);
  Phases best;
  for (int round = 0; round < rounds; ++round) {
    std::memcpy(block.data(), text.data(), text.size());
    block.back() = '\0';
    qm::LineTable table;
    auto start = Clock::now();
    table.LoadLines(block.data(), static_cast<std::uint32_t>(text.size()), ',', {}, pool.get());
    best.load = std::min(best.load, Since(start));
    start = Clock::now();
    const qm::SortedLines sorted = qm::SortLines(table, keys, pool.get());
    best.sort = std::min(best.sort, Since(start));
    qm::File file = qm::File::Create(output_path);
    start = Clock::now();
    output.Write(file, table, sorted.order(), 0, pool.get(), nullptr);
    file.Close();
    best.write = std::min(best.write, Since(start));
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: qm_bench_sort_phases FILE SORT_FORMAT [THREADS] [ROUNDS] [COLUMNS]\n");
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  qm::SortKeyList keys;
  qm::ParseSortKeys(argv[2], keys);
  const unsigned most = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3]))
                                 : std::max(1u, std::thread::hardware_concurrency());
  const int rounds = argc > 4 ? std::max(1, std::atoi(argv[4])) : 3;
  const int columns = argc > 5 ? std::atoi(argv[5]) : 5;
  std::string format;
  for (int c = 1; c <= columns; ++c) {
    if (c > 1) format += ',';
    format += "<<" + std::to_string(c) + ">>";
  }
  // A file, so that its digest can be taken; the bench's own scratch name.
  const std::string output_path = std::string(argv[1]) + ".phases.out";
  for (unsigned threads : {1u, most}) {
    const Phases p = Run(text, keys, format, threads, rounds, output_path);
    std::printf("%2u threads: load %7.3f s  sort %7.3f s  write %7.3f s  total %7.3f s  digest %016llx\n",
                threads, p.load, p.sort, p.write, p.load + p.sort + p.write, Digest(output_path));
    if (most == 1) break;
  }
  std::remove(output_path.c_str());
  return 0;
}

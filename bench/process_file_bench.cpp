// Runs one ProcessFile and prints its wall time in seconds on standard
// output; bench/run_bench.sh compares it with GNU sort.
//
// usage: qm_bench_process_file INPUT OUTPUT SORT_FORMAT OUTPUT_FORMAT BUFFER_BYTES

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/sort_job.h"

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr,
                 "usage: qm_bench_process_file INPUT OUTPUT SORT_FORMAT OUTPUT_FORMAT BUFFER\n");
    return 2;
  }
  qm::SortJob job;
  job.set_delimiter(',');
  job.ParseSortFormat(argv[3]);
  const auto buffer = static_cast<std::uint32_t>(std::strtoul(argv[5], nullptr, 10));
  const auto start = std::chrono::steady_clock::now();
  const bool written = job.ProcessFile(argv[1], argv[2], buffer, argv[4], nullptr);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("%.3f\n", elapsed.count());
  return written ? 0 : 1;
}

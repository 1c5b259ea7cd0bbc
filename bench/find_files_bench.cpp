// Runs one FileFinder search and prints its wall time in seconds and the
// number of files found; bench/run_find_bench.sh compares it with find(1).
//
// usage: qm_bench_find_files FOLDER MASKS RECURSE(0|1)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/file_finder.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: qm_bench_find_files FOLDER MASKS RECURSE\n");
    return 2;
  }
  std::string folder = argv[1];
  if (folder.back() != '/') folder += '/';
  qm::FileFinder finder;
  const auto start = std::chrono::steady_clock::now();
  const std::int32_t count = finder.Search(folder, argv[2], std::atoi(argv[3]) != 0);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("%.3f %d\n", elapsed.count(), count);
  return 0;
}

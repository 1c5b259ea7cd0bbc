// Measures the memory an output definition holds in a job of several
// threads: per item of a format of N plain column tokens ("<<1>>"), and per
// element of one column token whose search holds N / 100 elements "*a".
// Each row runs in a child process of its own and prints the heap the job
// holds once it has taken the format for a file (as a run does), and once
// it has written a file through it on all its threads, each divided by the
// number of items or elements; then the child's peak resident memory. The
// file has LINES lines ",a" for the search (the second column), a thousand
// for the plain items (which write the empty first one).
//
// usage: qm_bench_output_memory [N] [THREADS] [LINES]
//   (defaults: 200000, the processors, 100000: enough blocks of lines for
//   15 threads)

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "engine/sort_job.h"

namespace {

struct Row {
  const char* name;
  std::string format;
  long count;  // items or elements
  long lines;  // of the file written through the format
};

std::size_t HeapBytes() {
  const struct mallinfo2 info = ::mallinfo2();
  return info.uordblks + info.hblkhd;
}

std::string Repeated(const std::string& piece, long times) {
  std::string out;
  out.reserve(piece.size() * static_cast<std::size_t>(times));
  for (long i = 0; i < times; ++i) out += piece;
  return out;
}

void Measure(const Row& row, unsigned threads, const std::string& folder) {
  const std::string input = folder + "/qm_memory_bench_" + std::to_string(::getpid()) + ".csv";
  const std::string output = input + ".out";
  std::ofstream(input) << Repeated(",a\n", row.lines);
  const std::size_t before = HeapBytes();
  const auto per_count = [&] {
    return static_cast<double>(HeapBytes() - before) / static_cast<double>(row.count);
  };
  qm::SortJob job;
  job.set_threads(threads);
  job.set_delimiter(',');
  job.UseOutputFormat(row.format);
  const double taken = per_count();
  job.ProcessFile(input, output, 1u << 30, row.format, nullptr);
  const double written = per_count();
  std::remove(output.c_str());
  std::remove(input.c_str());
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  std::printf("%-18s %8ld %8ld %14.0f %14.0f %10.1f\n", row.name, row.count, row.lines, taken,
              written, static_cast<double>(usage.ru_maxrss) / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  const long n = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 200000;
  const unsigned threads = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10))
                                    : std::max(1u, std::thread::hardware_concurrency());
  const long lines = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 100000;
  if (n < 100 || threads < 1 || lines < 1) {
    std::fprintf(stderr, "usage: qm_bench_output_memory [N >= 100] [THREADS >= 1] [LINES >= 1]\n");
    return 2;
  }
  const char* tmpdir = std::getenv("TMPDIR");
  const std::string folder = tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
  const Row rows[] = {
      {"<<1>> (per item)", Repeated("<<1>>", n), n, 1000},
      {"*a (per element)", "<<2\t" + Repeated("*a", n / 100) + "\tx\t>>", n / 100, lines},
  };
  std::printf("%u threads\n", threads);
  std::printf("%-18s %8s %8s %14s %14s %10s\n", "row", "count", "lines", "bytes taken",
              "bytes written", "peak MB");
  std::fflush(stdout);
  for (const Row& row : rows) {
    const pid_t child = ::fork();
    if (child == 0) {
      Measure(row, threads, folder);
      std::fflush(stdout);
      std::_Exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
  }
  return 0;
}

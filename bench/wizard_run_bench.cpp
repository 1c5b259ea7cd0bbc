// Times the run that the wizard's Finish starts (CSortSheet::RunJob: the
// job on a thread of its own, on every core, under the progress window),
// offscreen, on the job of a script over the files of a file specification,
// each run into a fresh output folder. Prints the seconds of every run and
// their median.
//
// usage: qm_bench_wizard_run SCRIPT FILES OUTPUT_FOLDER [RUNS]
//   (RUNS: 3 by default)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/profile.h"
#include "wizard/gui_application.h"
#include "wizard/sort_sheet.h"

namespace {

int TimeRuns(char** argv, int runs) {
  qm::MemoryProfileStore store;
  const qm::ScopedProfileStore store_scope(store);
  // The one box at the end, that the file was written, is answered at once.
  qm::RecordingReporter messages;
  const qm::ScopedReporter messages_scope(messages);
  std::vector<double> seconds;
  for (int i = 0; i < runs; ++i) {
    qm::CSortSheet sheet;
    if (!sheet.LoadScript(argv[1])) return 1;
    sheet.settings().file_specification = argv[2];
    sheet.settings().output_path = argv[3];
    std::filesystem::remove_all(argv[3]);
    sheet.Create();
    sheet.show();
    const auto start = std::chrono::steady_clock::now();
    const qm::RunSummary summary = sheet.RunJob();
    seconds.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (summary.written != summary.matched || summary.matched == 0) {
      std::fprintf(stderr, "qm_bench_wizard_run: %d of %d files written\n", summary.written,
                   summary.matched);
      return 1;
    }
    std::printf("run %d: %.2f s\n", i + 1, seconds.back());
  }
  std::sort(seconds.begin(), seconds.end());
  std::printf("median: %.2f s\n", seconds[seconds.size() / 2]);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: qm_bench_wizard_run SCRIPT FILES OUTPUT_FOLDER [RUNS]\n");
    return 2;
  }
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const int runs = argc > 4 ? std::atoi(argv[4]) : 3;
  // The application the wizard runs in, hooks and all, as the program has it.
  return qm::RunInGuiApplication(argc, argv, [&] { return TimeRuns(argv, runs); });
}

// A folder for runs of the built program (QM_PROGRAM): data/ for inputs,
// out/ for outputs, tmp/ as its TMPDIR and config/ as its XDG_CONFIG_HOME.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/paths.h"
#include "tests/support/program.h"
#include "tests/support/temp_dir.h"

namespace qm::test {

class BatchFixture : public ::testing::Test {
 protected:
  BatchFixture() : temporary_folder_(dir_ / "tmp") {
    for (const char* folder : {"data", "out", "tmp", "config"}) CreateFolder(dir_ / folder);
  }

  // Runs the program in the folder. `shell_setup` (such as a ulimit) runs
  // first in a shell that then becomes the program; `interrupt` is a signal
  // sent 300 ms into the run.
  ProgramResult Run(const std::vector<std::string>& arguments, const std::string& shell_setup = {},
                    int interrupt = 0, StandardInput input = StandardInput::kInherited) {
    // No display: the program never opens the wizard here.
    const std::vector<std::string> environment = {
        "TMPDIR=" + temporary_folder_, "XDG_CONFIG_HOME=" + (dir_ / "config"),
        "DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="};
    const std::chrono::milliseconds delay(300);
    if (shell_setup.empty()) {
      return RunProgram(QM_PROGRAM, arguments, dir_.path(), environment, interrupt, delay, input);
    }
    std::vector<std::string> shell = {"-c", shell_setup + "; exec \"$0\" \"$@\"", QM_PROGRAM};
    shell.insert(shell.end(), arguments.begin(), arguments.end());
    return RunProgram("/bin/sh", shell, dir_.path(), environment, interrupt, delay, input);
  }

  // As Run, with standard input a terminal, as a user types the command.
  ProgramResult RunAtTerminal(const std::vector<std::string>& arguments) {
    return Run(arguments, {}, 0, StandardInput::kTerminal);
  }

  TempDir dir_;
  std::string temporary_folder_;  // the program's TMPDIR
};

}  // namespace qm::test

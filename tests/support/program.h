// Runs the built program in a child process, as a user's shell would.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace qm::test {

struct ProgramResult {
  int status = -1;     // the exit status, or 128 plus the signal that ended it
  int signal = 0;      // the signal that ended it, or 0
  std::string error;   // what it wrote on standard error
  std::string output;  // what it wrote on standard output
};

// What the program reads on standard input: the test's own, or a terminal
// (a pseudo-terminal that nobody types into), as when a user runs it.
enum class StandardInput { kInherited, kTerminal };

// Runs `program` with `arguments` in the folder `directory`, with the given
// environment additions ("NAME=value") on top of the test's own environment.
// With an `interrupt` signal, sends it `interrupt_after` into the run.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& directory,
                         const std::vector<std::string>& environment = {}, int interrupt = 0,
                         std::chrono::milliseconds interrupt_after = {},
                         StandardInput input = StandardInput::kInherited);

}  // namespace qm::test

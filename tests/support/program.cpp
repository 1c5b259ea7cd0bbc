/*
 * Runs a program in a child process with its own folder, environment and streams, waits for it to
 * end and returns how it ended and what it wrote. The output goes to files in a TempDir, not
 * through pipes, so the child cannot stall on a full pipe while the parent only waits.
 */
#include "tests/support/program.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "tests/support/temp_dir.h"

namespace qm::test {

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& directory, const std::vector<std::string>& environment,
                         int interrupt, std::chrono::milliseconds interrupt_after,
                         StandardInput input) {
  TempDir capture;
  const std::string error_file = capture / "stderr";
  const std::string output_file = capture / "stdout";
  int terminal = -1;
  if (input == StandardInput::kTerminal) {
    terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0) return {};
  }
  const pid_t child = fork();
  if (child == 0) {
    if (terminal >= 0) {
      const int typed = ::open(::ptsname(terminal), O_RDONLY | O_NOCTTY);
      ::dup2(typed, STDIN_FILENO);
    }
    const int error = ::open(error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(error, STDERR_FILENO);
    const int output = ::open(output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(output, STDOUT_FILENO);
    if (::chdir(directory.c_str()) != 0) _exit(126);
    // putenv keeps the pointer and makes no copy; the strings outlive the call because execv
    // follows in this same process.
    for (const std::string& assignment : environment)
      ::putenv(const_cast<char*>(assignment.c_str()));
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffered output copied from
    // the test process.
    _exit(127);
  }
  if (interrupt != 0) {
    std::this_thread::sleep_for(interrupt_after);
    ::kill(child, interrupt);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Held open until the child has ended: closed sooner, its terminal would hang up instead of
  // staying silent.
  if (terminal >= 0) ::close(terminal);
  ProgramResult result;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  // As a shell reports it: SIGINT, signal 2, gives 130.
  result.status = WIFSIGNALED(status) ? 128 + WTERMSIG(status)
                  : WIFEXITED(status) ? WEXITSTATUS(status)
                                      : -1;
  result.error = ReadFile(error_file);
  result.output = ReadFile(output_file);
  return result;
}

}  // namespace qm::test

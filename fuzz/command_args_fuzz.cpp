// Parses arbitrary argument lists, and checks that a switch gives back the
// value it was written with.
//
// Input: arguments separated by NUL bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "app/command_args.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> arguments;
  for (std::size_t start = 0; start <= input.size();) {
    const std::size_t end = std::min(input.find('\0', start), input.size());
    arguments.push_back(input.substr(start, end - start));
    start = end + 1;
  }
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  const qm::CCommandArgs parsed(static_cast<int>(argv.size()), argv.data());

  // A value that neither opens with a quote nor holds a backslash-quote
  // pair is taken as written.
  const std::string& value = arguments.front();
  if (!value.empty() && value[0] == '"') return 0;
  if (value.find("\\\"") != std::string::npos) return 0;
  const std::string written = "/C" + value;
  const char* one[] = {written.c_str()};
  if (qm::CCommandArgs(1, one).script_path() != value) __builtin_trap();
  return 0;
}

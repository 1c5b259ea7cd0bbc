// Parses arbitrary command lines, and checks that the command line built
// from two switch arguments reads back as those arguments.
//
// Input: two argument values separated by a NUL byte; the whole input is
// also parsed as a command line of its own.

#include <cstdint>
#include <string>

#include "app/command_args.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  qm::CCommandArgs parsed(input);

  const std::size_t nul = input.find('\0');
  if (nul == std::string::npos) return 0;
  const std::string script = input.substr(0, nul);
  const std::string files = input.substr(nul + 1);
  if (files.find('\0') != std::string::npos) return 0;
  const std::string first = "/C" + script;
  const std::string second = "/F" + files;
  const char* argv[] = {"quillmere", first.c_str(), second.c_str()};
  const qm::CCommandArgs args(qm::JoinArguments(3, argv));
  // A quoted value cannot end in a backslash: it would escape the closing
  // quote.
  auto representable = [](const std::string& value) {
    const bool quoted = value.find_first_of(" \"") != std::string::npos;
    return !quoted || value.back() != '\\';
  };
  if (representable(script) && representable(files) &&
      (args.script_path() != script || args.file_specification() != files)) {
    __builtin_trap();
  }
  return 0;
}

#include "app/command_args.h"

#include <string_view>

#include "app/job_options.h"

namespace qm {
namespace {

// The value of a switch from the text after its letter.
std::string SwitchValue(std::string_view rest) {
  if (!rest.empty() && rest.front() == '"') {
    std::size_t end = 1;
    while (end < rest.size() && !(rest[end] == '"' && rest[end - 1] != '\\')) ++end;
    rest = rest.substr(1, end - 1);
  }
  std::string value;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '\\' && i + 1 < rest.size() && rest[i + 1] == '"') continue;
    value += rest[i];
  }
  return value;
}

}  // namespace

CCommandArgs::CCommandArgs(int argc, const char* const* argv) {
  for (int i = 0; i < argc && error_.empty(); ++i) {
    const std::string argument = argv[i];
    const char letter = argument.size() >= 2 && argument[0] == '/' ? argument[1] : '\0';
    const bool script = letter == 'C' || letter == 'c';
    if (script || letter == 'F' || letter == 'f') {
      // A letter with nothing after it changes nothing.
      if (argument.size() == 2) continue;
      std::string value = SwitchValue(std::string_view(argument).substr(2));
      if (script) {
        script_path_ = std::move(value);
      } else {
        SetSwitchSpecification(std::move(value));
      }
    } else if (argument.size() >= 2 && argument[0] == '-') {
      ParseOption(argument, i, argc, argv);
    } else {
      ignored_.push_back(argument);
    }
  }
}

void CCommandArgs::SetSwitchSpecification(std::string value) {
  if (!switch_place_) {
    switch_place_ = file_specifications_.size();
    file_specifications_.emplace_back();
  }
  file_specifications_[*switch_place_] = std::move(value);
}

void CCommandArgs::ParseOption(const std::string& option, int& i, int argc,
                               const char* const* argv) {
  if (option == "-h" || option == "--help") {
    help_ = true;
    return;
  }
  if (option == "--version") {
    version_ = true;
    return;
  }
  if (option.starts_with("--threads=")) {
    SetThreads("--threads", option.substr(option.find('=') + 1));
    return;
  }
  const bool threads = option == "--threads" || option == "-j";
  const bool script = option == "-c" || option == "--script";
  const bool files = option == "-f" || option == "--files";
  if (!threads && !script && !files) {
    error_ = option + ": unknown option";
  } else if (i + 1 >= argc) {
    error_ = option + ": a value must follow";
  } else if (threads) {
    SetThreads(option, argv[++i]);
  } else {
    if (script) {
      script_path_ = argv[++i];
    } else {
      file_specifications_.emplace_back(argv[++i]);
    }
    options_ = true;
  }
}

void CCommandArgs::SetThreads(const std::string& option, const std::string& value) {
  std::int64_t threads = 0;
  error_ = ReadNumberOption(option, value, 1, kMaxThreads, threads);
  threads_ = static_cast<unsigned>(threads);
}

}  // namespace qm

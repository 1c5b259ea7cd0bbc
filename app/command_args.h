// The command line, one argument at a time.
//
// An argument that begins with "/C" or "/F" (either case) is a switch: "/C"
// names a script, "/F" a file specification. Its value is the rest of that
// argument: in double quotes it runs to the next double quote that no
// backslash precedes (or to the argument's end), otherwise it is all of the
// rest, blanks included; in a value every backslash-quote pair stands for a
// double quote. A later switch replaces an earlier one's value, unless
// nothing follows its letter.
//
// The conventional options may stand among the switches: "-c"/"--script"
// takes the next argument as the value of "/C", each "-f"/"--files" the
// next one as one more file specification (all of them run in turn with
// the one of "/F", in the order given), "-h"/"--help" and "--version" ask
// for those texts, and "--threads N" ("--threads=N", "-j N") sets how many
// threads a batch run uses. Any other argument that begins with "-" is an
// error; anything else is passed over and listed in ignored(), so that it
// can be reported without stopping the start.
//
// A command line whose first argument begins with "-" is not read here but
// as options that compose a job (app/job_options.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class CCommandArgs {
 public:
  // The arguments after the program's name.
  CCommandArgs(int argc, const char* const* argv);

  const std::string& script_path() const { return script_path_; }
  // The value of "/F", or empty.
  std::string file_specification() const {
    return switch_place_ ? file_specifications_[*switch_place_] : std::string();
  }
  // Every file specification in order: that of "/F" (in the place of the
  // first "/F" that gave one) and one for each "-f".
  const std::vector<std::string>& file_specifications() const { return file_specifications_; }
  bool help() const { return help_; }
  bool version() const { return version_; }
  // The threads asked for, from 1 on; 0 when the command line names none.
  unsigned threads() const { return threads_; }
  // True when "-c" or "-f" gave a value: such a command line runs a job and
  // never opens the wizard.
  bool options() const { return options_; }
  // Arguments that are neither switches nor options, as given.
  const std::vector<std::string>& ignored() const { return ignored_; }
  // Why the command line cannot be used, or empty.
  const std::string& error() const { return error_; }

 private:
  void ParseOption(const std::string& option, int& i, int argc, const char* const* argv);
  void SetThreads(const std::string& option, const std::string& value);

  void SetSwitchSpecification(std::string value);

  std::string script_path_;
  std::vector<std::string> file_specifications_;
  // Where the value of "/F" stands among them, once one was given.
  std::optional<std::size_t> switch_place_;
  bool help_ = false;
  bool version_ = false;
  unsigned threads_ = 0;
  bool options_ = false;
  std::vector<std::string> ignored_;
  std::string error_;
};

}  // namespace qm

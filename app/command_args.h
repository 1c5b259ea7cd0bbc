// The command line in the switch grammar, one argument at a time.
//
// An argument that begins with "/C" or "/F" (either case) is a switch: "/C"
// names a script, "/F" a file specification. Its value is the rest of that
// argument: in double quotes it runs to the next double quote that no
// backslash precedes (or to the argument's end), otherwise it is all of the
// rest, blanks included; in a value every backslash-quote pair stands for a
// double quote. A later switch replaces an earlier one's value, unless
// nothing follows its letter.
//
// The switches are the only part of their own: every argument that begins
// with "-" is an option of the one option table (app/job_options.h), with
// the meaning it has in the options grammar. So "-c" names the script as
// "/C" does (the later of them wins), each "-f" adds one more file
// specification (all of them run in turn with the one of "/F", in the
// order given), and a job option replaces the script's entry. Any other
// argument, also one after "--", is a switch if it is one and otherwise is
// passed over and listed in ignored(), so that it can be reported without
// stopping the start.
//
// A command line whose first argument begins with "-" is not read here but
// in the options grammar.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/job_options.h"

namespace qm {

class CCommandArgs {
 public:
  // The arguments after the program's name.
  CCommandArgs(int argc, const char* const* argv);

  // What the switches and options give: the script of "/C" or "-c", every
  // file specification in order (that of "/F" in the place of the first
  // "/F" that gave one, and one for each "-f"), the job options, and the
  // first error.
  const JobOptions& job_options() const { return options_; }
  const std::string& script_path() const { return options_.script_path; }
  // The value of "/F", or empty.
  std::string file_specification() const {
    return switch_place_ ? options_.file_specifications[*switch_place_] : std::string();
  }
  // True when an option names something of the job (see
  // JobOptions::names_job): such a command line runs the job and never
  // opens the wizard.
  bool batch_only() const { return options_.names_job; }
  // Arguments that are neither switches nor options, as given.
  const std::vector<std::string>& ignored() const { return ignored_; }

 private:
  void ReadOperand(const std::string& argument);
  void SetSwitchSpecification(std::string value);

  JobOptions options_;
  // Where the value of "/F" stands among the file specifications, once one
  // was given.
  std::optional<std::size_t> switch_place_;
  std::vector<std::string> ignored_;
};

}  // namespace qm

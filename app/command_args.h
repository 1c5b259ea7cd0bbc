// The command line: "/C" names a script, "/F" a file specification.
//
// The text is scanned for "/" followed by a switch letter (either case);
// anything else before a switch is ignored. A value starts right after the
// letter: in double quotes it runs to the next double quote that no
// backslash precedes, otherwise to the next blank. In a value every
// backslash-quote pair stands for a double quote. A later switch replaces an
// earlier one's value; "/" with any other letter is passed over.
#pragma once

#include <string>
#include <string_view>

namespace qm {

class CCommandArgs {
 public:
  explicit CCommandArgs(std::string_view command_line);

  const std::string& script_path() const { return script_path_; }
  const std::string& file_specification() const { return file_specification_; }

 private:
  std::string script_path_;
  std::string file_specification_;
};

// The command-line text for the arguments after the program name: joined by
// one blank, a switch argument that holds a blank or a double quote written
// as the switch and its value in double quotes (each double quote of it as
// backslash-quote), so that CCommandArgs reads back what the shell passed.
std::string JoinArguments(int argc, const char* const* argv);

}  // namespace qm

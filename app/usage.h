// What the program says of itself: the text of --help, and the parts that
// the manual page (app/write_man_page.cpp) is made of. The options part of
// both comes from the option table (app/job_options.h), so that neither
// names an option the parser does not take, nor leaves one out.
//
// The prose is written as the help shows it: paragraphs of lines of at most
// 78 columns, separated by an empty line, never broken inside a word, so
// that a man page formatter may fill them again.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace qm {

struct ExitStatusText {
  int status;
  std::string_view meaning;
};

struct UsageText {
  std::string_view purpose;  // what the program does, for the manual's NAME line
  // The forms of the command line, each after the program's name.
  std::span<const std::string_view> synopsis;
  std::string_view description;                // paragraphs
  std::string_view option_notes;               // paragraphs after the list of options
  std::span<const std::string_view> examples;  // command lines
  std::span<const ExitStatusText> exit_statuses;
};

const UsageText& Usage();

// The text of --help: the usage, the description, every option of the
// table with its summary and example, the examples and the exit statuses.
std::string HelpText();

}  // namespace qm

/*
 * Gathers switches and options into one JobOptions. ReadArguments calls back ReadOperand for
 * operands and writes the options itself, both into options_; ReadOperand sorts an operand into
 * script, file specification or ignored, with SwitchValue taking off the quoting.
 */
#include "app/command_args.h"

#include <string_view>

namespace qm {
namespace {

// The value of a switch from the text after its letter.
std::string SwitchValue(std::string_view rest) {
  if (!rest.empty() && rest.front() == '"') {
    std::size_t end = 1;
    while (end < rest.size() && !(rest[end] == '"' && rest[end - 1] != '\\')) ++end;
    // For "ab" in quotes `end` stops at 3, and two characters from index 1 are kept; without a
    // closing quote `end` is the size.
    rest = rest.substr(1, end - 1);
  }
  std::string value;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    // Drops the backslash only; the next turn appends the quote.
    if (rest[i] == '\\' && i + 1 < rest.size() && rest[i + 1] == '"') continue;
    value += rest[i];
  }
  return value;
}

}  // namespace

CCommandArgs::CCommandArgs(int argc, const char* const* argv) {
  ReadArguments(
      argc, argv, [this](const std::string& argument) { ReadOperand(argument); }, options_);
}

void CCommandArgs::ReadOperand(const std::string& argument) {
  const char letter = argument.size() >= 2 && argument[0] == '/' ? argument[1] : '\0';
  const bool script = letter == 'C' || letter == 'c';
  if (!script && letter != 'F' && letter != 'f') {
    ignored_.push_back(argument);
    return;
  }
  // A letter with nothing after it changes nothing.
  if (argument.size() == 2) return;
  std::string value = SwitchValue(std::string_view(argument).substr(2));
  if (script) {
    options_.script_path = std::move(value);
  } else {
    SetSwitchSpecification(std::move(value));
  }
}

void CCommandArgs::SetSwitchSpecification(std::string value) {
  if (!switch_place_) {
    // An index stays valid when a later -f makes the vector grow.
    switch_place_ = options_.file_specifications.size();
    options_.file_specifications.emplace_back();
  }
  options_.file_specifications[*switch_place_] = std::move(value);
}

}  // namespace qm

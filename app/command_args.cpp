#include "app/command_args.h"

namespace qm {
namespace {

// Replaces every backslash-quote pair by a double quote.
std::string Unescape(std::string_view value) {
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == '"') continue;
    text += value[i];
  }
  return text;
}

bool IsSwitch(std::string_view argument) {
  return argument.size() >= 2 && argument[0] == '/' &&
         std::string_view("CcFf").find(argument[1]) != std::string_view::npos;
}

}  // namespace

CCommandArgs::CCommandArgs(std::string_view text) {
  for (;;) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos || slash + 1 >= text.size()) return;
    const char letter = text[slash + 1];
    std::string* target = letter == 'C' || letter == 'c'   ? &script_path_
                          : letter == 'F' || letter == 'f' ? &file_specification_
                                                           : nullptr;
    const std::size_t start = slash + 2;
    if (target == nullptr) {
      text.remove_prefix(start);
      continue;
    }
    if (start >= text.size()) return;
    std::size_t end;  // the character that ends the value, or the text's size
    std::string_view value;
    if (text[start] == '"') {
      end = start + 1;
      while (end < text.size() && !(text[end] == '"' && text[end - 1] != '\\')) ++end;
      value = text.substr(start + 1, end - start - 1);
    } else {
      end = std::min(text.find(' ', start), text.size());
      value = text.substr(start, end - start);
    }
    *target = Unescape(value);
    text.remove_prefix(std::min(end + 1, text.size()));
  }
}

std::string JoinArguments(int argc, const char* const* argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (i > 1) line += ' ';
    if (IsSwitch(argument) && argument.find_first_of(" \"", 2) != std::string_view::npos) {
      line += argument.substr(0, 2);
      line += '"';
      for (char c : argument.substr(2)) {
        if (c == '"') line += '\\';
        line += c;
      }
      line += '"';
    } else {
      line += argument;
    }
  }
  return line;
}

}  // namespace qm

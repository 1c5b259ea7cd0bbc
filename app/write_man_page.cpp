// quillmere-man FILE: writes the manual page quillmere.1 (roff, man macros)
// from the usage text and the option table, as the build does, so that the
// page names every option the program takes and no other.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "app/job_options.h"
#include "app/usage.h"

namespace {

// Text as roff prints it: a backslash is "\e"; a "-" is a minus, as an
// option is typed, unless it joins two letters of a word that is not an
// option ("case-insensitive"); a line that begins with "." or "'" would be
// a request.
std::string Roff(std::string_view text) {
  const auto letter = [&text](std::size_t i) {
    return i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]));
  };
  std::string roff;
  bool in_option = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool word_start = i == 0 || std::isspace(static_cast<unsigned char>(text[i - 1])) ||
                            std::strchr("(\"'", text[i - 1]) != nullptr;
    if ((i == 0 || text[i - 1] == '\n') && (c == '.' || c == '\'')) roff += "\\&";
    if (word_start) in_option = c == '-';
    if (c == '\\') {
      roff += "\\e";
    } else if (c == '-' && (in_option || !letter(i - 1) || !letter(i + 1))) {
      roff += "\\-";
    } else {
      roff += c;
    }
  }
  return roff;
}

// Paragraphs separated by an empty line, each after a .PP but the first.
std::string Paragraphs(std::string_view text) {
  std::string roff;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find("\n\n", start), text.size());
    if (start > 0) roff += ".PP\n";
    roff += Roff(text.substr(start, end - start)) + "\n";
    start = end + 2;
  }
  return roff;
}

std::string Bold(std::string_view text) {
  return "\\fB" + Roff(text) + "\\fR";
}

std::string Option(const qm::OptionSpec& option) {
  std::string roff = ".TP\n";
  if (option.short_name != '\0') roff += Bold(std::string{'-', option.short_name}) + ", ";
  roff += Bold("--" + std::string(option.long_name));
  if (option.takes_value()) roff += " \\fI" + Roff(option.value_name) + "\\fR";
  roff += "\n" + Roff(option.summary) + "\n";
  if (!option.example.empty()) roff += ".br\nFor example: " + Bold(option.example) + "\n";
  return roff;
}

std::string ManPage() {
  const qm::UsageText& usage = qm::Usage();
  std::string roff = ".TH QUILLMERE 1 \"\" \"quillmere " QM_VERSION "\" \"User Commands\"\n";
  roff += ".SH NAME\nquillmere \\- " + Roff(usage.purpose) + "\n.SH SYNOPSIS\n.nf\n";
  for (const std::string_view form : usage.synopsis) {
    roff += Bold("quillmere") + " " + Roff(form) + "\n";
  }
  roff += ".fi\n.SH DESCRIPTION\n" + Paragraphs(usage.description);
  roff += ".SH OPTIONS\n";
  for (const qm::OptionSpec& option : qm::OptionTable()) roff += Option(option);
  roff += ".PP\n" + Paragraphs(usage.option_notes);
  roff += ".SH EXAMPLES\n.nf\n";
  for (const std::string_view example : usage.examples) roff += Roff(example) + "\n";
  roff += ".fi\n.SH \"EXIT STATUS\"\n";
  for (const auto& [status, meaning] : usage.exit_statuses) {
    roff += ".TP\n" + std::to_string(status) + "\n" + Roff(meaning) + "\n";
  }
  return roff;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: quillmere-man FILE\n", stderr);
    return 2;
  }
  std::FILE* file = std::fopen(argv[1], "wb");
  const std::string page = ManPage();
  const bool written =
      file != nullptr && std::fwrite(page.data(), 1, page.size(), file) == page.size();
  if (file == nullptr || std::fclose(file) != 0 || !written) {
    std::fprintf(stderr, "quillmere-man: %s cannot be written\n", argv[1]);
    return 1;
  }
  return 0;
}

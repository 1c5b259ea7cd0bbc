#include "script/job_settings.h"

#include "pattern/escapes.h"

namespace qm {

void JobSettings::SetDelimiter(std::string typed) {
  delimiter_as_typed = std::move(typed);
  decoded_delimiter = delimiter_as_typed;
  DecodeEscapes(decoded_delimiter);
  delimiter_guessed_for.reset();
}

// The guess is typed as an escape where the byte itself would not decode
// to it, or would not show.
void JobSettings::TakeGuessedDelimiter(char guessed) {
  const bool replaceable = delimiter_as_typed.empty() ||
                           (delimiter_guessed_for && *delimiter_guessed_for != file_specification);
  if (!replaceable) return;
  SetDelimiter(guessed == '\t' ? "\\t" : guessed == '\\' ? "\\\\" : std::string(1, guessed));
  delimiter_guessed_for = file_specification;
}

}  // namespace qm

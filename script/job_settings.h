// The settings of one job: which files, how they are read, sorted and
// rebuilt, and where the output goes. The wizard's pages edit them, scripts
// save and load them, and the run reads them; batch mode needs no window for
// any of that. They hold what a script holds, and a few flags of the run;
// the files found for them belong to whoever searches (the run, the sheet).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qm {

struct JobSettings {
  // Sets the delimiter as typed and decodes its escape sequences; the first
  // byte of the decoded delimiter splits the lines. A delimiter set so was
  // chosen (typed, loaded or given): no guess replaces it.
  void SetDelimiter(std::string typed);
  // Takes `guessed`, the delimiter guessed from the first file of the file
  // specification, when the job has no delimiter, or when its delimiter is
  // a guess made for another file specification.
  void TakeGuessedDelimiter(char guessed);
  // The byte that splits the lines: the decoded delimiter's first, or 0
  // (lines are not split) when it is empty.
  char delimiter() const { return decoded_delimiter.empty() ? '\0' : decoded_delimiter[0]; }

  std::string file_specification;
  std::string last_script_path;
  std::uint32_t buffer_size = 1000000;
  std::int32_t lines_to_skip = 0;
  // Non-zero: the lines skipped head every output, rebuilt but not sorted.
  std::int32_t keep_skipped_lines = 0;
  std::int32_t preview_lines = 5;
  std::int32_t search_subdirectories = 0;
  // Both written only by SetDelimiter, which keeps them in step.
  std::string delimiter_as_typed;
  std::string decoded_delimiter;
  // Non-zero: a line break inside double quotes belongs to its field, and
  // records across line breaks are sorted and written whole.
  std::int32_t quoted_line_breaks = 0;
  // The file specification the delimiter was guessed for; none when it was
  // chosen.
  std::optional<std::string> delimiter_guessed_for;
  std::string sort_format;
  std::string output_format;
  std::int32_t delete_duplicates = 0;
  std::string output_path;
  std::int32_t list_length = 5;
  // Set only in batch mode: no questions, no completion messages.
  std::int32_t batch = 0;
  // Set only for a job composed on the command line without an Output
  // format: every line is written whole, as it was read, and output_format
  // is not used.
  bool whole_lines = false;
};

}  // namespace qm

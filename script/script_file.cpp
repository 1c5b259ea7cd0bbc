/*
 * Translates between a job's settings and the entries of a script's one section, using a
 * ProfileFile for the text format. Loading first checks everything that can make a script unusable
 * and only then copies entries into the settings, so a refused script leaves them untouched.
 * Writing likewise tests the texts before it builds a fresh profile and saves it.
 */
#include "script/script_file.h"

#include <utility>

#include "platform/decimal.h"
#include "platform/messages.h"
#include "platform/quoted_name.h"
#include "script/profile_file.h"

namespace qm {
namespace {

constexpr char kSection[] = "Action";
constexpr char kOutputFormat[] = "Output format";
constexpr char kFileName[] = "File Name";
constexpr char kSearchSubdirectories[] = "Search Subdirectories";
constexpr char kSortFormat[] = "Sort format";
constexpr char kDelimiter[] = "Delimiter";
constexpr char kQuotedLineBreaks[] = "Quoted Line Breaks";
constexpr char kSkipLines[] = "Skip Lines";
constexpr char kKeepSkippedLines[] = "Keep Skipped Lines";
constexpr char kDeleteDuplicates[] = "Delete Duplicates";
constexpr char kOutputPath[] = "Output Path";
constexpr char kBufferFileSize[] = "Buffer File Size";

}  // namespace

bool LoadScript(const std::string& path, JobSettings& settings, std::string* why) {
  ProfileFile profile;
  bool reported = false;
  const bool read = profile.Load(path, &reported);
  // Also reached after a failed load: the profile is then empty, the section is not found, and the
  // test below returns before using the null pointer.
  ProfileSection* action = profile.FindSection(kSection, false);
  std::string output_format;
  if (!read || action == nullptr || !action->GetString(kOutputFormat, output_format)) {
    // A read error has already been shown to the user, so no second reason is given. An empty file
    // is not reported by Load and gets the reason here.
    if (why != nullptr && !reported) {
      *why = QuotedName(path) + " is not a script: it has no \"" + kOutputFormat +
             "\" entry in a section [" + kSection + "].";
    }
    return false;
  }
  // A buffer of no bytes holds no line, so every file would fail.
  auto buffer_size = static_cast<std::int32_t>(settings.buffer_size);
  std::string buffer_text;
  if (action->GetString(kBufferFileSize, buffer_text)) {
    // A text without digits reads as 0, so "large" is refused just like "0" and "-5".
    buffer_size = ReadDecimal(buffer_text);
    if (buffer_size <= 0) {
      if (why != nullptr) {
        *why = QuotedName(path) + ": the \"" + kBufferFileSize + "\" entry is \"" +
               EscapeControlBytes(buffer_text) + "\", not a positive number of bytes.";
      }
      return false;
    }
  }

  // Every check that can refuse the script must stay above this line, because the settings change
  // from here on.
  settings.output_format = output_format;
  std::string file_name;
  // An empty entry counts as none, so a file specification given elsewhere is kept.
  if (action->GetString(kFileName, file_name) && !file_name.empty()) {
    settings.file_specification = file_name;
  }
  action->GetInt(kSearchSubdirectories, settings.search_subdirectories);
  action->GetString(kSortFormat, settings.sort_format);
  // Without an entry the delimiter stays as it was, a guess still a guess.
  std::string delimiter;
  // Goes through SetDelimiter so that the decoded form follows the typed one and the delimiter no
  // longer counts as a guess.
  if (action->GetString(kDelimiter, delimiter)) settings.SetDelimiter(std::move(delimiter));
  action->GetInt(kQuotedLineBreaks, settings.quoted_line_breaks);
  action->GetInt(kSkipLines, settings.lines_to_skip);
  action->GetInt(kKeepSkippedLines, settings.keep_skipped_lines);
  action->GetInt(kDeleteDuplicates, settings.delete_duplicates);
  action->GetString(kOutputPath, settings.output_path);
  // The cast loses nothing: a value from the script was checked to be positive, and otherwise this
  // is the earlier value converted back.
  settings.buffer_size = static_cast<std::uint32_t>(buffer_size);
  return true;
}

bool WriteScript(const std::string& path, const JobSettings& settings) {
  // The text settings that go into the script, paired with their entry names for the message. A
  // new text entry belongs here as well as among the SetString calls below; the numbers cannot
  // hold a line break.
  const std::pair<const char*, const std::string*> texts[] = {
      {kOutputFormat, &settings.output_format},  {kFileName, &settings.file_specification},
      {kSortFormat, &settings.sort_format},      {kDelimiter, &settings.delimiter_as_typed},
      {kOutputPath, &settings.output_path},
  };
  for (const auto& [entry, text] : texts) {
    if (ScriptCanHold(*text)) continue;
    ShowMessage(QuotedName(path) + " was not written: its \"" + entry +
                    "\" entry would hold a line break, which a script cannot hold.",
                MessageButtons::kOk, MessageIcon::kExclamation);
    return false;
  }
  ProfileFile profile;
  // With create set the result is never null, so it can be dereferenced directly.
  ProfileSection& action = *profile.FindSection(kSection, true);
  action.SetString(kOutputFormat, settings.output_format);
  action.SetString(kFileName, settings.file_specification);
  action.SetInt(kSearchSubdirectories, settings.search_subdirectories);
  action.SetString(kSortFormat, settings.sort_format);
  // The typed form is stored, not the decoded one: a typed \n stays two characters on one line,
  // and LoadScript decodes it again.
  action.SetString(kDelimiter, settings.delimiter_as_typed);
  // Only when set, so that a script written before it existed reads and
  // writes back as it was.
  if (settings.quoted_line_breaks != 0) {
    action.SetInt(kQuotedLineBreaks, settings.quoted_line_breaks);
  }
  action.SetInt(kSkipLines, settings.lines_to_skip);
  action.SetInt(kKeepSkippedLines, settings.keep_skipped_lines);
  action.SetInt(kDeleteDuplicates, settings.delete_duplicates);
  action.SetString(kOutputPath, settings.output_path);
  action.SetInt(kBufferFileSize, static_cast<std::int32_t>(settings.buffer_size));
  return profile.Save(path);
}

bool ScriptCanHold(std::string_view text) {
  return text.find_first_of("\n\r") == std::string_view::npos;
}

}  // namespace qm

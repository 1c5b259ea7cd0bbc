// The program's string table: every text a user reads that is not a file's
// own name, keyed by its resource number. Pure data; platform/resources.h
// looks the texts up by number. Entries are in ascending id order and each id
// appears once.
#pragma once

namespace res {

struct StringEntry {
  int id;
  const char* text;
};

// Resource numbers the code refers to by name.
inline constexpr int kIdsSheetCaption = 103;
inline constexpr int kIdsNoFileName = 2000;
inline constexpr int kIdsInvalidColumn = 2002;
inline constexpr int kIdsEmptyOutputDefinition = 2003;
inline constexpr int kIdsDelimiterTooLong = 2004;
inline constexpr int kIdsScriptFilter = 2149;
inline constexpr int kIdsColumnCaption = 3000;
inline constexpr int kIdsProcessing = 3001;
inline constexpr int kIdsFileWritten = 3002;
inline constexpr int kIdsOverwriteQuestion = 3003;
inline constexpr int kIdsNoFillText = 3004;
// How a sort key compares: the endings of its caption, and the choices of
// the sort column page.
inline constexpr int kIdsNumberKeyCaption = 3010;
inline constexpr int kIdsTextKeyCaption = 3011;
inline constexpr int kIdsCompareAuto = 3012;
inline constexpr int kIdsCompareNumber = 3013;
inline constexpr int kIdsCompareText = 3014;
inline constexpr int kIdsSelectPath = 3016;
inline constexpr int kIdsMemory = 3200;
inline constexpr int kIdsFreeDiskSpace = 3201;
inline constexpr int kIdsUnknownSize = 3202;
inline constexpr int kIdsAppTitle = 57344;
// The framework's own texts.
inline constexpr int kIdsOutOfMemory = 61446;
inline constexpr int kIdsParseInt = 61712;
inline constexpr int kIdsParseIntRange = 61714;
inline constexpr int kIdsParseUInt = 61719;

inline constexpr StringEntry kStringTable[] = {
    {kIdsSheetCaption, "Quillmere"},
    {kIdsNoFileName, "Please enter (or drop) a file name"},
    {kIdsInvalidColumn, "Invalid Column"},
    {kIdsEmptyOutputDefinition, "The output definition is empty: add a column or a text."},
    {kIdsDelimiterTooLong, "The delimiter is one character, or one escape such as \\t."},
    {kIdsScriptFilter, "Script Files|*.qmj|All Files|*.*||"},
    {kIdsColumnCaption, "Column %d"},
    {kIdsProcessing, "Processing"},
    {kIdsFileWritten, "Sorted file was written to :\n"},
    {kIdsOverwriteQuestion, "File %s exists\nWould you like to overwrite it?"},
    {kIdsNoFillText, "Please enter a fill character or string"},
    {kIdsNumberKeyCaption, ", number"},
    {kIdsTextKeyCaption, ", text"},
    {kIdsCompareAuto, "Auto"},
    {kIdsCompareNumber, "Number"},
    {kIdsCompareText, "Text"},
    {kIdsSelectPath, "Select Path"},
    {kIdsMemory, "Memory: "},
    {kIdsFreeDiskSpace, "Free disk space: "},
    {kIdsUnknownSize, "unknown"},
    {kIdsAppTitle, "Quillmere"},
    {kIdsOutOfMemory, "Out of memory."},
    {kIdsParseInt, "Please enter an integer."},
    {kIdsParseIntRange, "Please enter an integer between %1 and %2."},
    {kIdsParseUInt, "Please enter a positive integer."},
};

}  // namespace res

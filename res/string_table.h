// The program's string table: every text a user reads that is not a file's
// own name, keyed by its resource number. Pure data; platform/resources.h
// looks the texts up by number.
#pragma once

namespace res {

struct StringEntry {
  int id;
  const char* text;
};

inline constexpr StringEntry kStringTable[] = {
    {2000, "Please enter (or drop) a file name"},
    {2149, "Script Files|*.qmj|All Files|*.*||"},
    {3000, "Column %d"},
    {3001, "Processing"},
    {3002, "Sorted file was written to :\n"},
    {3003, "File %s exists\nWould you like to overwrite it?"},
    {57344, "Quillmere"},
};

// Resource numbers the code refers to by name.
inline constexpr int kIdsColumnCaption = 3000;
inline constexpr int kIdsProcessing = 3001;
inline constexpr int kIdsFileWritten = 3002;
inline constexpr int kIdsOverwriteQuestion = 3003;
inline constexpr int kIdsAppTitle = 57344;

}  // namespace res

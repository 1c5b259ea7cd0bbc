/*
 * Checks how the job settings and the list of file names last from one run to the next through the
 * "Settings" section of a profile store. The fixture puts an in-memory store in place with a
 * ScopedProfileStore, so LoadSettings and SaveSettings, which are passed no store, work on it,
 * while Store and Stored reach the same entries directly.
 */
#include "script/persistent_settings.h"

#include <gtest/gtest.h>

#include "platform/profile.h"

namespace qm {
namespace {

using Entries = std::vector<std::string>;

class PersistentSettingsTest : public ::testing::Test {
 protected:
  PersistentSettingsTest() : scope_(store_) {}

  void Store(const std::string& name, const std::string& value) {
    store_.Write("Settings", name, value);
  }
  std::optional<std::string> Stored(const std::string& name) {
    return store_.Read("Settings", name);
  }

  // Stands before scope_ because members are constructed in this order and scope_ is given this
  // store; on destruction the scope ends first.
  MemoryProfileStore store_;
  ScopedProfileStore scope_;
  JobSettings settings_;
  FileNameList names_;
};

TEST(FileNameList, SortsWithoutRegardToCaseExceptWhatGoesOnTop) {
  FileNameList names;
  for (const char* entry : {"b.csv", "C.csv", "a.csv", "B.csv"}) names.Add(entry);
  // Names that differ just in case are both kept, here in the order they were added.
  EXPECT_EQ(names.entries(), (Entries{"a.csv", "b.csv", "B.csv", "C.csv"}));
  names.InsertAtTop("z.csv");
  EXPECT_EQ(names.entries().front(), "z.csv");
  // The index counts from 0 and includes the entry on top: z, a, b, B, C puts C.csv at 4.
  EXPECT_EQ(names.Find("c.CSV"), 4);
  EXPECT_EQ(names.Find("d.csv"), -1);
  names.Remove(1);
  EXPECT_EQ(names.entries(), (Entries{"z.csv", "b.csv", "B.csv", "C.csv"}));
  names.Select(1);
  EXPECT_EQ(names.field_text(), "b.csv");
  names.Clear();
  EXPECT_TRUE(names.entries().empty() && names.field_text().empty());
}

TEST_F(PersistentSettingsTest, AFirstStartHasTheDefaults) {
  LoadSettings(settings_, names_);
  EXPECT_EQ(settings_.last_script_path, "");
  EXPECT_EQ(settings_.list_length, 5);
  EXPECT_EQ(settings_.file_specification, "");
  // No last text is stored, so no blank entry goes on top of the list.
  EXPECT_TRUE(names_.entries().empty());
  EXPECT_EQ(names_.field_text(), "");
}

TEST_F(PersistentSettingsTest, WhatWasSavedComesBackSortedWithTheLastFieldText) {
  settings_.last_script_path = "/jobs/sort.qmj";
  names_.Add("/b/*.csv");
  names_.Add("/A/*.csv");
  names_.set_field_text("/c/*.txt");
  SaveSettings(settings_, names_);

  JobSettings next;
  FileNameList shown;
  LoadSettings(next, shown);
  EXPECT_EQ(next.last_script_path, "/jobs/sort.qmj");
  // The last text is not among the entries, so it goes on top.
  EXPECT_EQ(shown.entries(), (Entries{"/c/*.txt", "/A/*.csv", "/b/*.csv"}));
  EXPECT_EQ(shown.field_text(), "/c/*.txt");
  EXPECT_EQ(next.file_specification, "/c/*.txt");

  // Stored out of order, they still come back in alphabetical order.
  Store("File Processed1", "z");
  Store("File Processed2", "m");
  Store("File Processed", "M");
  JobSettings again;
  LoadSettings(again, shown);
  // The three entries from the first load are gone: a load replaces the list. "M" matches "m", so
  // nothing is put on top.
  EXPECT_EQ(shown.entries(), (Entries{"m", "z"}));
  EXPECT_EQ(shown.field_text(), "m");  // the entry found without regard to case
}

TEST_F(PersistentSettingsTest, TheListLengthBoundsWhatIsWrittenAndRead) {
  Store("File Processed3", "from an earlier run");
  Store("Num Files Saved", "2");
  LoadSettings(settings_, names_);
  EXPECT_EQ(settings_.list_length, 2);
  EXPECT_TRUE(names_.entries().empty());  // entry 3 is beyond the length
  for (const char* entry : {"a", "b", "c", "d"}) names_.Add(entry);
  names_.set_field_text("typed");
  SaveSettings(settings_, names_);
  EXPECT_EQ(Stored("File Processed1"), "a");
  EXPECT_EQ(Stored("File Processed2"), "b");
  // Two of the four names fit the length of 2; the slot beyond it is neither written nor erased.
  EXPECT_EQ(Stored("File Processed3"), "from an earlier run");
  EXPECT_EQ(Stored("File Processed"), "typed");
  EXPECT_EQ(Stored("Num Files Saved"), "2");

  settings_.list_length = 0;
  MemoryProfileStore fresh;
  // Takes over from the fixture's store, so what is read below can come only from this save. A
  // length of 0 keeps out the four names but not the field text.
  const ScopedProfileStore use(fresh);
  SaveSettings(settings_, names_);
  EXPECT_FALSE(fresh.Read("Settings", "File Processed1"));
  EXPECT_EQ(fresh.Read("Settings", "File Processed"), "typed");
}

TEST_F(PersistentSettingsTest, AFileSpecificationGivenAtTheStartIsWhatTheFieldShows) {
  Store("File Processed", "/last/*.csv");
  settings_.file_specification = "/given/*.txt";
  LoadSettings(settings_, names_);
  EXPECT_EQ(settings_.file_specification, "/given/*.txt");
  EXPECT_EQ(names_.field_text(), "/given/*.txt");
  // The stored text loses the field to the given one but stays on offer in the list.
  EXPECT_EQ(names_.entries(), (Entries{"/last/*.csv"}));
}

}  // namespace
}  // namespace qm

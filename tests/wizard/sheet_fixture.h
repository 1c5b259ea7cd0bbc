// What the tests of the wizard's sheet share: a temporary folder for files,
// the per-user store in memory, every message recorded, and the sheet.
#pragma once

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "platform/profile.h"
#include "tests/support/temp_dir.h"
#include "wizard/sort_sheet.h"

namespace qm::test {

class SheetFixture : public ::testing::Test {
 protected:
  SheetFixture() : settings_scope_(store_), messages_scope_(messages_) {}

  JobSettings& settings() { return sheet_.settings(); }

  TempDir dir_;
  MemoryProfileStore store_;
  ScopedProfileStore settings_scope_;
  RecordingReporter messages_;
  ScopedReporter messages_scope_;
  CSortSheet sheet_;
};

}  // namespace qm::test

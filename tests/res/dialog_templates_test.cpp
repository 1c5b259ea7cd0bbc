/*
 * Checks the table of dialog templates as plain data, without showing a dialog. Two tests walk the
 * whole table for rules on placement and ids, one ties the resource numbers to the templates in
 * both directions, and the last compares chosen controls with literal values. Lookups by number go
 * through FindDialogTemplate, which yields null for a number that no template carries. The order
 * of a template's controls is their tab order, so moving an entry changes behaviour and can fail
 * the last test.
 */
#include "res/dialog_templates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <set>
#include <string>

#include "res/resource_ids.h"

namespace res {
namespace {

TEST(DialogTemplates, EveryControlLiesInsideItsDialog) {
  for (const DialogTemplate& dialog : kDialogTemplates) {
    for (const Control& control : dialog.controls) {
      const DialogRect& r = control.place;
      // Places count from the dialog's own corner, and a control may touch the right or bottom
      // edge: one at x 2 with width 322 needs a dialog at least 324 wide. A control without width
      // or height fails.
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 &&
                  r.x + r.width <= dialog.width && r.y + r.height <= dialog.height)
          << dialog.id << " control " << control.id << " \"" << control.text << "\"";
    }
  }
}

TEST(DialogTemplates, ControlIdsAreUniqueWithinADialog) {
  for (const DialogTemplate& dialog : kDialogTemplates) {
    // A new set for each dialog, since different dialogs may share an id: 1010 is a preview grid
    // in both 105 and 131.
    std::set<int> seen;
    for (const Control& control : dialog.controls) {
      // This id may stand on several controls of one dialog, so it is left out of the comparison.
      if (control.id == kIdcStatic) continue;
      EXPECT_TRUE(seen.insert(control.id).second) << dialog.id << " repeats " << control.id;
    }
  }
}

// The wizard asks for its templates by the numbers of resource_ids.h: each
// must find the one template that carries it, and no template may be out
// of their reach.
TEST(DialogTemplates, EachResourceNumberFindsItsOwnTemplate) {
  const int numbers[] = {kIddAbout,    kIddStartPage, kIddDelimPage, kIddFinPage,
                         kIddProgress, kIddOutPage,   kIddSortPage,  kIddModifyColumn};
  for (const int id : numbers) {
    const DialogTemplate* dialog = FindDialogTemplate(id);
    // A null result has to end the test here, because the next line reads through the pointer.
    ASSERT_NE(dialog, nullptr) << id;
    EXPECT_EQ(dialog->id, id);
    // The lookup yields a single template and would hide a second one with the same number;
    // counting over the whole table finds it.
    EXPECT_EQ(std::count_if(kDialogTemplates.begin(), kDialogTemplates.end(),
                            [id](const DialogTemplate& t) { return t.id == id; }),
              1)
        << id;
  }
  // Each number matches exactly one template, so equal totals mean that no template is left over.
  // A new dialog therefore needs its number in the list above.
  EXPECT_EQ(kDialogTemplates.size(), std::size(numbers));
  EXPECT_EQ(FindDialogTemplate(1536), nullptr);
}

// A few controls of each dialog: where the tab order puts them, what they
// are and where they lie.
TEST(DialogTemplates, ControlsKeepTheirPlaceAndTabOrder) {
  using enum ControlKind;
  // clang-format off
  const struct {
    // The cases give dialogs and controls as plain numbers, so they stand apart from the constants
    // in resource_ids.h.
    int dialog;
    // Counts from 0 over all controls of the dialog, labels included. Inserting a control shifts
    // every later one, and the cases behind it have to follow.
    std::size_t tab_index;
    int id;
    ControlKind kind;
    // The & marks the access key in dialog text and is compared like any other character, so
    // moving it to another letter fails the case.
    std::string text;
    // In the order x, y, width, height.
    DialogRect place;
    // The whole set of flags must match, so an extra flag fails as surely as a missing one. Of the
    // radio buttons 1013 and 1014 in dialog 130, for example, only the first carries kTabStop and
    // kGroupStart.
    ControlFlags flags;
  } cases[] = {
      {104, 0, -1, kStaticText, "&File Name:", {7, 22, 34, 8}, 0},
      {104, 1, 1004, kComboBox, "", {45, 21, 113, 49},
       kTabStop | kEditableField | kSorted | kAutoHScroll | kVScroll},
      {104, 3, -1, kStaticText, "Buffer File Size:", {7, 90, 68, 8}, kRightAligned},
      {104, 5, 1023, kPushButton, "Load Script", {7, 2, 50, 14}, kTabStop},
      {104, 13, 1034, kCheckBox, "&Search Subdirectories", {45, 37, 83, 10}, kTabStop | kAutoCheck},
      {104, 14, 1035, kCheckBox, "&Keep at top", {180, 50, 60, 10}, kTabStop | kAutoCheck},
      {105, 1, 1007, kEdit, "", {77, 0, 40, 14}, kTabStop | kAutoHScroll},
      {105, 3, 1010, kPreviewGrid, "", {7, 20, 313, 90}, kTabStop},
      {105, 5, 1036, kStaticText, "", {207, 3, 113, 8}, 0},
      {105, 6, 1038, kCheckBox, "Line breaks inside &quotes belong to the field", {7, 115, 200, 10},
       kTabStop | kAutoCheck},
      {131, 1, 1012, kListBox, "", {2, 10, 94, 44}, kTabStop | kNotify},
      {131, 6, 1024, kPushButton, "Mo&ve Down", {155, 22, 46, 14}, kTabStop},
      {131, 9, 1005, kCheckBox, "Ascend&ing", {206, 23, 56, 10}, kTabStop},
      {131, 11, -1, kStaticText, "C&ompare as:", {272, 24, 52, 8}, 0},
      {131, 12, 1037, kComboBox, "", {272, 35, 52, 40}, kTabStop},
      {131, 13, 1010, kPreviewGrid, "", {2, 56, 322, 68}, kTabStop},
      {130, 2, 1017, kPushButton, "Appl&y", {80, 4, 46, 14}, kTabStop},
      {130, 7, -1, kGroupBox, " Data Type ", {179, 1, 56, 38}, 0},
      {130, 8, 1013, kRadioButton, "&Column", {183, 11, 44, 10}, kTabStop | kGroupStart},
      {130, 9, 1014, kRadioButton, "&Text", {183, 25, 43, 10}, 0},
      {130, 12, 1030, kPushButton, "&Modify Column", {267, 23, 57, 14}, kTabStop},
      {133, 1, -1, kStaticText, "&Search for expression:", {17, 11, 49, 19}, kRightAligned},
      {133, 11, 1, kDefaultPushButton, "OK", {7, 116, 50, 14}, kTabStop},
      {133, 13, 57670, kPushButton, "&Help", {129, 116, 50, 14}, kTabStop},
      {133, 14, 1031, kCheckBox, "Case Sensitive Search", {70, 50, 104, 10}, kTabStop},
      {108, 0, 1003, kCheckBox, "&Delete Duplicate Lines", {7, 14, 184, 10}, kTabStop | kAutoCheck},
      {108, 3, 1033, kPushButton, "...", {228, 28, 14, 14}, kTabStop},
      {128, 0, 1090, kStaticText, "Matching file names", {7, 18, 190, 8}, kCentred},
      {128, 1, 1088, kProgressBar, "", {7, 39, 190, 14}, 0},
      {128, 2, 2, kPushButton, "Cancel", {76, 68, 50, 14}, kTabStop},
      {100, 2, 1100, kStaticText, "", {7, 40, 190, 8}, kCentred},
      {100, 3, 1101, kStaticText, "", {7, 52, 190, 8}, kCentred},
      {100, 4, 1, kDefaultPushButton, "OK", {77, 70, 50, 14}, kTabStop},
  };
  // clang-format on
  for (const auto& c : cases) {
    const DialogTemplate* dialog = FindDialogTemplate(c.dialog);
    ASSERT_NE(dialog, nullptr) << c.dialog;
    // Guards the indexing below: a template that has become too short fails here and is not read
    // past its end.
    ASSERT_LT(c.tab_index, dialog->controls.size()) << c.dialog;
    const Control& control = dialog->controls[c.tab_index];
    // Labels a failure with dialog and position, such as 104[13], because many cases share the
    // same checks.
    const std::string where = std::to_string(c.dialog) + "[" + std::to_string(c.tab_index) + "]";
    EXPECT_EQ(control.id, c.id) << where;
    EXPECT_EQ(control.kind, c.kind) << where;
    EXPECT_EQ(control.text, c.text) << where;
    // The place is compared field by field, so a failure shows which of the four numbers is off.
    EXPECT_EQ(control.place.x, c.place.x) << where;
    EXPECT_EQ(control.place.y, c.place.y) << where;
    EXPECT_EQ(control.place.width, c.place.width) << where;
    EXPECT_EQ(control.place.height, c.place.height) << where;
    EXPECT_EQ(control.flags, c.flags) << where;
  }
}

}  // namespace
}  // namespace res

// The program's dialog templates: the five wizard pages, the Modify Column
// dialog, the progress dialog and the About box, each with its controls in
// tab order (see res/dialog_template.h for the units and the invariants).
// Pure data; FindDialogTemplate looks a template up by resource number.
#pragma once

#include <span>

#include "res/dialog_template.h"
#include "res/resource_ids.h"

namespace res {
namespace detail {

using enum ControlKind;

// Every template below names this font and size, and dialog units are measured in that font, so a
// change to either rescales all the dialogs at once while the rectangles keep their proportions.
inline constexpr char kFontName[] = "MS Sans Serif";
// An edit box 40 units wide, for example, has room for 40 / 4 = 10 average characters of this font
// at this size.
inline constexpr int kFontSize = 8;

// clang-format off
inline constexpr Control kStartPageControls[] = {
    {kIdcStatic, kStaticText, "&File Name:", {7, 22, 34, 8}, 0},
    {start_page::kIdcFileName, kComboBox, "", {45, 21, 113, 49},
     kTabStop | kEditableField | kSorted | kAutoHScroll | kVScroll},
    {start_page::kIdcBrowse, kPushButton, "...", {164, 20, 14, 14}, kTabStop},
    {kIdcStatic, kStaticText, "Buffer File Size:", {7, 90, 68, 8}, kRightAligned},
    {start_page::kIdcBufferSize, kEdit, "", {77, 88, 40, 14}, kTabStop | kAutoHScroll},
    {start_page::kIdcLoadScript, kPushButton, "Load Script", {7, 2, 50, 14}, kTabStop},
    {kIdcStatic, kStaticText, "Skip:", {7, 51, 68, 8}, kRightAligned},
    {start_page::kIdcSkipLines, kEdit, "", {77, 48, 40, 14}, kTabStop},
    {kIdcStatic, kStaticText, "Lines in File", {121, 51, 55, 8}, 0},
    {kIdcStatic, kStaticText, "Preview:", {7, 70, 68, 8}, kRightAligned},
    {start_page::kIdcPreviewLines, kEdit, "", {77, 67, 40, 14}, kTabStop},
    {kIdcStatic, kStaticText, "Lines", {121, 70, 55, 8}, 0},
    {start_page::kIdcAbout, kPushButton, "&About", {126, 88, 50, 14}, kTabStop},
    {start_page::kIdcSearchSubdirectories, kCheckBox, "&Search Subdirectories", {45, 37, 83, 10},
     kTabStop | kAutoCheck},
    {start_page::kIdcKeepSkippedLines, kCheckBox, "&Keep at top", {180, 50, 60, 10},
     kTabStop | kAutoCheck},
};

// The file label starts empty and has an id of its own, unlike the other labels, so that code can
// find it and set its text. The grid ends at y 20 + 90 = 110 and the check box at 115 + 10 = 125,
// inside the page's height of 127: a taller grid needs the check box moved and the template's
// height raised with it.
inline constexpr Control kDelimPageControls[] = {
    {kIdcStatic, kStaticText, "&Column delimiter:", {7, 3, 68, 8}, kRightAligned},
    {delim_page::kIdcDelimiter, kEdit, "", {77, 0, 40, 14}, kTabStop | kAutoHScroll},
    {delim_page::kIdcPreview, kPushButton, "&Preview", {129, 0, 50, 14}, kTabStop},
    {kIdcPreviewGrid, kPreviewGrid, "", {7, 20, 313, 90}, kTabStop},
    {kIdcStatic, kStaticText, "File:", {185, 3, 20, 8}, kRightAligned},
    {delim_page::kIdcPreviewFile, kStaticText, "", {207, 3, 113, 8}, 0},
    {delim_page::kIdcQuotedLineBreaks, kCheckBox, "Line breaks inside &quotes belong to the field",
     {7, 115, 200, 10}, kTabStop | kAutoCheck},
};

// Neither check box has kAutoCheck, so a click does not toggle it by itself and the page's code
// has to set its state. The combo box's rectangle runs from y 35 to 75 and crosses the grid, which
// starts at 56; its 40 units include the dropped-down list, so this is no reason to move the grid.
// Each mnemonic letter occurs once on the page, which is why Add uses D beside Apply's A, and Move
// Down uses V; a new control needs a letter still free.
inline constexpr Control kSortPageControls[] = {
    {kIdcStatic, kStaticText, "&Sort Columns:", {2, 1, 65, 8}, 0},
    {sort_page::kIdcKeyList, kListBox, "", {2, 10, 94, 44}, kTabStop | kNotify},
    {sort_page::kIdcApply, kPushButton, "&Apply", {102, 4, 46, 14}, kTabStop},
    {sort_page::kIdcAdd, kPushButton, "A&dd", {102, 22, 46, 14}, kTabStop},
    {sort_page::kIdcRemove, kPushButton, "&Remove", {102, 40, 46, 14}, kTabStop},
    {sort_page::kIdcMoveUp, kPushButton, "Move &Up", {155, 4, 46, 14}, kTabStop},
    {sort_page::kIdcMoveDown, kPushButton, "Mo&ve Down", {155, 22, 46, 14}, kTabStop},
    {kIdcStatic, kStaticText, "Column number:", {205, 7, 76, 8}, kRightAligned},
    {sort_page::kIdcColumnNumber, kEdit, "", {284, 4, 40, 14}, kTabStop},
    {sort_page::kIdcAscending, kCheckBox, "Ascend&ing", {206, 23, 56, 10}, kTabStop},
    {sort_page::kIdcCaseSensitive, kCheckBox, "&Case Sensitive", {206, 38, 64, 10}, kTabStop},
    {kIdcStatic, kStaticText, "C&ompare as:", {272, 24, 52, 8}, 0},
    {sort_page::kIdcCompareAs, kComboBox, "", {272, 35, 52, 40}, kTabStop},
    {kIdcPreviewGrid, kPreviewGrid, "", {2, 56, 322, 68}, kTabStop},
};

// The two radio buttons form one group because the first has kGroupStart and the second follows it
// directly: a control placed between them, or kGroupStart on the second, would break the group.
// The group box is only a frame drawn around them, from x 179 to 235 and y 1 to 39, so moving it
// means moving both buttons too. The list and its five buttons have the same ids as those on the
// sort page, but Apply's mnemonic here is Y, since Add takes A.
inline constexpr Control kOutPageControls[] = {
    {kIdcStatic, kStaticText, "&Output Items:", {2, 1, 65, 8}, 0},
    {out_page::kIdcItemList, kListBox, "", {2, 10, 73, 44}, kTabStop | kNotify},
    {out_page::kIdcApply, kPushButton, "Appl&y", {80, 4, 46, 14}, kTabStop},
    {out_page::kIdcAdd, kPushButton, "&Add", {80, 22, 46, 14}, kTabStop},
    {out_page::kIdcRemove, kPushButton, "&Remove", {80, 40, 46, 14}, kTabStop},
    {out_page::kIdcMoveUp, kPushButton, "Move &Up", {129, 4, 46, 14}, kTabStop},
    {out_page::kIdcMoveDown, kPushButton, "Move &Down", {129, 22, 46, 14}, kTabStop},
    {kIdcStatic, kGroupBox, " Data Type ", {179, 1, 56, 38}, 0},
    {out_page::kIdcColumnType, kRadioButton, "&Column", {183, 11, 44, 10}, kTabStop | kGroupStart},
    {out_page::kIdcTextType, kRadioButton, "&Text", {183, 25, 43, 10}, 0},
    {kIdcStatic, kStaticText, "&Value:", {253, 7, 25, 8}, kRightAligned},
    {out_page::kIdcValue, kEdit, "", {283, 4, 41, 14}, kTabStop},
    {out_page::kIdcModifyColumn, kPushButton, "&Modify Column", {267, 23, 57, 14}, kTabStop},
    {kIdcPreviewGrid, kPreviewGrid, "", {2, 56, 322, 68}, kTabStop},
};

// The search label is 19 units tall, more than two lines of 8, so its text wraps at the width of
// 49; cut below 16, it would count as a single line. The case check box is drawn inside the first
// frame, at y 50, but is listed last, so Tab reaches it after Help: position in this array, not on
// the screen, sets the order. Both check boxes lack kAutoCheck and depend on the dialog's code to
// change their state. Enter presses OK, the one default button.
inline constexpr Control kModifyColumnControls[] = {
    {kIdcStatic, kGroupBox, " Modify Column ", {7, 3, 173, 59}, 0},
    {kIdcStatic, kStaticText, "&Search for expression:", {17, 11, 49, 19}, kRightAligned},
    {modify_column::kIdcSearch, kEdit, "", {70, 12, 104, 14}, kTabStop},
    {kIdcStatic, kStaticText, "&Replace with:", {13, 34, 53, 8}, kRightAligned},
    {modify_column::kIdcReplace, kEdit, "", {70, 32, 104, 14}, kTabStop},
    {kIdcStatic, kGroupBox, " Fill Column ", {7, 64, 173, 48}, 0},
    {kIdcStatic, kStaticText, "Fill to &Width:", {15, 76, 51, 8}, kRightAligned},
    {modify_column::kIdcFillWidth, kEdit, "", {70, 73, 40, 14}, kTabStop},
    {modify_column::kIdcPreFill, kCheckBox, "&Pre-Fill", {119, 76, 54, 10}, kTabStop},
    {kIdcStatic, kStaticText, "&Fill With:", {33, 94, 33, 8}, kRightAligned},
    {modify_column::kIdcFillText, kEdit, "", {70, 91, 18, 14}, kTabStop},
    {kIdOk, kDefaultPushButton, "OK", {7, 116, 50, 14}, kTabStop},
    {kIdCancel, kPushButton, "Cancel", {68, 116, 50, 14}, kTabStop},
    {kIdHelp, kPushButton, "&Help", {129, 116, 50, 14}, kTabStop},
    {modify_column::kIdcCaseSensitive, kCheckBox, "Case Sensitive Search", {70, 50, 104, 10},
     kTabStop},
};

// The path label sits 3 units below the top of its edit box, which centres 8 units of text on a
// box of 14: both have their middle at y 35. The box scrolls sideways, so a path may be longer
// than its 180 units. The check box toggles itself, and code need only read it.
inline constexpr Control kFinPageControls[] = {
    {fin_page::kIdcDeleteDuplicates, kCheckBox, "&Delete Duplicate Lines", {7, 14, 184, 10},
     kTabStop | kAutoCheck},
    {kIdcStatic, kStaticText, "&Output Path:", {7, 31, 37, 8}, 0},
    {fin_page::kIdcOutputPath, kEdit, "", {45, 28, 180, 14}, kTabStop | kAutoHScroll},
    {fin_page::kIdcBrowse, kPushButton, "...", {228, 28, 14, 14}, kTabStop},
    {fin_page::kIdcSaveScript, kPushButton, "Save Script", {7, 73, 50, 14}, kTabStop},
};

// The status text is replaced by the caller's text when the dialog opens.
inline constexpr Control kProgressControls[] = {
    {progress::kIdcStatus, kStaticText, "Matching file names", {7, 18, 190, 8}, kCentred},
    {progress::kIdcProgress, kProgressBar, "", {7, 39, 190, 14}, 0},
    {kIdCancel, kPushButton, "Cancel", {76, 68, 50, 14}, kTabStop},
};

// The version matches the one the batch program prints for --version; the
// lines on the machine's memory and free disk space are filled in when the
// box opens.
inline constexpr Control kAboutControls[] = {
    {kIdcStatic, kStaticText, "Quillmere Version " QM_VERSION, {7, 10, 190, 8}, kCentred},
    {kIdcStatic, kStaticText, "Sorts delimited text files and rebuilds their lines.",
     {7, 22, 190, 8}, kCentred},
    {about::kIdcMemory, kStaticText, "", {7, 40, 190, 8}, kCentred},
    {about::kIdcFreeDiskSpace, kStaticText, "", {7, 52, 190, 8}, kCentred},
    {kIdOk, kDefaultPushButton, "OK", {77, 70, 50, 14}, kTabStop},
};

// clang-format on
using enum DialogKind;

// clang-format off
inline constexpr DialogTemplate kTemplates[] = {
    {kIddAbout, "About Quillmere", kFontName, kFontSize, 204, 91,
     kPopup, false, kAboutControls},
    {kIddStartPage, "Quillmere - File Parameters", kFontName, kFontSize, 243, 106,
     kChildPage, false, kStartPageControls},
    {kIddDelimPage, "Quillmere - Column definition", kFontName, kFontSize, 327, 127,
     kChildPage, false, kDelimPageControls},
    {kIddFinPage, "Quillmere - Sort Parameters", kFontName, kFontSize, 249, 95,
     kChildPage, false, kFinPageControls},
    {kIddProgress, "Processing", kFontName, kFontSize, 204, 89,
     kPopup, true, kProgressControls},
    {kIddOutPage, "Quillmere - Output Definition", kFontName, kFontSize, 327, 127,
     kChildPage, false, kOutPageControls},
    {kIddSortPage, "Quillmere - Sort Column Definition", kFontName, kFontSize, 327, 127,
     kChildPage, false, kSortPageControls},
    {kIddModifyColumn, "Modify Column Contents", kFontName, kFontSize, 187, 133,
     kPopup, false, kModifyColumnControls},
};
// clang-format on

}  // namespace detail

// The span takes its length from the array, so a new template needs only an entry there. The
// templates and the control arrays they view have static storage, so pointers and spans taken from
// here stay valid for the whole run.
inline constexpr std::span<const DialogTemplate> kDialogTemplates{detail::kTemplates};

// The template with resource number `id`, or null when there is none.
constexpr const DialogTemplate* FindDialogTemplate(int id) {
  // A plain scan from the front, which does not depend on the entries being in id order: 131 is
  // found at the seventh entry. The loop variable must stay a reference, since the function
  // returns its address and a copy would be gone by then.
  for (const DialogTemplate& dialog : kDialogTemplates) {
    if (dialog.id == id) return &dialog;
  }
  // Reached by an id that no entry has, such as 103; callers must test for null before they use
  // the result.
  return nullptr;
}

}  // namespace res

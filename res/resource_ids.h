// Resource numbers of the dialog templates and of the controls in them.
//
// Control ids are scoped by the dialog that holds them: the pages reuse the
// same numbers for different controls (1012 is a list box on two pages and
// an edit box on the start page), so only the dialog and the id together
// name a control.
#pragma once

namespace res {

// Dialog templates.
inline constexpr int kIddAbout = 100;
inline constexpr int kIddStartPage = 104;
inline constexpr int kIddDelimPage = 105;
inline constexpr int kIddFinPage = 108;
inline constexpr int kIddProgress = 128;
inline constexpr int kIddOutPage = 130;
inline constexpr int kIddSortPage = 131;
inline constexpr int kIddModifyColumn = 133;

// Ids that mean the same in every dialog.
inline constexpr int kIdcStatic = -1;  // labels and frames nothing refers to
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdHelp = 57670;  // sends the help command
inline constexpr int kIdcPreviewGrid = 1010;

namespace start_page {
inline constexpr int kIdcFileName = 1004;
inline constexpr int kIdcBrowse = 1025;
inline constexpr int kIdcBufferSize = 1010;
inline constexpr int kIdcLoadScript = 1023;
inline constexpr int kIdcSkipLines = 1011;
inline constexpr int kIdcPreviewLines = 1012;
inline constexpr int kIdcAbout = 1028;
inline constexpr int kIdcSearchSubdirectories = 1034;
inline constexpr int kIdcKeepSkippedLines = 1035;
}  // namespace start_page

namespace delim_page {
inline constexpr int kIdcDelimiter = 1007;
inline constexpr int kIdcPreview = 1011;
inline constexpr int kIdcPreviewFile = 1036;
inline constexpr int kIdcQuotedLineBreaks = 1038;
}  // namespace delim_page

namespace sort_page {
inline constexpr int kIdcKeyList = 1012;
inline constexpr int kIdcApply = 1017;
inline constexpr int kIdcAdd = 1018;
inline constexpr int kIdcRemove = 1019;
inline constexpr int kIdcMoveUp = 1023;
inline constexpr int kIdcMoveDown = 1024;
inline constexpr int kIdcColumnNumber = 1027;
inline constexpr int kIdcAscending = 1005;
inline constexpr int kIdcCaseSensitive = 1002;
inline constexpr int kIdcCompareAs = 1037;
}  // namespace sort_page

namespace out_page {
inline constexpr int kIdcItemList = 1012;
inline constexpr int kIdcApply = 1017;
inline constexpr int kIdcAdd = 1018;
inline constexpr int kIdcRemove = 1019;
inline constexpr int kIdcMoveUp = 1023;
inline constexpr int kIdcMoveDown = 1024;
inline constexpr int kIdcColumnType = 1013;
inline constexpr int kIdcTextType = 1014;
inline constexpr int kIdcValue = 1015;
inline constexpr int kIdcModifyColumn = 1030;
}  // namespace out_page

namespace modify_column {
inline constexpr int kIdcSearch = 1029;
inline constexpr int kIdcReplace = 1030;
inline constexpr int kIdcFillWidth = 1020;
inline constexpr int kIdcPreFill = 1021;
inline constexpr int kIdcFillText = 1022;
inline constexpr int kIdcCaseSensitive = 1031;
}  // namespace modify_column

namespace fin_page {
inline constexpr int kIdcDeleteDuplicates = 1003;
inline constexpr int kIdcOutputPath = 1032;
inline constexpr int kIdcBrowse = 1033;
inline constexpr int kIdcSaveScript = 1024;
}  // namespace fin_page

namespace progress {
inline constexpr int kIdcStatus = 1090;
inline constexpr int kIdcProgress = 1088;
}  // namespace progress

namespace about {
inline constexpr int kIdcMemory = 1100;
inline constexpr int kIdcFreeDiskSpace = 1101;
}  // namespace about

}  // namespace res

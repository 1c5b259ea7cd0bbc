/*
 * Fills the About box's two size labels as the dialog is set up, each a string-table caption
 * followed by a formatted size or the unknown-size text.
 */
#include "wizard/about_dialog.h"

#include <QLabel>
#include <optional>

#include "platform/resources.h"
#include "platform/system_info.h"
#include "res/resource_ids.h"
#include "res/string_table.h"
#include "wizard/framework/qt_text.h"

namespace qm {
namespace {

// Only an empty optional gives the unknown text; a size of 0 is a value and is formatted.
std::string SizeText(std::optional<std::uint64_t> bytes) {
  return bytes ? FormatByteSize(*bytes) : LoadString(res::kIdsUnknownSize);
}

}  // namespace

CAboutDialog::CAboutDialog(const std::string& output_folder, QWidget* parent)
    : CDialog(res::kIddAbout, parent), output_folder_(output_folder) {}

void CAboutDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  Control<QLabel>(res::about::kIdcMemory)
      ->setText(ToQString(LoadString(res::kIdsMemory) + SizeText(TotalPhysicalMemory())));
  Control<QLabel>(res::about::kIdcFreeDiskSpace)
      ->setText(
          ToQString(LoadString(res::kIdsFreeDiskSpace) + SizeText(FreeDiskSpace(output_folder_))));
}

}  // namespace qm

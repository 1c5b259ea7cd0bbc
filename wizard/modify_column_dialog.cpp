#include "wizard/modify_column_dialog.h"

#include <QCheckBox>
#include <QLineEdit>

#include "engine/output_item.h"
#include "platform/resources.h"
#include "res/resource_ids.h"
#include "res/string_table.h"

namespace qm {
namespace {

namespace ids = res::modify_column;

// A negative width would read back from the Output format as a fill in
// front; a wider one than any preview line only costs memory on every line.
constexpr std::int32_t kMaxFillWidth = 32767;

}  // namespace

ModifyColumnDialog::ModifyColumnDialog(OutputItem& item, QWidget* parent)
    : CDialog(res::kIddModifyColumn, parent),
      pre_fill_(item.pre_fill),
      fill_width_(item.fill_width),
      fill_text_(item.text),
      search_(item.search()),
      replacement_(item.replacement()),
      case_sensitive_(item.case_sensitive()),
      item_(item) {}

void ModifyColumnDialog::OnInitDialog() {
  ui_ = {.search = Control<QLineEdit>(ids::kIdcSearch),
         .replace = Control<QLineEdit>(ids::kIdcReplace),
         .fill_width = Control<QLineEdit>(ids::kIdcFillWidth),
         .pre_fill = Control<QCheckBox>(ids::kIdcPreFill),
         .fill_text = Control<QLineEdit>(ids::kIdcFillText),
         .case_sensitive = Control<QCheckBox>(ids::kIdcCaseSensitive)};
  CDialog::OnInitDialog();
}

bool ModifyColumnDialog::DoDataExchange(const DataExchange& dx) {
  dx.Check(ui_.pre_fill, pre_fill_);
  if (!dx.Number(ui_.fill_width, fill_width_, 0, kMaxFillWidth)) return false;
  dx.Text(ui_.search, search_);
  dx.Text(ui_.replace, replacement_);
  dx.Check(ui_.case_sensitive, case_sensitive_);
  dx.Text(ui_.fill_text, fill_text_);
  if (dx.storing() && fill_width_ != 0 && fill_text_.empty()) {
    return dx.Refuse(ui_.fill_text, LoadString(res::kIdsNoFillText));
  }
  return true;
}

// An expression with an error is taken as typed, without a message: the item
// then leaves its column as it is.
void ModifyColumnDialog::OnOK() {
  if (!UpdateData(true)) return;
  item_.pre_fill = pre_fill_;
  item_.fill_width = fill_width_;
  item_.text = fill_text_;
  item_.SetSearch(search_, replacement_, case_sensitive_, item_.unix_notation());
  item_.Compile();
  done(Accepted);
}

}  // namespace qm

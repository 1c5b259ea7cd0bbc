#include "wizard/modify_column_dialog.h"

#include <QCheckBox>
#include <QLineEdit>

#include "engine/output_item.h"
#include "platform/messages.h"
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
      search_(item.search),
      replacement_(item.replacement),
      case_sensitive_(item.case_sensitive),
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

void ModifyColumnDialog::DoDataExchange(CDataExchange& dx) {
  DDX_Check(dx, ui_.pre_fill, pre_fill_);
  DDX_Text(dx, ui_.fill_width, fill_width_);
  DDV_MinMaxInt(dx, fill_width_, 0, kMaxFillWidth);
  DDX_Text(dx, ui_.search, search_);
  DDX_Text(dx, ui_.replace, replacement_);
  DDX_Check(dx, ui_.case_sensitive, case_sensitive_);
  DDX_Text(dx, ui_.fill_text, fill_text_);
  if (dx.saving() && fill_width_ != 0 && fill_text_.empty()) {
    ShowMessage(LoadString(res::kIdsNoFillText), MessageButtons::kOk, MessageIcon::kExclamation);
    dx.Fail();
  }
}

// An expression with an error is taken as typed, without a message: the item
// then leaves its column as it is.
void ModifyColumnDialog::OnOK() {
  if (!UpdateData(true)) return;
  item_.pre_fill = pre_fill_;
  item_.fill_width = fill_width_;
  item_.text = fill_text_;
  item_.search = search_;
  item_.replacement = replacement_;
  item_.case_sensitive = case_sensitive_;
  item_.Compile();
  done(Accepted);
}

}  // namespace qm

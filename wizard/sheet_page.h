// A page of the sort sheet: what it shows and stores lives in the sheet that
// holds it, which it finds as its parent.
#pragma once

#include "wizard/framework/property_page.h"
#include "wizard/sort_sheet.h"

namespace qm {

class CSheetPage : public CPropertyPage {
 public:
  using CPropertyPage::CPropertyPage;

 protected:
  CSortSheet& sheet() const { return *static_cast<CSortSheet*>(GetParentSheet()); }
};

}  // namespace qm

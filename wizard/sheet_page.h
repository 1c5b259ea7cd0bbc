// A page of the sort sheet: what it shows and stores lives in the sheet that
// holds it, which it finds as its parent.
#pragma once

#include <QtGlobal>

#include "wizard/framework/property_page.h"
#include "wizard/sort_sheet.h"

namespace qm {

class CSheetPage : public CPropertyPage {
 public:
  using CPropertyPage::CPropertyPage;

 protected:
  // The pages are made for the sort sheet alone, and are used only once it
  // holds them.
  CSortSheet& sheet() const {
    auto* sheet = qobject_cast<CSortSheet*>(GetParentSheet());
    Q_ASSERT(sheet != nullptr);
    return *sheet;
  }
};

}  // namespace qm

// The second page: the start of the first matching file in the preview
// grid, split at the column delimiter. Every activation reads the file
// again and guesses the delimiter from the characters it finds; the user
// may type another one (escape sequences such as "\t" allowed) and split
// the same text again with Preview.
#pragma once

#include "wizard/sheet_page.h"

namespace qm {

class CGridCtrl;

class CDelimPage : public CSheetPage {
  Q_OBJECT

 public:
  CDelimPage();

  void OnSetActive() override;
  void OnPreview();

 protected:
  void OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;

 private:
  CGridCtrl* grid() const;
  // Reads the first file's start into the sheet and takes its delimiter;
  // false when there is no file or it cannot be read (reported).
  bool LoadFirstFile();
};

}  // namespace qm

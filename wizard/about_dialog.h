// The About box the start page opens: the program's name and version, what
// it does, the machine's memory and the free disk space where the output
// goes. Modal; OK, Enter and Escape close it.
#pragma once

#include <string>

#include "wizard/framework/dialog.h"

namespace qm {

class CAboutDialog : public CDialog {
 public:
  // The free space shown is that of `output_folder`'s file system, measured
  // at its nearest existing folder when it is not made yet.
  CAboutDialog(const std::string& output_folder, QWidget* parent);

 protected:
  void OnInitDialog() override;

 private:
  std::string output_folder_;
};

}  // namespace qm

// The folder dialog behind the final page's "..." button.
//
// The text it edits may be a list of folders separated by ";". Only the
// last folder of the list is browsed and replaced; the list head, the text
// before the last ";", stays in front of it. A text that ends with ";"
// browses the last folder of the head and adds the chosen one after it, so
// "/a;" becomes "/a;" and the chosen folder. The head is empty when the
// text holds no ";"; an empty head adds nothing, not even its ";".
#pragma once

#include <QWidget>
#include <string>

namespace qm {

class DirectoryChooser {
 public:
  // `owner` (may be null) owns the dialog while it is shown.
  explicit DirectoryChooser(QWidget* owner) : owner_(owner) {}

  void SetPath(const std::string& text);
  // The folder browsed; after OK, the one chosen.
  const std::string& folder() const { return folder_; }
  // Shows the dialog, opening on the folder; QDialog::Accepted when the
  // user chose one, QDialog::Rejected otherwise. The chosen folder ends
  // without "/", except for the root.
  int DoModal();
  // The text with its last folder replaced by the one chosen.
  std::string GetPath() const;

 private:
  QWidget* owner_;
  std::string folder_;
  std::string list_head_;
};

}  // namespace qm

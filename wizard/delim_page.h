// The second page: the start of the first matching file that holds a line
// in the preview grid, split at the column delimiter, and the name of that
// file. Every activation reads the file again and guesses the delimiter from
// the characters it finds; the guess is taken when the job has no delimiter
// or only a guess made for another file specification, so a delimiter typed
// or loaded from a script stays. The user may type another one (one
// character, or one escape sequence such as "\t") and split the same text
// again with Preview, and may read line breaks inside double quotes as part
// of their fields, which reads the file again into records.
#pragma once

#include <string>

#include "wizard/sheet_page.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qm {

class CGridCtrl;

class CDelimPage : public CSheetPage {
  Q_OBJECT

 public:
  // The page's widgets, made from its template when the page is created.
  struct Ui {
    QLineEdit* delimiter;
    QPushButton* preview;
    CGridCtrl* grid;
    QLabel* preview_file;
    QCheckBox* quoted_line_breaks;
  };

  CDelimPage();

  const Ui& ui() const { return ui_; }

  void OnSetActive() override;
  void OnPreview();
  // The box of quoted line breaks was clicked: the preview is read again,
  // cut and split as records or as lines.
  void OnQuotedLineBreaks();

 protected:
  void OnInitDialog() override;
  bool DoDataExchange(const DataExchange& dx) override;

 private:
  // Reads the start of the first listed file that holds a line into the
  // sheet and takes the delimiter guessed from it; false when there is no
  // file or none can be read (reported).
  bool LoadFirstFile();
  // Names the file the preview shows; an empty path names none.
  void ShowPreviewFile(const std::string& path);

  Ui ui_{};
};

}  // namespace qm

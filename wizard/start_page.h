// The first page: which files (a path or a file specification, typed,
// browsed for, picked from the recent ones or dropped onto the field),
// whether subfolders are searched, how many leading lines each file skips
// and whether they stay at the top of the output, how many lines the
// previews show, and the buffer size. It also loads a
// saved script and opens the About box.
#pragma once

#include "wizard/sheet_page.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace qm {

class CDropComboBox;

class CStartPage : public CSheetPage {
  Q_OBJECT

 public:
  // The page's widgets, made from its template when the page is created.
  struct Ui {
    CDropComboBox* file_name;
    QPushButton* browse;
    QLineEdit* buffer_size;
    QPushButton* load_script;
    QLineEdit* skip_lines;
    QLineEdit* preview_lines;
    QPushButton* about;
    QCheckBox* search_subdirectories;
    QCheckBox* keep_skipped_lines;
  };

  CStartPage();

  const Ui& ui() const { return ui_; }

  // The buttons: "...", "Load Script" and "About".
  void OnBrowse();
  void OnLoadScript();
  void OnAbout();
  // What the first two do with the file the user chose.
  void UseBrowsedFile(const std::string& path);
  void LoadScriptFile(const std::string& path);

 protected:
  void OnInitDialog() override;
  bool DoDataExchange(const DataExchange& dx) override;
  QWidget* CreateControl(const res::Control& control, QWidget* parent) override;

 private:
  // The file-name field and the file specification; a changed one forgets
  // the files found for the old one.
  void ExchangeFileName(const DataExchange& dx);
  // The file specification changed: the files found for the old one, and
  // the output definition made for them, no longer hold.
  void ForgetFiles();
  // Takes what has been typed into the sheet without asking about it, so
  // that a script that lacks a value does not undo the typing.
  void KeepTypedValues();

  Ui ui_{};
};

}  // namespace qm

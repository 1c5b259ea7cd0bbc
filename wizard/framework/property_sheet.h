// A property sheet in wizard mode: its pages one at a time above a row of
// buttons, "< &Back", "&Next >" (or "&Finish" in its place) and "Cancel".
// Enter presses the default button, Next or Finish where it shows; Escape
// and the close box cancel; F1 shows the program's help at the active page's
// topic. The window's title is the active page's caption.
//
// Next asks the page (OnWizardNext), then stores it (OnKillActive) and
// activates the following page; Back does the same towards the previous
// one, so a page whose values do not store is left neither way. Finish asks
// the page (OnWizardFinish) and accepts the dialog when it agrees; Cancel
// rejects it. Before a page's own OnSetActive runs, Back is enabled on every
// page but the first and Next shows; a page may then set the buttons it
// wants. A page that reads files lets waiting events through meanwhile; a
// press of Back, Next or Finish that arrives while a move is under way is
// ignored.
//
// It is a QDialog of its own rather than a QWizard: QWizard's Back neither
// validates nor stores the page, and its layout would move the pages and
// buttons from the places their templates give them in dialog units.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <QStackedWidget>
#include <vector>

#include "wizard/framework/dialog_units.h"
#include "wizard/framework/property_page.h"

namespace qm {

// Buttons for SetWizardButtons, combined with |.
enum WizardButtons : unsigned {
  kWizardBack = 1u << 0,
  kWizardNext = 1u << 1,
  kWizardFinish = 1u << 2,  // Finish in the place of Next
};

class CPropertySheet : public QDialog {
  Q_OBJECT

 public:
  explicit CPropertySheet(QWidget* parent = nullptr);

  // Adds a page after the others; the sheet owns it.
  void AddPage(CPropertyPage* page);
  int GetPageCount() const { return static_cast<int>(pages_.size()); }
  CPropertyPage* GetPage(int index) const { return pages_.at(index); }
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const { return active_; }

  void SetWizardButtons(unsigned buttons);

  // Creates the window (OnInitDialog) and runs it until Finish or Cancel;
  // returns QDialog::Accepted after Finish, QDialog::Rejected after Cancel.
  int DoModal();
  // Creates the window without running it, for tests and for DoModal.
  void Create();

  QPushButton* BackButton() const { return back_; }
  QPushButton* NextButton() const { return next_; }
  QPushButton* FinishButton() const { return finish_; }
  QPushButton* CancelButton() const { return cancel_; }

 public slots:
  void Back();
  void Next();
  void Finish();

 protected:
  // Lays out the pages and buttons and activates the first page.
  virtual void OnInitDialog();

 private:
  void LayOut();
  void Activate(int index);

  // The units every page is laid out in, so that they all scale alike.
  DialogUnits units_;
  std::vector<CPropertyPage*> pages_;
  int active_ = -1;
  bool moving_ = false;
  bool created_ = false;
  QStackedWidget* stack_;
  QPushButton* back_;
  QPushButton* next_;
  QPushButton* finish_;
  QPushButton* cancel_;
};

}  // namespace qm

/*
 * Runs a wizard dialog over a list of pages, of which one at a time is active. DoModal calls
 * Create, which on its first call lays out the window and activates page 0. From then on Back and
 * Next question the active page and, if it agrees, hand over to Activate, which creates the target
 * page when needed and makes it current. Pages have to be added before Create, because the layout
 * measures those present at that moment.
 */
#include "wizard/framework/property_sheet.h"

#include <QFrame>
#include <QScopedValueRollback>
#include <algorithm>

#include "wizard/framework/dialog_units.h"
#include "wizard/framework/help.h"

namespace qm {
namespace {

// Dialog units.
constexpr int kMargin = 7;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 7;

}  // namespace

CPropertySheet::CPropertySheet(QWidget* parent)
    : QDialog(parent, kDialogFrame),
      units_(font()),
      stack_(new QStackedWidget(this)),
      back_(new QPushButton(tr("< &Back"), this)),
      next_(new QPushButton(tr("&Next >"), this)),
      finish_(new QPushButton(tr("&Finish"), this)),
      cancel_(new QPushButton(tr("Cancel"), this)) {
  back_->setObjectName("back");
  next_->setObjectName("next");
  finish_->setObjectName("finish");
  cancel_->setObjectName("cancel");
  finish_->hide();
  next_->setDefault(true);
  connect(back_, &QPushButton::clicked, this, &CPropertySheet::Back);
  connect(next_, &QPushButton::clicked, this, &CPropertySheet::Next);
  connect(finish_, &QPushButton::clicked, this, &CPropertySheet::Finish);
  connect(cancel_, &QPushButton::clicked, this, &CPropertySheet::reject);
  // The topic is looked up at each call, so help follows the page active then.
  AddHelpKey(this, [this] {
    const CPropertyPage* page = GetActivePage();
    return page != nullptr ? page->HelpTopic() : std::string_view();
  });
}

void CPropertySheet::AddPage(CPropertyPage* page) {
  pages_.push_back(page);
  stack_->addWidget(page);
}

CPropertyPage* CPropertySheet::GetActivePage() const {
  return active_ < 0 ? nullptr : pages_[active_];
}

// Finish takes precedence over Next: kWizardBack | kWizardFinish is 5, which enables Back, shows
// Finish and hides Next.
void CPropertySheet::SetWizardButtons(unsigned buttons) {
  back_->setEnabled((buttons & kWizardBack) != 0);
  const bool finish = (buttons & kWizardFinish) != 0;
  finish_->setVisible(finish);
  next_->setVisible(!finish);
  next_->setEnabled((buttons & kWizardNext) != 0);
  (finish ? finish_ : next_)->setDefault(true);
  (finish ? next_ : finish_)->setDefault(false);
}

int CPropertySheet::DoModal() {
  Create();
  return exec();
}

void CPropertySheet::Create() {
  if (created_) return;
  created_ = true;
  OnInitDialog();
}

void CPropertySheet::OnInitDialog() {
  LayOut();
  // Without pages active_ stays -1, so Back, Next and Finish do nothing and only Cancel closes the
  // sheet.
  if (!pages_.empty()) Activate(0);
}

void CPropertySheet::Back() {
  if (moving_) return;
  // Clears moving_ again on every return below, a page's refusal included.
  const QScopedValueRollback<bool> moving(moving_, true);
  CPropertyPage* page = GetActivePage();
  if (page == nullptr || active_ == 0 || !page->OnWizardBack()) return;
  if (!page->OnKillActive()) return;
  Activate(active_ - 1);
}

void CPropertySheet::Next() {
  if (moving_) return;
  const QScopedValueRollback<bool> moving(moving_, true);
  CPropertyPage* page = GetActivePage();
  // On the last page there is nowhere to go, even with Next enabled: of three pages, index 2 gives
  // 2 + 1 >= 3.
  if (page == nullptr || active_ + 1 >= GetPageCount()) return;
  if (!page->OnWizardNext() || !page->OnKillActive()) return;
  Activate(active_ + 1);
}

void CPropertySheet::Finish() {
  if (moving_) return;
  const QScopedValueRollback<bool> moving(moving_, true);
  CPropertyPage* page = GetActivePage();
  // OnKillActive is not called here, unlike in Next; storing is left to OnWizardFinish.
  if (page != nullptr && page->OnWizardFinish()) accept();
}

// The page area takes the size of the largest page; the buttons sit below
// it, against the right edge, under a line.
void CPropertySheet::LayOut() {
  // The pages share their template's font; the buttons take it too.
  if (!pages_.empty()) setFont(pages_.front()->font());
  std::vector<const res::DialogTemplate*> templates;
  for (CPropertyPage* page : pages_) templates.push_back(&page->dialog_template());
  // Must be set before the first Activate, which creates pages in these units.
  units_ = FittingUnits(font(), templates);
  const DialogUnits& units = units_;
  QSize area;
  for (CPropertyPage* page : pages_) {
    const res::DialogTemplate& dialog = page->dialog_template();
    // Width and height grow separately: 200x100 and 150x120 give 200x120.
    area = area.expandedTo(units.ToPixels(dialog.width, dialog.height));
  }
  const int margin = units.ToPixelsX(kMargin);
  const int margin_y = units.ToPixelsY(kMargin);
  stack_->setGeometry(margin, margin_y, area.width(), area.height());

  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  const int line_y = margin_y + area.height() + margin_y;
  const int width = area.width() + 2 * margin;
  line->setGeometry(0, line_y, width, 2);

  const QSize button = units.ToPixels(kButtonWidth, kButtonHeight);
  const int buttons_y = line_y + 2 + margin_y;
  // Placed from right to left. With width 500, margin and gap 14 and buttons 100 wide, Cancel is
  // at 386, Next at 272 and Back at 172, touching Next.
  int x = width - margin - button.width();
  cancel_->setGeometry(x, buttons_y, button.width(), button.height());
  x -= units.ToPixelsX(kButtonGap) + button.width();
  next_->setGeometry(x, buttons_y, button.width(), button.height());
  finish_->setGeometry(x, buttons_y, button.width(), button.height());
  x -= button.width();
  back_->setGeometry(x, buttons_y, button.width(), button.height());
  setFixedSize(width, buttons_y + button.height() + margin_y);
}

void CPropertySheet::Activate(int index) {
  CPropertyPage* page = pages_[index];
  // A page is created on its first visit only, so returning to it finds the same controls.
  if (!page->IsCreated()) {
    page->Create(units_);
    // Tab runs through the page's controls, then the buttons.
    QWidget* previous = page->LastTabStop();
    for (QWidget* button : {back_, next_, finish_, cancel_}) {
      // A page without tab stops gives null, and the chain then starts at Back.
      if (previous != nullptr) setTabOrder(previous, button);
      previous = button;
    }
  }
  active_ = index;
  stack_->setCurrentWidget(page);
  SetWizardButtons((index > 0 ? kWizardBack : 0u) | kWizardNext);
  page->OnSetActive();
  // Read after OnSetActive, so a caption changed there shows.
  setWindowTitle(page->GetCaption());
  if (QWidget* first = page->FirstTabStop()) first->setFocus(Qt::TabFocusReason);
}

}  // namespace qm

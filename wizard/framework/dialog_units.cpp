#include "wizard/framework/dialog_units.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "wizard/framework/qt_text.h"

namespace qm {
namespace {

// A text of this many dialog units down or more may wrap onto a second line.
constexpr int kTwoLines = 16;
// Pixels to spare, against rounding in the text's layout.
constexpr int kSlack = 2;
// However wide the font's texts run, the unit grows by at most half.
constexpr double kMostWidening = 1.5;

// What a control needs across besides its text, in pixels.
int ChromeWidth(res::ControlKind kind) {
  const QStyle* style = QApplication::style();
  switch (kind) {
    case res::ControlKind::kCheckBox:
      return style->pixelMetric(QStyle::PM_IndicatorWidth) +
             style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) + 2;
    case res::ControlKind::kRadioButton:
      return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
             style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing) + 2;
    case res::ControlKind::kPushButton:
    case res::ControlKind::kDefaultPushButton:
      return 2 * (style->pixelMetric(QStyle::PM_ButtonMargin) +
                  style->pixelMetric(QStyle::PM_DefaultFrameWidth));
    case res::ControlKind::kGroupBox:
      return 16;
    default:
      return 0;
  }
}

// The text as it is drawn: a mnemonic's "&" takes no room.
QString ShownText(const char* text) {
  QString shown = ToQString(text);
  shown.remove(QLatin1Char('&'));
  return shown;
}

}  // namespace

QFont DialogFont(const res::DialogTemplate& dialog) {
  QFont font(QString::fromLatin1(dialog.font_name), dialog.font_size);
  if (QFontInfo(font).family().compare(font.family(), Qt::CaseInsensitive) == 0) return font;
  return QApplication::font();
}

DialogUnits::DialogUnits(const QFont& font) {
  // Windows averages the widths of the 52 letters, rounding up.
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const QFontMetrics metrics(font);
  const int letters = metrics.horizontalAdvance(QString::fromLatin1(kLetters));
  base_width_ = (letters / 26 + 1) / 2;
  base_height_ = metrics.height();
}

int DialogUnits::ToPixelsX(int units) const {
  return static_cast<int>(std::lround(units * base_width_ / 4));
}

QRect DialogUnits::ToPixels(const res::DialogRect& rect) const {
  return {ToPixelsX(rect.x), ToPixelsY(rect.y), ToPixelsX(rect.width), ToPixelsY(rect.height)};
}

DialogUnits FittingUnits(const QFont& font,
                         const std::vector<const res::DialogTemplate*>& dialogs) {
  const DialogUnits plain(font);
  const QFontMetrics metrics(font);
  double base_width = plain.base_width();
  for (const res::DialogTemplate* dialog : dialogs) {
    for (const res::Control& control : dialog->controls) {
      const QString text = ShownText(control.text);
      if (text.isEmpty() || control.place.width <= 0 || control.place.height >= kTwoLines) continue;
      const int needed = metrics.horizontalAdvance(text) + ChromeWidth(control.kind) + kSlack;
      base_width = std::max(base_width, 4.0 * needed / control.place.width);
    }
  }
  return {std::min(base_width, kMostWidening * plain.base_width()), plain.base_height()};
}

}  // namespace qm

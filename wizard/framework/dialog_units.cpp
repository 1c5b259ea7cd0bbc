#include "wizard/framework/dialog_units.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>

namespace qm {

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

QRect DialogUnits::ToPixels(const res::DialogRect& rect) const {
  return {ToPixelsX(rect.x), ToPixelsY(rect.y), ToPixelsX(rect.width), ToPixelsY(rect.height)};
}

}  // namespace qm

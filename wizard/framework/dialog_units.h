// Dialog units to pixels. A dialog unit is a quarter of the dialog font's
// average character width across and an eighth of its height down, so a
// template keeps its proportions in whatever font the desktop gives it.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

#include "res/dialog_template.h"

namespace qm {

// The font a template's dialog is laid out in: the template's own when the
// system has it, otherwise the desktop's dialog font.
QFont DialogFont(const res::DialogTemplate& dialog);

class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);

  int ToPixelsX(int units) const { return (units * base_width_ + 2) / 4; }
  int ToPixelsY(int units) const { return (units * base_height_ + 4) / 8; }
  QRect ToPixels(const res::DialogRect& rect) const;
  QSize ToPixels(int width, int height) const { return {ToPixelsX(width), ToPixelsY(height)}; }

 private:
  int base_width_;   // average character width in pixels
  int base_height_;  // character height in pixels
};

}  // namespace qm

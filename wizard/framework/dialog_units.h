// Dialog units to pixels. A dialog unit is a quarter of the dialog font's
// average character width across and an eighth of its height down, so a
// template keeps its proportions in whatever font the desktop gives it.
//
// Templates are drawn for one font, and another font's texts are not as
// wide in proportion to its average character: "File Name:" fits its label
// in the template's font but not in a wider one. FittingUnits widens the
// unit just enough for every one-line text of the given templates to fit,
// so whole dialogs scale alike and keep their proportions.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <vector>

#include "res/dialog_template.h"

namespace qm {

// The font a template's dialog is laid out in: the template's own when the
// system has it, otherwise the desktop's dialog font.
QFont DialogFont(const res::DialogTemplate& dialog);

class DialogUnits {
 public:
  // The units of `font` alone, as the template's own font would give them.
  explicit DialogUnits(const QFont& font);
  DialogUnits(double base_width, int base_height)
      : base_width_(base_width), base_height_(base_height) {}

  int ToPixelsX(int units) const;
  int ToPixelsY(int units) const { return (units * base_height_ + 4) / 8; }
  QRect ToPixels(const res::DialogRect& rect) const;
  QSize ToPixels(int width, int height) const { return {ToPixelsX(width), ToPixelsY(height)}; }

  double base_width() const { return base_width_; }
  int base_height() const { return base_height_; }

 private:
  double base_width_;  // average character width in pixels
  int base_height_;    // character height in pixels
};

// The units of `font`, widened so that the texts of `dialogs` fit.
DialogUnits FittingUnits(const QFont& font, const std::vector<const res::DialogTemplate*>& dialogs);

}  // namespace qm

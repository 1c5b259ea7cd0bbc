/*
 * Paints one drawing at seven pixel sizes into a single QIcon; QPixmap needs the QGuiApplication
 * to exist first.
 */
#include "wizard/app_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace qm {
namespace {

// Paints the icon on a 64-unit square scaled to `size` pixels.
QPixmap PaintIcon(int size) {
  QPixmap pixmap(size, size);
  // A new pixmap's pixels are uninitialised, so the area around the tile must be cleared.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // Dividing by 64.0 keeps the fraction: size 16 gives 0.25, where integer division would give 0.
  painter.scale(size / 64.0, size / 64.0);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x2f, 0x6f, 0x9f));
  painter.drawRoundedRect(QRectF(4, 4, 56, 56), 8, 8);
  const QColor paper(0xff, 0xfb, 0xe0);
  const QColor gold(0xf2, 0xc1, 0x4e);
  painter.setBrush(paper);
  for (int line = 0; line < 3; ++line) {
    painter.drawRoundedRect(QRectF(12, 14 + 12 * line, 14 + 8 * line, 6), 2, 2);
  }
  painter.setBrush(gold);
  painter.drawRoundedRect(QRectF(12, 50, 38, 4), 2, 2);
  painter.drawRoundedRect(QRectF(45.5, 12, 5, 20), 2.5, 2.5);
  QPainterPath arrow;
  // The base at y 29 overlaps the shaft, which ends at 32; the tip is on its centre line, x 48.
  arrow.moveTo(40, 29);
  arrow.lineTo(48, 41);
  arrow.lineTo(56, 29);
  arrow.closeSubpath();
  painter.drawPath(arrow);
  return pixmap;
}

}  // namespace

QIcon AppIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(PaintIcon(size));
  return icon;
}

}  // namespace qm

#include <QLinearGradient>
#include <QPainter>
#include <cmath>

#include "EpisodeScenes.h"
#include "FieldGeometry.h"
#include "Ground.h"
#include "PanelStrip.h"
#include "Props.h"
#include "Rng.h"

namespace gfx {

QImage townHallSquare() {
  QImage picture = groundPicture(Ground::Slabs, 733);
  drawFieldGrid(picture, Ground::Slabs);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  // The foot of the building that closes the yard.
  QLinearGradient wall(0, 0, 0, 16);
  wall.setColorAt(0, QColor(150, 96, 80));
  wall.setColorAt(1, QColor(120, 74, 60));
  p.fillRect(QRect(0, 0, 640, 14), wall);
  for (int x = 0; x < 640; x += 18)
    for (int row = 0; row < 3; ++row)
      p.fillRect(QRectF(x + (row % 2) * 9, row * 4.6, 17, 0.8), QColor(90, 56, 44));
  p.fillRect(QRect(0, 13, 640, 3), QColor(90, 86, 80));
  for (double x : {70.0, 250.0, 430.0, 590.0}) {
    p.fillRect(QRectF(x, 0, 34, 9), QColor(60, 70, 86));
    p.fillRect(QRectF(x - 2, 9, 38, 2), QColor(200, 196, 186));
  }
  // A cast-iron hatch in the middle of the yard.
  const QPointF hatch = cellCentre(6, 4);
  p.setPen(QPen(QColor(40, 38, 36), 1.2));
  p.setBrush(QColor(84, 80, 76));
  p.drawEllipse(hatch, 17, 17 * kViewSin);
  p.setPen(QPen(QColor(110, 106, 100), 0.8));
  for (int i = -2; i <= 2; ++i)
    p.drawLine(hatch + QPointF(-14 + std::abs(i) * 2.5, i * 2.2),
               hatch + QPointF(14 - std::abs(i) * 2.5, i * 2.2));
  // Planters with flowers in the upper corners.
  for (double x : {18.0, 600.0}) {
    p.setPen(QPen(QColor(80, 76, 70), 1));
    p.setBrush(QColor(150, 146, 138));
    p.drawRect(QRectF(x, 16, 26, 12));
    Rng rng(static_cast<std::uint64_t>(x));
    for (int i = 0; i < 16; ++i) {
      const QPointF c(x + rng.range(3, 23), rng.range(9, 18));
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(50, 110, 40));
      p.drawEllipse(c, 3, 2.5);
      p.setBrush(i % 2 ? QColor(230, 60, 70) : QColor(250, 220, 70));
      p.drawEllipse(c + QPointF(0, -1), 1.2, 1.2);
    }
  }
  paintBench(p, QPointF(140, 30), 48);
  paintBench(p, QPointF(460, 30), 48);
  p.end();
  paintPanelStrip(picture);
  return picture;
}

}  // namespace gfx

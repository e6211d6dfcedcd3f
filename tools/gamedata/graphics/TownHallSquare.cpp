#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "EpisodeScenes.h"
#include "FieldGeometry.h"
#include "Ground.h"
#include "PanelStrip.h"
#include "Rng.h"

namespace gfx {

namespace {

// The town hall's ground floor closing the far side: pale stone, arched windows, the portal.
void paintTownHall(QPainter& p) {
  QLinearGradient wall(0, 0, 0, 30);
  wall.setColorAt(0, QColor(222, 208, 176));
  wall.setColorAt(1, QColor(196, 180, 148));
  p.fillRect(QRect(0, 0, 640, 30), wall);
  p.fillRect(QRect(0, 24, 640, 6), QColor(150, 138, 116));
  p.setPen(Qt::NoPen);
  for (double x = 14; x < 640; x += 52) {
    if (std::abs(x + 8 - 320) < 40) continue;
    p.setBrush(QColor(170, 156, 128));
    p.drawRect(QRectF(x - 2, 3, 20, 19));
    p.setBrush(QColor(52, 64, 88));
    p.drawRect(QRectF(x, 8, 16, 13));
    p.drawEllipse(QPointF(x + 8, 8), 8, 5);
  }
  // The portal, its steps, and the flags over it.
  p.setBrush(QColor(170, 156, 128));
  p.drawRect(QRectF(296, 0, 48, 30));
  p.setBrush(QColor(92, 60, 38));
  p.drawRect(QRectF(306, 8, 28, 22));
  p.drawEllipse(QPointF(320, 8), 14, 7);
  p.setBrush(QColor(206, 198, 180));
  p.drawRect(QRectF(290, 30, 60, 3));
  p.drawRect(QRectF(284, 33, 72, 3));
  for (double x : {292.0, 344.0}) {
    p.setBrush(QColor(60, 56, 52));
    p.drawRect(QRectF(x, 0, 1.6, 16));
    p.setBrush(x < 320 ? QColor(40, 90, 170) : QColor(200, 50, 40));
    p.drawRect(QRectF(x + 1.6, 1, 12, 8));
  }
}

// The townsfolk who came to watch, behind a rope, and the judge in his mantle before the portal.
void paintTownsfolk(QPainter& p) {
  Rng rng(3303);
  const QColor clothes[] = {QColor(180, 60, 50), QColor(60, 90, 150),  QColor(220, 210, 180),
                            QColor(90, 110, 60), QColor(120, 80, 120), QColor(70, 70, 74),
                            QColor(200, 150, 60)};
  p.setPen(Qt::NoPen);
  for (int row = 0; row < 2; ++row)
    for (double x = 6 + row * 5; x < 636; x += rng.range(9, 13)) {
      if (std::abs(x - 320) < 34) continue;
      const double foot = 44 + row * 6 + rng.range(-1, 1);
      const double height = rng.range(15, 19);
      p.setBrush(clothes[rng.below(7)]);
      p.drawRoundedRect(QRectF(x - 3.5, foot - height + 4, 7, height - 4), 2, 2);
      p.setBrush(QColor(226, 186, 150));
      p.drawEllipse(QPointF(x, foot - height + 1.5), 2.6, 2.8);
      p.setBrush(QColor(rng.below(2) ? 60 : 150, 44, 30));
      p.drawEllipse(QPointF(x, foot - height), 2.6, 1.6);
    }
  // The judge: grey hair, a worn black mantle.
  p.setBrush(QColor(30, 28, 34));
  p.drawRoundedRect(QRectF(315, 30, 10, 18), 3, 3);
  p.setBrush(QColor(226, 186, 150));
  p.drawEllipse(QPointF(320, 27), 3, 3.2);
  p.setBrush(QColor(220, 220, 220));
  p.drawEllipse(QPointF(320, 25.5), 3, 1.8);
  // The rope on its posts, keeping the square free for the fight.
  for (double x = 10; x < 640; x += 62) {
    p.setBrush(QColor(60, 50, 40));
    p.drawRect(QRectF(x - 1.2, 46, 2.4, 12));
    p.setBrush(QColor(200, 180, 80));
    p.drawEllipse(QPointF(x, 46), 2, 2);
  }
  p.setPen(QPen(QColor(170, 40, 40), 1.4));
  p.setBrush(Qt::NoBrush);
  for (double x = 10; x + 62 < 700; x += 62) {
    QPainterPath rope;
    rope.moveTo(x, 48);
    rope.quadTo(x + 31, 55, x + 62, 48);
    p.drawPath(rope);
  }
}

}  // namespace

QImage townHallSquare() {
  QImage picture = groundPicture(Ground::Slabs, 733);
  drawFieldGrid(picture, Ground::Slabs);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  paintTownHall(p);
  // A cast-iron hatch in the middle of the square.
  const QPointF hatch = cellCentre(0, 8);
  p.setPen(QPen(QColor(40, 38, 36), 1.2));
  p.setBrush(QColor(84, 80, 76));
  p.drawEllipse(hatch, 17, 17 * kViewSin);
  p.setPen(QPen(QColor(110, 106, 100), 0.8));
  for (int i = -2; i <= 2; ++i)
    p.drawLine(hatch + QPointF(-14 + std::abs(i) * 2.5, i * 2.2),
               hatch + QPointF(14 - std::abs(i) * 2.5, i * 2.2));
  paintTownsfolk(p);
  p.end();
  paintPanelStrip(picture);
  return picture;
}

}  // namespace gfx

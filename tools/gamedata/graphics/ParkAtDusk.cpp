#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <vector>

#include "EpisodeScenes.h"
#include "FieldGeometry.h"
#include "Ground.h"
#include "Layers.h"
#include "PanelStrip.h"
#include "Props.h"
#include "Rng.h"

namespace gfx {
namespace {

// The exit cell (20, -18): its centre lies on the panel strip's top edge, so the gate stands up
// from there and is seen whole above the strip.
const QPointF kGateCell = cellCentre(20, -18);

void paintFountain(QPainter& p, QPointF centre) {
  const double rx = 46, ry = rx * kViewSin * 1.4;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 30, 14, 90));
  p.drawEllipse(centre + QPointF(4, 3), rx + 4, ry + 3);
  // The old stone rim, its inside, and the water.
  p.setBrush(QColor(150, 144, 132));
  p.drawEllipse(centre, rx, ry);
  p.setBrush(QColor(104, 98, 90));
  p.drawEllipse(centre, rx - 5, ry - 3);
  QRadialGradient water(centre + QPointF(-10, -4), rx);
  water.setColorAt(0, QColor(110, 150, 170));
  water.setColorAt(1, QColor(50, 80, 100));
  p.setBrush(water);
  p.drawEllipse(centre + QPointF(0, 1), rx - 7, ry - 4.5);
  p.setPen(QPen(QColor(190, 220, 230, 120), 0.8));
  p.setBrush(Qt::NoBrush);
  for (double k : {0.3, 0.55, 0.8}) p.drawEllipse(centre + QPointF(0, 1), rx * k, ry * k * 0.9);
  // The column with its bowl and a thin jet falling back into it.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(160, 154, 142));
  p.drawRect(QRectF(centre.x() - 3, centre.y() - 24, 6, 24));
  p.drawEllipse(centre + QPointF(0, -24), 11, 3.5);
  p.setBrush(QColor(210, 236, 246, 170));
  p.drawRect(QRectF(centre.x() - 0.8, centre.y() - 36, 1.6, 12));
  p.setPen(QPen(QColor(210, 236, 246, 150), 0.9));
  p.setBrush(Qt::NoBrush);
  for (double side : {-1.0, 1.0}) {
    QPainterPath arc;
    arc.moveTo(centre + QPointF(0, -36));
    arc.quadTo(centre + QPointF(side * 9, -40), centre + QPointF(side * 11, -24));
    p.drawPath(arc);
  }
}

// Two brick pillars, an iron arch between them and the leaves standing open into the park.
void paintGate(QPainter& p) {
  const double foot = kGateCell.y();
  const double left = kGateCell.x() - 17, right = kGateCell.x() + 17;
  const double top = foot - 62;
  p.setPen(Qt::NoPen);
  // Cobbles of the way through.
  p.setBrush(QColor(150, 140, 122));
  p.drawRect(QRectF(left, foot - 9, right - left, 9));
  p.setBrush(QColor(120, 112, 98));
  for (int i = 0; i < 6; ++i)
    p.drawRect(QRectF(left + 1 + i * 5.6, foot - 8 + (i % 2) * 3, 4.4, 2.6));
  for (double x : {left - 9, right}) {
    p.setBrush(QColor(20, 14, 10, 110));
    p.drawRect(QRectF(x + 3, foot - 2, 10, 4));
    p.setBrush(QColor(150, 70, 52));
    p.drawRect(QRectF(x, top, 9, foot - top));
    p.setBrush(QColor(116, 52, 40));
    for (double y = top + 4; y < foot; y += 5) p.drawRect(QRectF(x, y, 9, 0.9));
    p.setBrush(QColor(190, 184, 170));
    p.drawRect(QRectF(x - 1.5, top - 4, 12, 4.5));
    p.drawEllipse(QPointF(x + 4.5, top - 7), 3.2, 3.2);
  }
  // The arch with the park's name plate.
  const QColor iron(34, 34, 38);
  p.setPen(QPen(iron, 2));
  p.setBrush(Qt::NoBrush);
  QPainterPath arch;
  arch.moveTo(left, top + 8);
  arch.quadTo(kGateCell.x(), top - 12, right, top + 8);
  p.drawPath(arch);
  p.setPen(QPen(iron, 1));
  p.drawLine(QPointF(left, top + 12), QPointF(right, top + 12));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 60, 66));
  p.drawRect(QRectF(kGateCell.x() - 8, top - 1, 16, 6));
  // The leaves stand open into the park, folded back beside the pillars and turned towards the
  // viewer, so that the way through stays clear (the right one lies beyond the picture's edge).
  p.setPen(QPen(iron, 1));
  for (double side : {-1.0, 1.0}) {
    const double hinge = side < 0 ? left - 9 : right + 9;
    for (int bar = 0; bar < 5; ++bar) {
      const double x = hinge + side * (bar * 2.6 + 1);
      const double drop = bar * 1.6;
      p.drawLine(QPointF(x, top + 14 + drop), QPointF(x, foot - 4 + drop));
    }
    p.drawLine(QPointF(hinge, top + 14), QPointF(hinge + side * 12, top + 20));
    p.drawLine(QPointF(hinge, foot - 4), QPointF(hinge + side * 12, foot + 2));
  }
}

}  // namespace

QImage parkAtDusk() {
  QImage picture = groundPicture(Ground::Grass, 612);
  // A sandy footpath from the top of the park to its gate.
  QImage path = groundPicture(Ground::Sand, 613);
  QImage mask = emptyMask();
  {
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath way;
    way.moveTo(380, -10);
    way.cubicTo(330, 90, 520, 150, 470, 230);
    way.cubicTo(430, 310, 520, 356, kGateCell.x() - 24, kGateCell.y() - 6);
    way.lineTo(kGateCell.x(), kGateCell.y() - 2);
    way.lineTo(kGateCell.x() + 8, kGateCell.y() + 12);
    for (int pass = 0; pass < 6; ++pass) {
      p.setPen(QPen(QColor(255, 255, 255, 70), 40 - pass * 4.0, Qt::SolidLine, Qt::RoundCap));
      p.drawPath(way);
    }
  }
  blendThrough(picture, path, mask);
  drawFieldGrid(picture, Ground::Grass);

  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  Rng rng(2002);
  for (double x : {20.0, 250.0, 560.0, 630.0})
    paintTree(p, QPointF(x + rng.range(-10, 10), rng.range(4, 14)), rng.range(20, 26), rng);
  for (QPointF at : {QPointF(180, 16), QPointF(470, 12), QPointF(22, 200), QPointF(468, 352),
                     QPointF(590, 300), QPointF(622, 290)})
    paintLilac(p, at, rng.range(11, 15), rng);
  paintFountain(p, QPointF(120, 86));
  paintBench(p, QPointF(196, 118), 44);
  paintGate(p);
  p.end();

  // After sunset: the park sinks into blue, and the lamps that burn (every other one along the
  // path) pour warm light around their feet.
  tintPicture(picture, QColor(22, 28, 62), 0.52);
  const std::vector<std::pair<QPointF, bool>> lamps = {
      {QPointF(300, 34), true},   {QPointF(426, 84), false}, {QPointF(516, 166), true},
      {QPointF(440, 262), false}, {QPointF(552, 324), true}, {QPointF(212, 150), false},
      {QPointF(56, 132), true}};
  std::vector<QPointF> pools;
  for (const auto& [foot, lit] : lamps)
    if (lit) pools.push_back(foot + QPointF(8, 10));
  lightPools(picture, pools, 120, 1.6);
  QPainter lampPainter(&picture);
  lampPainter.setRenderHint(QPainter::Antialiasing);
  for (const auto& [foot, lit] : lamps) paintLampPost(lampPainter, foot, lit);
  lampPainter.end();
  paintPanelStrip(picture);
  return picture;
}

}  // namespace gfx

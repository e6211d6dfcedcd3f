#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <vector>

#include "EpisodeScenes.h"
#include "FieldGeometry.h"
#include "Ground.h"
#include "Layers.h"
#include "Noise.h"
#include "PanelStrip.h"
#include "Props.h"
#include "Rng.h"

// The old harbour at night: the slabs of the quay, the black water beyond its edge along the far
// side with a boat at its moorings, lamps along the quay and fog coming in off the water.

namespace gfx {
namespace {

double quayEdge(double x) {
  return 44 + 3 * std::sin(x / 53.0) + 2 * std::sin(x / 17.0 + 1);
}

void paintWater(QImage& picture) {
  const Noise ripples(6061);
  for (int y = 0; y < 52; ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      if (y >= quayEdge(x)) continue;
      const double r = ripples.fractal(x / 24.0, y / 2.2, 3);
      const double k = 1 + 0.25 * r + 0.012 * y;
      auto c = [k](double v) { return std::clamp(static_cast<int>(v * k), 0, 255); };
      line[x] = qRgb(c(30), c(46), c(64));
    }
  }
}

void paintQuayAndBoat(QPainter& p) {
  // Coping stones along the edge, their faces dropping into the water.
  for (double x = 0; x < 640; x += 22) {
    const double e = quayEdge(x + 11);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(96, 92, 84));
    p.drawRect(QRectF(x, e - 3, 21, 3));
    p.setBrush(QColor(190, 184, 170));
    p.drawRect(QRectF(x, e, 21, 5));
    p.setBrush(QColor(120, 116, 106));
    p.drawRect(QRectF(x + 21, e, 1, 5));
  }
  // Iron bollards, one with the boat's rope.
  for (double x : {60.0, 230.0, 400.0, 570.0}) {
    const double e = quayEdge(x) + 6;
    p.setBrush(QColor(30, 30, 34));
    p.drawRect(QRectF(x - 3, e - 7, 6, 7));
    p.drawEllipse(QPointF(x, e - 7), 4.2, 1.8);
  }
  // The boat at its moorings, and its rope to the first bollard.
  const QPointF boat(112, 26);
  QPainterPath hull;
  hull.moveTo(boat + QPointF(-26, -3));
  hull.quadTo(boat + QPointF(0, -6), boat + QPointF(28, -2));
  hull.quadTo(boat + QPointF(20, 7), boat + QPointF(-20, 5));
  hull.closeSubpath();
  p.setBrush(QColor(150, 92, 50));
  p.drawPath(hull);
  p.setBrush(QColor(220, 170, 110));
  p.drawRect(QRectF(boat.x() - 18, boat.y() - 3, 36, 1.6));
  p.setBrush(QColor(80, 52, 30));
  p.drawRect(QRectF(boat.x() - 4, boat.y() - 2, 8, 2));
  p.setPen(QPen(QColor(150, 120, 80), 0.8));
  p.drawLine(boat + QPointF(-24, -1), QPointF(60, quayEdge(60) - 1));
  p.setPen(QPen(QColor(90, 60, 34), 1.2));
  p.drawLine(boat + QPointF(-6, 0), boat + QPointF(-30, 8));
  // Crates, a barrel and a coil of rope on the quay.
  p.setPen(QPen(QColor(60, 44, 28), 0.8));
  p.setBrush(QColor(150, 112, 70));
  p.drawRect(QRectF(20, 332, 22, 16));
  p.drawRect(QRectF(30, 318, 18, 14));
  p.setBrush(QColor(120, 80, 48));
  p.drawEllipse(QPointF(612, 96), 9, 11);
  p.setPen(QPen(QColor(150, 130, 90), 1.6));
  p.setBrush(Qt::NoBrush);
  for (double r : {3.0, 5.5, 8.0}) p.drawEllipse(QPointF(596, 150), r, r * 0.45);
}

}  // namespace

QImage harbourAtNight() {
  QImage picture = groundPicture(Ground::Slabs, 1066);
  paintWater(picture);
  {
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    paintQuayAndBoat(p);
  }
  tintPicture(picture, QColor(20, 26, 54), 0.62);

  // Lamps along the quay and on both sides of the slabs.
  struct Lamp {
    QPointF foot;
    double height;
  };
  const std::vector<Lamp> lamps = {{QPointF(160, 58), 46},
                                   {QPointF(478, 56), 46},
                                   {QPointF(626, 250), 70},
                                   {QPointF(8, 290), 70}};
  std::vector<QPointF> pools;
  for (const Lamp& lamp : lamps) pools.push_back(lamp.foot + QPointF(14, 18));
  lightPools(picture, pools, 150, 1.7);
  fogBanks(picture, QColor(96, 106, 134), 0.45, 0.14, 6063);
  // The lamps' light on the water, broken by the ripples.
  {
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    Rng rng(6062);
    for (const Lamp& lamp : lamps) {
      if (lamp.height > 50) continue;
      for (int i = 0; i < 12; ++i) {
        const double y = quayEdge(lamp.foot.x()) - 3 - i * 3.2;
        const double w = rng.range(4, 12) * (1 - i / 12.0);
        p.fillRect(QRectF(lamp.foot.x() + 10 - w / 2 + rng.range(-3, 3), y, w, 1.2),
                   QColor(255, 220, 150, 190 - i * 14));
      }
    }
  }
  // The cells over the fog, so that it never hides where a fighter may step.
  drawFieldGrid(picture, QColor(8, 10, 22), QColor(170, 180, 214), 0.34, [](int x, int y) {
    const QPointF c = cellCentre(x, y);
    return c.y() > quayEdge(c.x()) + 4;
  });
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  for (const Lamp& lamp : lamps) {
    paintLampPost(p, lamp.foot, true, lamp.height);
    // A wider halo: the fog catches the light.
    const QPointF head = lamp.foot + QPointF(10, -lamp.height + 6);
    QRadialGradient halo(head, 34);
    halo.setColorAt(0, QColor(255, 226, 170, 90));
    halo.setColorAt(1, QColor(255, 210, 150, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(head, 34, 34);
  }
  p.end();
  paintPanelStrip(picture);
  return picture;
}

}  // namespace gfx

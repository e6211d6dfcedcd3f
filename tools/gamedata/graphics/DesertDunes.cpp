/*
 * Paints the desert battle picture in layers, each over the one before: sand, dune shading worked
 * into its pixels, the field grid, the props and last the bottom strip. Shading comes before the
 * grid, so the grid lines keep an even tone. The noise and the rocks start from fixed seeds.
 */
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "EpisodeScenes.h"
#include "FieldGeometry.h"
#include "Ground.h"
#include "Noise.h"
#include "PanelStrip.h"
#include "Rng.h"

namespace gfx {

QImage desertDunes() {
  QImage picture = groundPicture(Ground::Sand, 844);
  // Broad dune shading on top of the sand's own ripples.
  const Noise dunes(845);
  for (int y = 0; y < picture.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      // The noise is sampled in ground units rather than pixels, so the dunes are foreshortened by
      // the view just as the cells are.
      const QPointF g = screenToGround(x, y);
      const double h = dunes.fractal(g.x() / 300, g.y() / 420, 3);
      const double hx = dunes.fractal((g.x() + 6) / 300, g.y() / 420, 3);
      // Lit from the left: slopes rising to the right are darker.
      const double slope = (h - hx) * 50;
      // tanh holds the slope's share within 0.09 either way, however steep the noise. The top rows
      // are lightened too: by 0.09 at y = 0, 0.045 at y = 30 and nothing from y = 60 down.
      const double k = 1 + 0.09 * std::tanh(slope) + h * 0.05 + (y < 60 ? (60 - y) * 0.0015 : 0);
      const QRgb c = line[x];
      auto s = [k](int v) { return std::clamp(static_cast<int>(v * k), 0, 255); };
      line[x] = qRgb(s(qRed(c)), s(qGreen(c)), s(qBlue(c)));
    }
  }
  drawFieldGrid(picture, Ground::Sand);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  Rng rng(4004);
  // Rocks at the edges and a bleached skull.
  for (QPointF at : {QPointF(28, 30), QPointF(612, 40), QPointF(600, 340), QPointF(40, 300)}) {
    for (int i = 0; i < 3; ++i) {
      const QPointF c = at + QPointF(rng.range(-10, 10), rng.range(-3, 3));
      const double r = rng.range(5, 10);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(90, 60, 30, 90));
      p.drawEllipse(c + QPointF(3, 2), r * 1.1, r * 0.45);
      QRadialGradient stone(c + QPointF(-r * 0.4, -r * 0.5), r * 1.4);
      stone.setColorAt(0, QColor(200, 170, 130));
      stone.setColorAt(1, QColor(120, 90, 60));
      p.setBrush(stone);
      p.drawEllipse(c + QPointF(0, -r * 0.2), r, r * 0.6);
    }
  }
  const QPointF skull(500, 90);
  p.setPen(QPen(QColor(120, 110, 90), 0.8));
  p.setBrush(QColor(240, 232, 210));
  p.drawEllipse(skull, 6, 4);
  p.drawRect(QRectF(skull.x() - 3.5, skull.y() + 2, 7, 3));
  p.setBrush(QColor(70, 60, 50));
  p.drawEllipse(skull + QPointF(-2.3, 0), 1.3, 1.1);
  p.drawEllipse(skull + QPointF(2.3, 0), 1.3, 1.1);
  // A line of footprints crossing the dunes.
  for (int i = 0; i < 30; ++i) {
    const double t = i / 29.0;
    // The track climbs from (60, 350) to about (580, 55), weaving up to 12 pixels off the straight
    // line.
    const QPointF c(60 + t * 520, 350 - t * 300 + std::sin(t * 9) * 12);
    const double side = i % 2 ? 3 : -3;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(160, 120, 70, 90));
    p.drawEllipse(c + QPointF(side * 0.4, side), 2.2, 1.1);
  }
  p.end();
  paintPanelStrip(picture);
  return picture;
}

}  // namespace gfx

#include "PanelStrip.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "FieldGeometry.h"
#include "Noise.h"

namespace gfx {
namespace {

// A shallow engraved frame: dark line above-left, light line below-right.
void engrave(QPainter& p, QRect r) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(120, 108, 90), 1));
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(QPen(QColor(236, 230, 216), 1));
  p.drawLine(r.bottomLeft() + QPoint(1, 0), r.bottomRight());
  p.drawLine(r.topRight() + QPoint(0, 1), r.bottomRight());
}

}  // namespace

void paintPanelStrip(QImage& picture) {
  const Noise noise(4711);
  const int top = kStripTop;
  for (int y = top; y < picture.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    const double t = static_cast<double>(y - top) / (picture.height() - top);
    for (int x = 0; x < picture.width(); ++x) {
      const double n =
          noise.fractal(x / 40.0, y / 12.0, 3) * 0.035 + noise.value(x / 1.7, y / 1.7) * 0.012;
      const double k = (1.0 - 0.1 * t) * (1 + n);
      auto c = [k](double v) { return std::clamp(static_cast<int>(std::lround(v * k)), 0, 255); };
      line[x] = qRgb(c(206), c(198), c(182));
    }
  }
  QPainter p(&picture);
  // A bevelled top edge separating the field from the strip.
  p.setPen(QPen(QColor(92, 80, 64), 1));
  p.drawLine(0, top, picture.width(), top);
  p.setPen(QPen(QColor(244, 238, 226), 1));
  p.drawLine(0, top + 1, picture.width(), top + 1);
  QLinearGradient shade(0, top - 4, 0, top);
  shade.setColorAt(0, QColor(0, 0, 0, 0));
  shade.setColorAt(1, QColor(20, 16, 10, 90));
  p.fillRect(QRect(0, top - 4, picture.width(), 4), shade);

  // Seats for the controls that lie on the strip.
  engrave(p, QRect(0, 372, 226, 107));    // protocol list
  engrave(p, QRect(228, 379, 262, 100));  // action panel
  engrave(p, QRect(489, 381, 57, 95));    // hits and speed
  engrave(p, QRect(547, 377, 92, 102));   // surface list and buttons
}

}  // namespace gfx

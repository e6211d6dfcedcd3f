/*
 * Paints a tree, a bench, a lamp post and a lilac bush out of plain shapes, back to front, with
 * the shadow, where there is one, first. Tree and lilac take their scatter from the caller's
 * generator, so each call moves it on and changes whatever is drawn from it next. The painter
 * comes back with its pen off and its brush changed.
 */
#include "Props.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace gfx {

void paintTree(QPainter& p, QPointF foot, double size, Rng& rng) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 40, 14, 90));
  p.drawEllipse(foot + QPointF(size * 0.3, 0), size * 0.9, size * 0.3);
  QLinearGradient bark(foot.x() - 4, 0, foot.x() + 4, 0);
  bark.setColorAt(0, QColor(120, 90, 60));
  bark.setColorAt(1, QColor(60, 42, 28));
  p.setBrush(bark);
  p.drawRect(QRectF(foot.x() - size * 0.09, foot.y() - size * 1.2, size * 0.18, size * 1.2));
  // The leaf balls are centred 0.9 to 2 sizes above the foot and painted after the trunk, so that
  // they cover its top, which ends at 1.2.
  for (int i = 0; i < 14; ++i) {
    const QPointF c =
        foot + QPointF(rng.range(-0.7, 0.7) * size, -size * 1.4 + rng.range(-0.6, 0.5) * size);
    const double r = size * rng.range(0.35, 0.55);
    QRadialGradient leaf(c + QPointF(-r * 0.4, -r * 0.4), r * 1.3);
    // g stays within 100 to 139, so g + 40 and g - 50 remain valid colour values.
    const int g = static_cast<int>(rng.range(100, 140));
    leaf.setColorAt(0, QColor(90, g + 40, 50));
    leaf.setColorAt(1, QColor(24, g - 50, 20));
    p.setBrush(leaf);
    p.drawEllipse(c, r, r * 0.9);
  }
}

// The point is the left end of the bench, not its middle: a width of 44 at x = 196 reaches to 240.
void paintBench(QPainter& p, QPointF at, double width) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 60));
  p.drawRect(QRectF(at.x() + 2, at.y() - 1, width, 5));
  p.setBrush(QColor(60, 60, 64));
  p.drawRect(QRectF(at.x() + 3, at.y() - 8, 2.5, 8));
  p.drawRect(QRectF(at.x() + width - 5, at.y() - 8, 2.5, 8));
  for (int i = 0; i < 3; ++i) {
    p.setBrush(i % 2 == 0 ? QColor(150, 96, 50) : QColor(128, 80, 40));
    p.drawRect(QRectF(at.x(), at.y() - 10 - i * 3.2, width, 2.6));
  }
  p.setBrush(QColor(112, 70, 36));
  for (int i = 0; i < 2; ++i) p.drawRect(QRectF(at.x(), at.y() - 21 - i * 3.4, width, 2.8));
}

void paintLampPost(QPainter& p, QPointF foot, bool lit, double height) {
  // The lamp hangs near the end of the arm, which stops 10.4 to the right of the foot; with a
  // height of 70 it sits 65 above the ground.
  const QPointF lamp = foot + QPointF(10, -height + 5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 32, 36));
  p.drawRect(QRectF(foot.x() - 1.6, foot.y() - height, 3.2, height));
  p.drawRect(QRectF(foot.x() - 3, foot.y() - 4, 6, 4));
  p.drawRect(QRectF(foot.x() - 1.6, foot.y() - height, 12, 2.4));
  if (lit) {
    // The glow fades to alpha 0 at radius 18, the size of the ellipse, so no edge shows.
    QRadialGradient glow(lamp + QPointF(0, 1), 18);
    glow.setColorAt(0, QColor(255, 230, 160, 220));
    glow.setColorAt(1, QColor(255, 200, 120, 0));
    p.setBrush(glow);
    p.drawEllipse(lamp + QPointF(0, 1), 18, 18);
  }
  p.setBrush(lit ? QColor(255, 244, 200) : QColor(120, 124, 130));
  p.drawEllipse(lamp, 3.4, 2.6);
}

void paintLilac(QPainter& p, QPointF foot, double size, Rng& rng) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(16, 34, 12, 100));
  p.drawEllipse(foot + QPointF(size * 0.2, 0), size * 1.1, size * 0.32);
  for (int i = 0; i < 12; ++i) {
    const QPointF c = foot + QPointF(rng.range(-0.9, 0.9) * size, -size * rng.range(0.3, 1.2));
    const double r = size * rng.range(0.3, 0.45);
    QRadialGradient leaf(c + QPointF(-r * 0.4, -r * 0.4), r * 1.3);
    leaf.setColorAt(0, QColor(70, 120, 50));
    leaf.setColorAt(1, QColor(20, 56, 20));
    p.setBrush(leaf);
    p.drawEllipse(c, r, r * 0.85);
  }
  // Blossoms come after the leaves to lie on top of them, and their centres reach higher, up to
  // 1.35 sizes against 1.2.
  for (int i = 0; i < 9; ++i) {
    const QPointF c = foot + QPointF(rng.range(-0.85, 0.85) * size, -size * rng.range(0.45, 1.35));
    const double r = size * rng.range(0.12, 0.2);
    const bool pale = rng.below(2) == 0;
    p.setBrush(pale ? QColor(206, 170, 226) : QColor(160, 110, 196));
    QPolygonF cone;
    cone << c + QPointF(-r, r * 1.2) << c + QPointF(r, r * 1.2) << c + QPointF(0, -r * 1.6);
    p.drawPolygon(cone);
    p.setBrush(QColor(236, 214, 246, 160));
    p.drawEllipse(c + QPointF(-r * 0.2, -r * 0.2), r * 0.35, r * 0.35);
  }
}

}  // namespace gfx

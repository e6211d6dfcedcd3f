#include "AppIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "Backgrounds.h"
#include "Figure.h"

namespace gfx {

namespace {

// The part of the splash with the two fighters squaring up on the arena floor, the skyline
// behind them, and none of the title.
const QRect kFighters(165, 180, 300, 300);
// A part with the evening and the floor only, behind the fighters of the small icons.
const QRect kEmptyArena(0, 200, 160, 280);

// The small icons show the two fighters of the splash standing close and filling the tile, or
// they are lost in the floor.
void paintCloseFighters(QPainter& p, const QRectF& tile) {
  struct Pose {
    FigureKind kind;
    double x;
  };
  const double zoom = tile.height() * 0.95 / 96;
  const QSize size(static_cast<int>(48 * zoom), static_cast<int>(96 * zoom));
  const QPointF foot(size.width() / 2.0, 88 * zoom);
  for (const Pose& fighter : {Pose{{0, 3, false, 0}, 0.33}, Pose{{1, 3, false, 3}, 0.67}}) {
    const QImage figure = renderFigure(fighter.kind, size, foot, zoom);
    const QPointF at(tile.left() + fighter.x * tile.width(), tile.bottom() - tile.height() * 0.04);
    p.drawImage(at - foot, figure);
  }
}

}  // namespace

QImage appIcon(int size) {
  static const QImage splash = splashPicture();
  // Drawn large and scaled down once, so that every size shows the same picture.
  const int canvas = 512;
  QImage big(canvas, canvas, QImage::Format_ARGB32_Premultiplied);
  big.fill(Qt::transparent);
  QPainter p(&big);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // At least one pixel of the final size stays clear all round.
  const double margin = std::max(canvas / 32.0, canvas / static_cast<double>(size));
  const QRectF tile(margin, margin, canvas - 2 * margin, canvas - 2 * margin);
  const double radius = canvas * 0.14;
  QPainterPath shape;
  shape.addRoundedRect(tile, radius, radius);
  p.setClipPath(shape);
  if (size <= 64) {
    p.drawImage(tile, splash, kEmptyArena);
    paintCloseFighters(p, tile);
  } else {
    p.drawImage(tile, splash, kFighters);
  }
  p.setClipping(false);
  // A dark rim and a thin light edge keep the tile apart from dark and light panels alike.
  const double rim = size <= 32 ? canvas / 24.0 : canvas / 64.0;
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(24, 16, 30), rim));
  p.drawPath(shape);
  p.setPen(QPen(QColor(255, 214, 150, 150), rim / 3));
  QPainterPath inner;
  inner.addRoundedRect(tile.adjusted(rim, rim, -rim, -rim), radius - rim, radius - rim);
  p.drawPath(inner);
  p.end();
  return big.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_ARGB32);
}

}  // namespace gfx

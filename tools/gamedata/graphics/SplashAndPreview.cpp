/*
 * Paints the title picture and the small backdrop of the fighter preview. The title is built back
 * to front: sky, stars, glow and skyline, then the arena floor, two fighters from renderFigure()
 * and the lettering, so the order of the steps decides what covers what. Positions are written out
 * for a 640 x 480 picture and do not follow the screen constants.
 */
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "Backgrounds.h"
#include "FieldGeometry.h"
#include "Figure.h"
#include "Ground.h"
#include "Rng.h"

namespace gfx {
namespace {

// A hexagon of the arena floor in real perspective: ground point (wx, wz) with wz the distance.
QPointF arenaPoint(double wx, double wz) {
  const double focal = 520;
  const double eye = 170;
  const double horizon = 250;
  // wz must be above 0. As it grows, y sinks towards the horizon at 250. Point (100, 400) lands at
  // x = 320 + 130 = 450 and y = 250 + 221 = 471.
  return {320 + focal * wx / wz, horizon + focal * eye / wz};
}

void paintArena(QPainter& p) {
  QLinearGradient floor(0, 250, 0, 480);
  floor.setColorAt(0, QColor(40, 28, 40));
  floor.setColorAt(1, QColor(92, 54, 40));
  p.fillRect(QRect(0, 250, 640, 230), floor);
  const double r = 40;
  for (int row = 0; row < 40; ++row)
    for (int col = -30; col <= 30; ++col) {
      // Columns are about 69.3 apart and odd rows shift by half of that, which makes the hexagons
      // interlock; the 0.96 below leaves a thin gap between them.
      const double cx = col * r * std::sqrt(3.0) + (row % 2) * r * std::sqrt(3.0) / 2;
      const double cz = 200 + row * r * 1.5;
      QPolygonF hex;
      bool visible = true;
      for (int k = 0; k < 6; ++k) {
        const double a = M_PI / 6 + k * M_PI / 3;
        const double z = cz + std::sin(a) * r * 0.96;
        if (z < 60) visible = false;
        hex << arenaPoint(cx + std::cos(a) * r * 0.96, z);
      }
      if (!visible) continue;
      // Rows from 30 on get 0, and the clamp keeps alpha from going negative. In the middle of row
      // 6 the fade is 0.8, so the outline's alpha is about 112.
      const double fade = std::max(0.0, 1.0 - row / 30.0);
      const double glow = std::exp(-std::pow(cx / 500.0, 2));
      p.setPen(QPen(QColor(255, 170, 90, static_cast<int>(140 * fade * glow)), 1.2));
      p.setBrush(QColor(255, 140, 70, static_cast<int>(22 * fade * glow)));
      p.drawPolygon(hex);
    }
}

}  // namespace

QImage splashPicture() {
  // A new QImage holds undefined pixels, so the sky and floor fills together have to cover all of
  // it.
  QImage picture(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 250);
  sky.setColorAt(0, QColor(18, 20, 48));
  sky.setColorAt(0.6, QColor(96, 40, 70));
  sky.setColorAt(1, QColor(232, 120, 60));
  p.fillRect(QRect(0, 0, 640, 251), sky);
  Rng rng(9009);
  for (int i = 0; i < 120; ++i) {
    const QPointF star(rng.range(0, 640), rng.range(0, 140));
    // Stars dim towards the horizon: the factor is 1 at the top and still 0.125 at y = 140, so
    // alpha stays positive.
    const int a = static_cast<int>(rng.range(60, 220) * (1 - star.y() / 160));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 250, 230, a));
    p.drawEllipse(star, 0.8, 0.8);
  }
  QRadialGradient sunset(QPointF(320, 252), 260);
  sunset.setColorAt(0, QColor(255, 200, 120, 200));
  sunset.setColorAt(1, QColor(255, 160, 90, 0));
  p.fillRect(QRect(0, 0, 640, 251), sunset);
  // City skyline on the horizon.
  p.setBrush(QColor(30, 20, 36));
  // The houses have no outline because the star loop left the pen off. The last one may run past
  // the right edge, where it is clipped.
  for (int x = 0; x < 640;) {
    const int w = 14 + rng.below(30);
    const int h = 8 + rng.below(34);
    p.drawRect(QRectF(x, 251 - h, w, h));
    x += w;
  }
  paintArena(p);

  // Two fighters squaring up, lit by the evening.
  struct Pose {
    FigureKind kind;
    double x;
  };
  for (const Pose& fighter : {Pose{{0, 3, false, 0}, 230}, Pose{{1, 3, false, 3}, 410}}) {
    const double zoom = 2.6;
    const QSize size(static_cast<int>(48 * zoom), static_cast<int>(96 * zoom));
    const QPointF foot(size.width() / 2.0, 88 * zoom);
    const QImage figure = renderFigure(fighter.kind, size, foot, zoom);
    // Shifting by the foot puts both fighters on the line y = 462. The image is 124 x 249 with its
    // foot at (62, 228.8), so the left one starts at (168, 233.2).
    p.drawImage(QPointF(fighter.x - foot.x(), 462 - foot.y()), figure);
  }

  // The title.
  QFont font("DejaVu Serif");
  font.setPixelSize(84);
  font.setBold(true);
  const QString title = QString::fromUtf8("Таливерия");
  const double width = QFontMetricsF(font).horizontalAdvance(title);
  QPainterPath text;
  text.addText(QPointF(320 - width / 2, 140), font, title);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 120));
  // The shadow goes first, so that the gold letters cover all but its offset rim.
  p.drawPath(text.translated(4, 5));
  QLinearGradient gold(0, 70, 0, 142);
  gold.setColorAt(0, QColor(255, 244, 190));
  gold.setColorAt(0.5, QColor(240, 190, 80));
  gold.setColorAt(1, QColor(170, 100, 30));
  p.setPen(QPen(QColor(60, 24, 10), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(gold);
  p.drawPath(text);
  QFont small("DejaVu Sans");
  small.setPixelSize(17);
  small.setLetterSpacing(QFont::AbsoluteSpacing, 3);
  p.setFont(small);
  p.setPen(QColor(255, 226, 190));
  p.drawText(QRectF(0, 150, 640, 30), Qt::AlignCenter, QString::fromUtf8("пошаговые поединки"));
  p.end();
  return picture;
}

QImage editorPreviewBackground() {
  // The preview box shows a fighter's whole 48 x 96 picture; centred, the feet come to (48, 104).
  QImage picture(96, 128, QImage::Format_RGB32);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient wall(0, 0, 0, 86);
  wall.setColorAt(0, QColor(70, 84, 110));
  wall.setColorAt(1, QColor(140, 150, 166));
  p.fillRect(QRect(0, 0, 96, 86), wall);
  const QImage floor = groundPicture(Ground::PlainParquet, 1212);
  // Source and target are both 96 x 42, so the parquet is cut out without scaling.
  p.drawImage(QRect(0, 86, 96, 42), floor, QRect(272, 300, 96, 42));
  // This strip covers rows 84 to 86 and hides the seam between wall and floor.
  p.fillRect(QRect(0, 84, 96, 3), QColor(60, 46, 36));
  QRadialGradient spot(QPointF(48, 70), 70);
  spot.setColorAt(0, QColor(255, 250, 230, 70));
  spot.setColorAt(1, QColor(255, 250, 230, 0));
  p.fillRect(QRect(0, 0, 96, 128), spot);
  p.setBrush(QColor(255, 240, 200, 40));
  p.setPen(QPen(QColor(255, 240, 200, 150), 1));
  // Centring 96 rows in 128 leaves 16 above, and the feet stand at row 88 of the figure: 16 + 88 =
  // 104.
  p.drawPath(cellHexagon(QPointF(48, 104)));
  p.end();
  return picture;
}

}  // namespace gfx

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "Backgrounds.h"
#include "FieldGeometry.h"
#include "Ground.h"
#include "Layers.h"
#include "PanelStrip.h"
#include "Rng.h"

// The first episode's gym: a corner of the hall, the floor below the two wall lines that meet at
// (293, 179). Things on a wall are drawn flat in that wall's own coordinates (along the wall,
// up from the floor, both in world units) and mapped onto the screen by the view.

namespace gfx {
namespace {

const double kViewCos = std::sqrt(1 - kViewSin * kViewSin);
const QPointF kCorner(293, 179);
// Left wall runs from the picture's left edge (0, 249) to the corner.
const double kLeftLength = std::hypot(293.0, 70.0 / kViewSin);
// Right wall runs from the corner towards the viewer, reaching (640, 179 + 261.6).
const double kRightLength = std::hypot(347.0, (179 + (196.0 * 640 - 57428) / 260 - 179) / kViewSin);

QTransform leftWall() {
  return QTransform(293 / kLeftLength, -70 / kLeftLength, 0, -kViewCos, 0, 249);
}

QTransform rightWall() {
  const double dx = 347.0;
  const double dyWorld = (179 + (196.0 * 640 - 57428) / 260 - 179) / kViewSin;
  return QTransform(dx / kRightLength, dyWorld * kViewSin / kRightLength, 0, -kViewCos, kCorner.x(),
                    kCorner.y());
}

QPainterPath leftWallArea() {
  QPainterPath p;
  p.moveTo(0, 249);
  p.lineTo(kCorner);
  p.lineTo(kCorner.x(), 0);
  p.lineTo(0, 0);
  p.closeSubpath();
  return p;
}

QPainterPath rightWallArea() {
  QPainterPath p;
  p.moveTo(kCorner);
  p.lineTo(640, 179 + (196.0 * 640 - 57428) / 260);
  p.lineTo(640, 0);
  p.lineTo(kCorner.x(), 0);
  p.closeSubpath();
  return p;
}

// Paint, dado, stripe and skirting of one wall, in its own coordinates.
void paintWallBase(QPainter& p, double length, double shade) {
  auto tone = [shade](int r, int g, int b) {
    return QColor(static_cast<int>(r * shade), static_cast<int>(g * shade),
                  static_cast<int>(b * shade));
  };
  p.fillRect(QRectF(-10, 0, length + 20, 800), tone(232, 224, 200));
  QLinearGradient upper(0, 80, 0, 500);
  upper.setColorAt(0, QColor(255, 255, 255, 0));
  upper.setColorAt(1, QColor(120, 110, 90, 60));
  p.fillRect(QRectF(-10, 80, length + 20, 720), upper);
  p.fillRect(QRectF(-10, 0, length + 20, 76), tone(112, 150, 132));
  p.fillRect(QRectF(-10, 74, length + 20, 4), tone(64, 96, 80));
  p.fillRect(QRectF(-10, 0, length + 20, 7), tone(86, 70, 56));
  p.fillRect(QRectF(-10, 6, length + 20, 1.2), tone(130, 110, 90));
}

void paintWallBars(QPainter& p, double from, double to) {
  const QColor wood(196, 150, 92);
  const QColor dark(120, 84, 46);
  const int posts = 7;
  for (int i = 0; i < posts; ++i) {
    const double x = from + (to - from) * i / (posts - 1);
    p.fillRect(QRectF(x - 2.5, 7, 5, 150), dark);
    p.fillRect(QRectF(x - 2.5, 7, 3.2, 150), wood);
  }
  for (double h = 16; h < 156; h += 9.5) {
    p.fillRect(QRectF(from, h - 1.2, to - from, 2.6), dark);
    p.fillRect(QRectF(from, h - 1.2, to - from, 1.4), wood.lighter(110));
  }
}

void paintDoor(QPainter& p, double at, bool glowing) {
  p.fillRect(QRectF(at - 4, 0, 58, 104), QColor(150, 146, 138));
  p.fillRect(QRectF(at, 0, 50, 100), QColor(122, 84, 52));
  p.fillRect(QRectF(at + 5, 52, 40, 42), QColor(106, 72, 44));
  p.fillRect(QRectF(at + 5, 8, 40, 38), QColor(106, 72, 44));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(210, 200, 170));
  p.drawEllipse(QPointF(at + 43, 48), 2.4, 2.4);
  // Exit sign above the door.
  p.fillRect(QRectF(at + 6, 110, 38, 14), glowing ? QColor(90, 255, 140) : QColor(40, 150, 70));
  p.save();
  p.scale(1, -1);
  QFont font("DejaVu Sans", 7, QFont::Bold);
  font.setPixelSize(9);
  p.setFont(font);
  p.setPen(glowing ? QColor(230, 255, 235) : QColor(236, 246, 236));
  p.drawText(QRectF(at + 6, -124, 38, 14), Qt::AlignCenter, QString::fromUtf8("ВЫХОД"));
  p.restore();
  // The light switch by the door.
  p.fillRect(QRectF(at + 62, 56, 9, 13), QColor(236, 232, 222));
  p.fillRect(QRectF(at + 65, 60, 3, 5), QColor(150, 146, 140));
}

// Seven in the evening (the wall's y runs upwards).
void paintClock(QPainter& p, QPointF at) {
  p.setPen(QPen(QColor(60, 60, 64), 2.5));
  p.setBrush(QColor(246, 244, 236));
  p.drawEllipse(at, 13, 13);
  p.setPen(QPen(QColor(40, 40, 44), 1.6));
  p.drawLine(at, at + QPointF(0, 9));
  p.drawLine(at, at + QPointF(-3, -5.2));
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    p.drawPoint(at + QPointF(std::cos(a) * 10.5, std::sin(a) * 10.5));
  }
}

// A window onto the evening: the sky going from the afterglow over the roofs to deep blue, the
// roofs of the Old Quarter dark against it with a few lit windows.
void paintWindow(QPainter& p, double at, double width, bool dark) {
  const QRectF frame(at, 118, width, 130);
  p.fillRect(frame.adjusted(-4, -4, 4, 4), dark ? QColor(40, 40, 48) : QColor(214, 210, 200));
  QLinearGradient sky(0, 118, 0, 248);
  sky.setColorAt(0, QColor(246, 164, 96));
  sky.setColorAt(0.35, QColor(196, 112, 118));
  sky.setColorAt(1, QColor(52, 60, 126));
  p.fillRect(frame, sky);
  Rng rng(static_cast<std::uint64_t>(at) + 17);
  for (double x = at; x < at + width;) {
    const double w = rng.range(8, 18);
    const double h = rng.range(6, 22);
    const double right = std::min(x + w, at + width);
    p.fillRect(QRectF(x, 118, right - x, h), QColor(44, 34, 52));
    if (rng.below(3) == 0) p.fillRect(QRectF(x + 2, 118 + h * 0.4, 2.5, 3), QColor(255, 214, 120));
    x = right;
  }
  const QColor bar = dark ? QColor(34, 38, 52) : QColor(236, 234, 228);
  p.fillRect(QRectF(at + width / 2 - 2, 118, 4, 130), bar);
  for (double h = 150; h < 248; h += 32) p.fillRect(QRectF(at, h - 1.5, width, 3), bar);
  // Radiator under the window.
  if (!dark) {
    p.fillRect(QRectF(at + 8, 22, width - 16, 34), QColor(220, 220, 214));
    for (double x = at + 11; x < at + width - 10; x += 5)
      p.fillRect(QRectF(x, 24, 2, 30), QColor(190, 190, 184));
  }
}

void paintBanner(QPainter& p, double at) {
  QPainterPath flag;
  flag.moveTo(at, 230);
  flag.lineTo(at + 70, 230);
  flag.lineTo(at + 70, 160);
  flag.lineTo(at + 35, 176);
  flag.lineTo(at, 160);
  flag.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(176, 40, 40));
  p.drawPath(flag);
  p.setBrush(QColor(240, 200, 70));
  QPainterPath star;
  const QPointF c(at + 35, 206);
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 == 0 ? 13 : 5.5;
    const double a = -M_PI / 2 + i * M_PI / 5;
    const QPointF pt = c + QPointF(std::cos(a) * r, -std::sin(a) * r);
    if (i == 0)
      star.moveTo(pt);
    else
      star.lineTo(pt);
  }
  star.closeSubpath();
  p.drawPath(star);
}

// A wall lamp lighting the hall; its glow lies on the wall around it.
void paintWallLamp(QPainter& p, double at) {
  QRadialGradient glow(QPointF(at, 196), 46);
  glow.setColorAt(0, QColor(255, 236, 180, 120));
  glow.setColorAt(1, QColor(255, 226, 170, 0));
  p.fillRect(QRectF(at - 50, 150, 100, 96), glow);
  p.fillRect(QRectF(at - 1.5, 196, 3, 10), QColor(80, 76, 70));
  p.fillRect(QRectF(at - 7, 184, 14, 12), QColor(255, 246, 214));
  p.fillRect(QRectF(at - 7, 184, 14, 2), QColor(210, 196, 160));
}

// Light from the right wall's windows lying on the floor in front of them.
void paintWindowLight(QPainter& p, QColor colour) {
  const QTransform wall = rightWall();
  // Into the room, perpendicular to the right wall, as a screen offset per world unit.
  const double wx = -0.8906, wy = -0.4548;
  auto inside = [&](double s, double d) {
    return wall.map(QPointF(s, 0)) + QPointF(wx * d, -wy * d * kViewSin);
  };
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  for (double at : {80.0, 240.0, 400.0}) {
    QPolygonF patch;
    patch << inside(at + 14, 70) << inside(at + 90, 70) << inside(at + 90, 190)
          << inside(at + 14, 190);
    p.drawPolygon(patch);
  }
}

QImage litRoom() {
  QImage picture = groundPicture(Ground::PlainParquet, 505);
  drawFieldGrid(picture, Ground::PlainParquet, [](int x, int y) {
    const QPointF c = cellCentre(x, y);
    return belowRoomWalls(c.x(), c.y());
  });
  // An evening hall: the light comes from the lamps, pooling on the floor below them.
  lightPools(picture, {QPointF(150, 290), QPointF(330, 250), QPointF(420, 340)}, 170, 0.32);

  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);

  p.save();
  p.setClipPath(leftWallArea());
  p.setTransform(leftWall());
  paintWallBase(p, kLeftLength, 0.92);
  paintDoor(p, 30, false);
  paintWallBars(p, 170, 300);
  paintClock(p, QPointF(235, 205));
  paintWallLamp(p, 120);
  p.restore();

  p.save();
  p.setClipPath(rightWallArea());
  p.setTransform(rightWall());
  paintWallBase(p, kRightLength, 1.0);
  for (double at : {80.0, 240.0, 400.0}) paintWindow(p, at, 76, false);
  for (double at : {200.0, 360.0}) paintWallLamp(p, at);
  paintBanner(p, 570);
  p.restore();

  // Soft shadow along the corner line and along both wall feet.
  p.setPen(QPen(QColor(60, 50, 40, 90), 1.2));
  p.drawLine(kCorner, QPointF(kCorner.x(), 0));
  for (int i = 0; i < 6; ++i) {
    p.setPen(QPen(QColor(50, 30, 10, 50 - i * 8), 1.0));
    p.drawLine(QPointF(0, 250 + i), kCorner + QPointF(0, 1 + i));
    p.drawLine(kCorner + QPointF(0, 1 + i),
               QPointF(640, 179 + (196.0 * 640 - 57428) / 260 + 1 + i));
  }
  p.end();
  return picture;
}

}  // namespace

QImage gymRoom(bool lightOut) {
  QImage picture = litRoom();
  if (lightOut) {
    for (int y = 0; y < picture.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
      for (int x = 0; x < picture.width(); ++x) {
        const QRgb c = line[x];
        line[x] = qRgb(qRed(c) * 10 / 100, qGreen(c) * 11 / 100, qBlue(c) * 17 / 100 + 4);
      }
    }
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.save();
    p.setClipPath(rightWallArea());
    p.setTransform(rightWall());
    for (double at : {80.0, 240.0, 400.0}) paintWindow(p, at, 76, true);
    p.restore();
    p.save();
    p.setClipPath(leftWallArea());
    p.setTransform(leftWall());
    QRadialGradient glow(QPointF(55, 117), 60);
    glow.setColorAt(0, QColor(60, 255, 120, 70));
    glow.setColorAt(1, QColor(60, 255, 120, 0));
    p.fillRect(QRectF(-10, 50, 140, 140), glow);
    p.fillRect(QRectF(36, 110, 38, 14), QColor(90, 255, 140));
    QFont font("DejaVu Sans");
    font.setPixelSize(9);
    font.setBold(true);
    p.scale(1, -1);
    p.setFont(font);
    p.setPen(QColor(20, 90, 40));
    p.drawText(QRectF(36, -124, 38, 14), Qt::AlignCenter, QString::fromUtf8("ВЫХОД"));
    p.restore();
    paintWindowLight(p, QColor(170, 130, 170, 36));
  }
  paintPanelStrip(picture);
  return picture;
}

}  // namespace gfx

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "Backgrounds.h"
#include "FieldGeometry.h"
#include "Figure.h"
#include "Ground.h"
#include "Noise.h"
#include "PanelStrip.h"
#include "Rng.h"

namespace gfx {
namespace {

// Lays `overlay` onto `base` where the soft mask (white = overlay) says so.
void blendThrough(QImage& base, const QImage& overlay, const QImage& mask) {
  for (int y = 0; y < base.height(); ++y) {
    auto* b = reinterpret_cast<QRgb*>(base.scanLine(y));
    const auto* o = reinterpret_cast<const QRgb*>(overlay.constScanLine(y));
    const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
    for (int x = 0; x < base.width(); ++x) {
      const int a = qAlpha(m[x]);
      if (a == 0) continue;
      auto mix = [a](int u, int v) { return (u * (255 - a) + v * a + 127) / 255; };
      b[x] = qRgb(mix(qRed(b[x]), qRed(o[x])), mix(qGreen(b[x]), qGreen(o[x])),
                  mix(qBlue(b[x]), qBlue(o[x])));
    }
  }
}

QImage emptyMask() {
  QImage mask(kScreenWidth, kScreenHeight, QImage::Format_ARGB32_Premultiplied);
  mask.fill(Qt::transparent);
  return mask;
}

// Patches of `overlay` shaped by noise: trodden earth in grass and the like.
QImage noiseMask(std::uint32_t seed, double scale, double threshold, double softness) {
  QImage mask = emptyMask();
  const Noise noise(seed);
  for (int y = 0; y < mask.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(mask.scanLine(y));
    for (int x = 0; x < mask.width(); ++x) {
      const QPointF g = screenToGround(x, y);
      const double v = noise.fractal(g.x() / scale, g.y() / scale, 4);
      const double a = std::clamp((v - threshold) / softness, 0.0, 1.0);
      const int ia = static_cast<int>(std::lround(a * 255));
      line[x] = qRgba(ia, ia, ia, ia);
    }
  }
  return mask;
}

void paintTree(QPainter& p, QPointF foot, double size, Rng& rng) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 40, 14, 90));
  p.drawEllipse(foot + QPointF(size * 0.3, 0), size * 0.9, size * 0.3);
  QLinearGradient bark(foot.x() - 4, 0, foot.x() + 4, 0);
  bark.setColorAt(0, QColor(120, 90, 60));
  bark.setColorAt(1, QColor(60, 42, 28));
  p.setBrush(bark);
  p.drawRect(QRectF(foot.x() - size * 0.09, foot.y() - size * 1.2, size * 0.18, size * 1.2));
  for (int i = 0; i < 14; ++i) {
    const QPointF c =
        foot + QPointF(rng.range(-0.7, 0.7) * size, -size * 1.4 + rng.range(-0.6, 0.5) * size);
    const double r = size * rng.range(0.35, 0.55);
    QRadialGradient leaf(c + QPointF(-r * 0.4, -r * 0.4), r * 1.3);
    const int g = static_cast<int>(rng.range(100, 140));
    leaf.setColorAt(0, QColor(90, g + 40, 50));
    leaf.setColorAt(1, QColor(24, g - 50, 20));
    p.setBrush(leaf);
    p.drawEllipse(c, r, r * 0.9);
  }
}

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

void paintLampPost(QPainter& p, QPointF foot, bool lit) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 32, 36));
  p.drawRect(QRectF(foot.x() - 1.6, foot.y() - 70, 3.2, 70));
  p.drawRect(QRectF(foot.x() - 3, foot.y() - 4, 6, 4));
  p.drawRect(QRectF(foot.x() - 1.6, foot.y() - 70, 12, 2.4));
  if (lit) {
    QRadialGradient glow(foot + QPointF(10, -64), 18);
    glow.setColorAt(0, QColor(255, 230, 160, 220));
    glow.setColorAt(1, QColor(255, 200, 120, 0));
    p.setBrush(glow);
    p.drawEllipse(foot + QPointF(10, -64), 18, 18);
  }
  p.setBrush(lit ? QColor(255, 244, 200) : QColor(200, 200, 190));
  p.drawEllipse(foot + QPointF(10, -65), 3.4, 2.6);
}

QImage parkGlade() {
  QImage picture = groundPicture(Ground::Grass, 612);
  // A sandy footpath leaving the park at the bottom right corner.
  QImage path = groundPicture(Ground::Sand, 613);
  QImage mask = emptyMask();
  {
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath way;
    way.moveTo(380, -10);
    way.cubicTo(330, 90, 520, 150, 470, 230);
    way.cubicTo(430, 300, 560, 330, 660, 390);
    for (int pass = 0; pass < 6; ++pass) {
      p.setPen(QPen(QColor(255, 255, 255, 70), 40 - pass * 4.0, Qt::SolidLine, Qt::RoundCap));
      p.drawPath(way);
    }
  }
  blendThrough(picture, path, mask);
  drawFieldGrid(picture, QColor(24, 52, 16), QColor(190, 230, 140), 0.22);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  Rng rng(2002);
  for (double x : {20.0, 95.0, 160.0, 250.0, 560.0, 630.0})
    paintTree(p, QPointF(x + rng.range(-10, 10), rng.range(4, 14)), rng.range(20, 26), rng);
  paintBench(p, QPointF(190, 24), 44);
  paintLampPost(p, QPointF(300, 26), false);
  p.end();
  paintPanelStrip(picture);
  return picture;
}

QImage courtyard() {
  QImage picture = groundPicture(Ground::Slabs, 733);
  drawFieldGrid(picture, QColor(60, 56, 50), QColor(240, 236, 226), 0.22);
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

QImage desert() {
  QImage picture = groundPicture(Ground::Sand, 844);
  // Broad dune shading on top of the sand's own ripples.
  const Noise dunes(845);
  for (int y = 0; y < picture.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      const QPointF g = screenToGround(x, y);
      const double h = dunes.fractal(g.x() / 300, g.y() / 420, 3);
      const double hx = dunes.fractal((g.x() + 6) / 300, g.y() / 420, 3);
      // Lit from the left: slopes rising to the right are darker.
      const double slope = (h - hx) * 50;
      const double k = 1 + 0.09 * std::tanh(slope) + h * 0.05 + (y < 60 ? (60 - y) * 0.0015 : 0);
      const QRgb c = line[x];
      auto s = [k](int v) { return std::clamp(static_cast<int>(v * k), 0, 255); };
      line[x] = qRgb(s(qRed(c)), s(qGreen(c)), s(qBlue(c)));
    }
  }
  drawFieldGrid(picture, QColor(120, 86, 44), QColor(255, 240, 200), 0.24);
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

QImage crowdedYard() {
  QImage picture = groundPicture(Ground::Grass, 955);
  QImage earth = groundPicture(Ground::Sand, 956);
  tintPicture(earth, QColor(140, 110, 80), 0.35);
  blendThrough(picture, earth, noiseMask(957, 160, 0.05, 0.25));
  drawFieldGrid(picture, QColor(24, 52, 16), QColor(190, 230, 140), 0.22);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  // The sandbox and the swings of the yard, and benches along its top.
  const QPointF box(560, 40);
  p.setPen(QPen(QColor(90, 60, 30), 1));
  p.setBrush(QColor(170, 110, 60));
  p.drawRect(QRectF(box.x() - 40, box.y() - 14, 80, 28));
  p.setBrush(QColor(226, 200, 150));
  p.drawRect(QRectF(box.x() - 36, box.y() - 11, 72, 22));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(220, 60, 50));
  p.drawEllipse(box + QPointF(10, 2), 4, 2.4);
  p.setBrush(QColor(60, 120, 220));
  p.drawRect(QRectF(box.x() - 20, box.y() - 4, 6, 5));
  p.setPen(QPen(QColor(70, 74, 84), 2.2));
  p.drawLine(QPointF(400, 30), QPointF(408, 2));
  p.drawLine(QPointF(460, 30), QPointF(452, 2));
  p.drawLine(QPointF(404, 3), QPointF(456, 3));
  p.setPen(QPen(QColor(120, 120, 124), 0.8));
  p.drawLine(QPointF(422, 3), QPointF(422, 20));
  p.drawLine(QPointF(436, 3), QPointF(436, 20));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 60, 50));
  p.drawRect(QRectF(420, 19, 18, 3));
  paintBench(p, QPointF(40, 26), 46);
  paintBench(p, QPointF(130, 26), 46);
  paintBench(p, QPointF(250, 26), 46);
  Rng rng(5005);
  for (int i = 0; i < 14; ++i) {
    const QPointF c(rng.range(20, 620), rng.range(40, 360));
    p.setBrush(i % 3 == 0   ? QColor(240, 240, 230)
               : i % 3 == 1 ? QColor(90, 160, 220)
                            : QColor(200, 90, 60));
    p.drawEllipse(c, 1.8, 1.0);
  }
  p.end();
  paintPanelStrip(picture);
  return picture;
}

QImage eveningSlabs() {
  QImage picture = groundPicture(Ground::Slabs, 1066);
  tintPicture(picture, QColor(20, 26, 54), 0.62);
  // Pools of lamplight.
  // Lamps stand along the edges of the square; their light spreads in front of them.
  const QPointF lamps[] = {QPointF(150, 26), QPointF(470, 22), QPointF(626, 250), QPointF(8, 290)};
  const QPointF pools[] = {QPointF(160, 70), QPointF(480, 66), QPointF(590, 262), QPointF(40, 300)};
  for (int y = 0; y < picture.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      double light = 0;
      for (QPointF c : pools) {
        const double dx = (x - c.x()) / 150;
        const double dy = (y - c.y()) / (150 * kViewSin);
        light += std::exp(-(dx * dx + dy * dy) * 2.2);
      }
      light = std::min(light, 1.2);
      const QRgb v = line[x];
      auto s = [light](int c, double warm) {
        return std::clamp(static_cast<int>(c * (1 + light * 1.7 * warm)), 0, 255);
      };
      line[x] = qRgb(s(qRed(v), 1.25), s(qGreen(v), 1.05), s(qBlue(v), 0.55));
    }
  }
  drawFieldGrid(picture, QColor(10, 12, 24), QColor(150, 160, 200), 0.2);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  for (QPointF c : lamps) paintLampPost(p, c, true);
  p.end();
  paintPanelStrip(picture);
  return picture;
}

QImage finalPicture() {
  QImage picture(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 230);
  sky.setColorAt(0, QColor(44, 58, 110));
  sky.setColorAt(0.55, QColor(196, 120, 120));
  sky.setColorAt(1, QColor(252, 196, 120));
  p.fillRect(QRect(0, 0, 640, 240), sky);
  QRadialGradient sun(QPointF(420, 205), 90);
  sun.setColorAt(0, QColor(255, 250, 220));
  sun.setColorAt(0.18, QColor(255, 236, 170));
  sun.setColorAt(0.2, QColor(255, 220, 150, 160));
  sun.setColorAt(1, QColor(255, 200, 140, 0));
  p.fillRect(QRect(300, 100, 240, 140), sun);
  Rng rng(7007);
  // Far hills, nearer hills, and a lake that mirrors the sky.
  const QColor hills[] = {QColor(120, 96, 130), QColor(86, 70, 104), QColor(58, 52, 80)};
  for (int layer = 0; layer < 3; ++layer) {
    QPainterPath hill;
    const double base = 190 + layer * 22;
    hill.moveTo(0, 260);
    for (int x = 0; x <= 640; x += 8)
      hill.lineTo(x, base - 24 * std::sin(x / (90.0 + layer * 30) + layer * 2) -
                         10 * std::sin(x / 23.0 + layer));
    hill.lineTo(640, 260);
    hill.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(hills[layer]);
    p.drawPath(hill);
  }
  QLinearGradient lake(0, 240, 0, 371);
  lake.setColorAt(0, QColor(232, 170, 118));
  lake.setColorAt(0.4, QColor(150, 110, 130));
  lake.setColorAt(1, QColor(40, 50, 96));
  p.fillRect(QRect(0, 236, 640, 135), lake);
  for (int i = 0; i < 40; ++i) {
    const double y = 242 + i * 3.1;
    const double w = rng.range(20, 90) * (1 - i / 50.0);
    p.fillRect(QRectF(420 - w / 2 + rng.range(-8, 8), y, w, 1.2),
               QColor(255, 236, 180, 120 - i * 2));
  }
  // The shore in front, with two figures watching the sun go down.
  QPainterPath shore;
  shore.moveTo(0, 371);
  shore.lineTo(0, 318);
  shore.cubicTo(120, 300, 220, 330, 300, 338);
  shore.cubicTo(380, 346, 520, 350, 640, 340);
  shore.lineTo(640, 371);
  shore.closeSubpath();
  p.setBrush(QColor(34, 34, 50));
  p.drawPath(shore);
  for (const auto& [x, sex] : {std::pair{150.0, 0}, std::pair{176.0, 1}}) {
    QImage figure = renderFigure({sex, 3, false, 2}, QSize(48, 96), QPointF(24, 88), 1.0);
    // Against the light they are only dark shapes.
    for (int y = 0; y < figure.height(); ++y)
      for (int fx = 0; fx < figure.width(); ++fx) {
        const QRgb c = figure.pixel(fx, y);
        if (qAlpha(c) > 0) figure.setPixel(fx, y, qRgba(30, 28, 44, qAlpha(c) > 120 ? 255 : 0));
      }
    p.drawImage(QPointF(x - 24, 318 - 88), figure);
  }
  QFont title("DejaVu Serif");
  title.setPixelSize(34);
  title.setItalic(true);
  QPainterPath text;
  const QString words = QString::fromUtf8("Продолжение следует…");
  const double width = QFontMetricsF(title).horizontalAdvance(words);
  text.addText(QPointF(320 - width / 2, 80), title, words);
  p.setPen(QPen(QColor(40, 30, 60, 160), 3));
  p.setBrush(Qt::NoBrush);
  p.drawPath(text);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 240, 210));
  p.drawPath(text);
  p.end();
  paintPanelStrip(picture);
  return picture;
}

}  // namespace

QImage episodeBackground(int id) {
  switch (id) {
    case 2:
      return parkGlade();
    case 3:
      return courtyard();
    case 4:
      return desert();
    case 5:
      return crowdedYard();
    case 6:
      return eveningSlabs();
    default:
      return finalPicture();
  }
}

}  // namespace gfx

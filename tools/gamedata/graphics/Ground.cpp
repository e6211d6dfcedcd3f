/*
 * Paints ground textures and lays the cell grid or a tint over finished pictures. Each texture
 * painter first walks the pixels, maps them to ground coordinates with screenToGround, turns
 * layered noise into a brightness factor and writes the colour straight into the scan line. Loose
 * details such as pebbles, blades, cracks or court lines then go on top through a QPainter. Noise,
 * grain and scattered details all take their seeds from the one seed argument, and the scattered
 * ones draw from a single Rng in sequence, so an added or moved draw changes the details after it.
 * groundPicture leaves the grid out, so callers choose when it goes on.
 */
#include "Ground.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "FieldGeometry.h"
#include "Noise.h"
#include "Rng.h"

namespace gfx {
namespace {

// Clamping matters because the brightness factors can push a channel past 255, and qRgb keeps just
// the low eight bits: 256 would turn into 0. The result is opaque.
QRgb packed(double r, double g, double b) {
  auto c = [](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
  return qRgb(c(r), c(g), c(b));
}

// Cheap per-pixel grain that does not depend on drawing order.
double grain(std::uint32_t seed, int x, int y) {
  // Unsigned arithmetic wraps, so negative coordinates are fine here. Callers also pass a slab or
  // board number as x and a small constant as y, to get one fixed value per piece.
  std::uint32_t h = seed ^ (static_cast<std::uint32_t>(x) * 374761393u) ^
                    (static_cast<std::uint32_t>(y) * 668265263u);
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // Maps the low 16 bits to -1..1: 0 gives -1 and 65535 gives 1.
  return (h & 0xFFFF) / 65535.0 * 2 - 1;
}

void paintSand(QImage& img, std::uint32_t seed) {
  const Noise large(seed);
  const Noise fine(seed + 1);
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      // Sampling in ground coordinates makes the pattern foreshorten with the field.
      const QPointF g = screenToGround(x, y);
      const double patches = large.fractal(g.x() / 260, g.y() / 260, 4);
      // Wind ripples: crests running across the view, bent by the large-scale noise.
      const double phase =
          g.y() * 0.42 + g.x() * 0.13 + 7 * large.fractal(g.x() / 170, g.y() / 170, 2);
      // Cubing makes narrow crests and wide troughs: a sine of 1 gives 0.75, 0 gives -0.125 and -1
      // gives -0.25.
      const double ripple = std::pow(0.5 + 0.5 * std::sin(phase), 3) - 0.25;
      const double speck = fine.value(g.x() / 3, g.y() / 3) * 0.5 + grain(seed, x, y) * 0.5;
      const double k = 1 + patches * 0.08 + ripple * 0.07 + speck * 0.035;
      line[x] = packed(224 * k, 192 * k, 140 * k - patches * 6);
    }
  }
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Rng rng(seed * 7 + 3);
  for (int i = 0; i < 420; ++i) {
    const double x = rng.range(0, 640);
    // Pebbles and tufts are scattered over the upper part of the picture; the rows further down
    // get the pixel texture alone.
    const double y = rng.range(0, 372);
    const double r = rng.range(0.6, 2.2);
    const int shade = static_cast<int>(rng.range(110, 175));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 96, 64, 70));
    // Shadow, stone, highlight, in this order: each covers part of the one before. The shadow is
    // offset right and down and the highlight left and up, so the light comes from the upper left.
    p.drawEllipse(QPointF(x + 0.8, y + 0.6), r * 1.1, r * 0.6);
    p.setBrush(QColor(shade, shade - 12, shade - 32));
    p.drawEllipse(QPointF(x, y), r, r * 0.62);
    p.setBrush(QColor(255, 245, 220, 110));
    p.drawEllipse(QPointF(x - r * 0.3, y - r * 0.2), r * 0.4, r * 0.25);
  }
  // A few dry tufts.
  for (int i = 0; i < 26; ++i) {
    const double x = rng.range(10, 630);
    const double y = rng.range(15, 365);
    for (int b = 0; b < 7; ++b) {
      const double a = rng.range(-1.1, 1.1);
      const double l = rng.range(3, 7);
      p.setPen(QPen(QColor(150, 124, 70), 0.8));
      // The angle is measured from straight up, so 1.1 leans a blade about 63 degrees to one side.
      // The blades of a tuft share one root.
      p.drawLine(QPointF(x, y), QPointF(x + std::sin(a) * l, y - std::cos(a) * l));
    }
  }
}

void paintGrass(QImage& img, std::uint32_t seed) {
  const Noise large(seed);
  const Noise fine(seed + 5);
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const QPointF g = screenToGround(x, y);
      const double patches = large.fractal(g.x() / 220, g.y() / 220, 4);
      const double tufts = fine.fractal(g.x() / 9, g.y() / 9, 2);
      const double k = 1 + patches * 0.12 + tufts * 0.1 + grain(seed, x, y) * 0.05;
      // Noise above 0.25 yellows the grass; below that the base colour stays. For patches = 0.5,
      // dry is 15 and the base becomes 89, 134, 49.5.
      const double dry = std::max(0.0, patches - 0.25) * 60;
      line[x] = packed((74 + dry) * k, (128 + dry * 0.4) * k, (48 + dry * 0.1) * k);
    }
  }
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Rng rng(seed * 11 + 1);
  for (int i = 0; i < 16000; ++i) {
    // Starting a little outside the picture lets blades lean in over the border, so the edges are
    // not thinner.
    const double x = rng.range(-4, 644);
    const double y = rng.range(-2, 374);
    const double l = rng.range(2.0, 5.0);
    const double lean = rng.range(-0.5, 0.5);
    const double light = rng.range(-1, 1);
    const QColor c = light > 0 ? QColor(110 + static_cast<int>(light * 40),
                                        164 + static_cast<int>(light * 30), 64, 150)
                               : QColor(40, 86 + static_cast<int>(light * 20), 30, 120);
    p.setPen(QPen(c, 0.7));
    p.drawLine(QPointF(x, y), QPointF(x + lean * l, y - l));
  }
  // Flowers and clover in small clusters.
  for (int cl = 0; cl < 40; ++cl) {
    const double cx = rng.range(0, 640);
    const double cy = rng.range(5, 368);
    // Drawn once per cluster, so its six flowers share a petal colour.
    const int kind = rng.below(3);
    const QColor petal = kind == 0   ? QColor(250, 250, 240)
                         : kind == 1 ? QColor(250, 214, 60)
                                     : QColor(190, 150, 230);
    for (int i = 0; i < 6; ++i) {
      const double x = cx + rng.range(-12, 12);
      const double y = cy + rng.range(-4, 4);
      p.setPen(Qt::NoPen);
      p.setBrush(petal);
      p.drawEllipse(QPointF(x, y), 1.2, 0.8);
      p.setBrush(QColor(240, 180, 40));
      p.drawEllipse(QPointF(x, y), 0.45, 0.35);
    }
  }
}

void paintSlabs(QImage& img, std::uint32_t seed) {
  const Noise stain(seed);
  const Noise fine(seed + 9);
  Rng rng(seed * 13 + 5);
  // Slabs 76 units square in rows; every other row is shifted by half a slab.
  const double size = 76;
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const QPointF g = screenToGround(x, y);
      // floor, not a cast: ground coordinates go negative, and truncation would merge the rows on
      // both sides of zero into one of double height.
      const double row = std::floor(g.y() / size);
      // An odd negative row gives -1 for the remainder, so the test compares with 0 and not with
      // 1.
      const double shift = (static_cast<long>(row) % 2 == 0) ? 0 : size / 2;
      const double col = std::floor((g.x() + shift) / size);
      // u and v are the position inside the slab, 0 to 76. For ground point (100, 80): row 1,
      // shift 38, col 1, u = 62, v = 4.
      const double u = (g.x() + shift) - col * size;
      const double v = g.y() - row * size;
      const std::uint32_t id = static_cast<std::uint32_t>(static_cast<long>(col) * 92821 +
                                                          static_cast<long>(row) * 68917);
      // The same id for the whole slab gives it one even tone; the different seeds keep tone and
      // warmth from moving together.
      const double tone = grain(seed + 77, static_cast<int>(id), 3) * 0.05;
      const double warm = grain(seed + 78, static_cast<int>(id), 5);
      const double s = stain.fractal(g.x() / 90, g.y() / 90, 4);
      const double f = fine.value(g.x() / 2.5, g.y() / 2.5);
      double k = 1 + tone + s * 0.06 + f * 0.04 + grain(seed, x, y) * 0.03;
      // Joints: a dark gap with a lit top edge of the next slab and a shaded near edge.
      const double gapU = std::min(u, size - u);
      // Distances across the rows are scaled to screen height, so these joints keep their
      // thickness in the foreshortened view.
      const double vScreen = v * kViewSin;
      const double vTop = (size - v) * kViewSin;
      double r = 172 + warm * 8, gg = 166 + warm * 4, b = 154 - warm * 6;
      // The joints are kept soft: the cell grid over them must stay the stronger line.
      if (gapU < 1.3 || vScreen < 0.9) {
        // Only positive stain greens the joint: s = 0.5 gives 123, 125, 102. Setting k to 1 drops
        // the slab's own tone and grain from the gap.
        const double moss = std::max(0.0, s);
        r = 118 + 10 * moss;
        gg = 116 + 18 * moss;
        b = 102;
        k = 1;
      } else if (vTop < 0.9) {
        k *= 1.06;
      } else if (vScreen < 1.9) {
        k *= 0.93;
      } else if (gapU < 2.3) {
        // Reached only outside the joints, so this is a thin rim beside the gap, lit on one side
        // and shaded on the other.
        k *= u < size / 2 ? 1.04 : 0.95;
      }
      line[x] = packed(r * k, gg * k, b * k);
    }
  }
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < 34; ++i) {
    QPointF at(rng.range(0, 640), rng.range(0, 370));
    QPainterPath crack;
    crack.moveTo(at);
    double angle = rng.range(0, 2 * M_PI);
    for (int s = 0; s < 5; ++s) {
      // The turn adds to the previous direction, so a crack wanders instead of zigzagging around a
      // fixed line.
      angle += rng.range(-0.7, 0.7);
      at += QPointF(std::cos(angle) * rng.range(3, 8), std::sin(angle) * rng.range(1, 3));
      crack.lineTo(at);
    }
    p.setPen(QPen(QColor(90, 86, 80, 150), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(crack);
  }
  // Fallen leaves.
  for (int i = 0; i < 60; ++i) {
    const QPointF at(rng.range(0, 640), rng.range(0, 370));
    p.save();
    p.translate(at);
    p.rotate(rng.range(0, 180));
    // Called last, so it acts first: the leaf is slimmed along its own axis and then turned,
    // keeping its shape at any angle.
    p.scale(1, 0.55);
    p.setPen(Qt::NoPen);
    const int tone = rng.below(3);
    p.setBrush(tone == 0   ? QColor(186, 120, 40)
               : tone == 1 ? QColor(150, 70, 30)
                           : QColor(200, 160, 60));
    p.drawEllipse(QPointF(0, 0), 2.6, 1.3);
    p.restore();
  }
}

void paintParquet(QImage& img, std::uint32_t seed, bool court) {
  const Noise grainNoise(seed);
  const Noise gloss(seed + 3);
  // Wide boards with soft joints: the cell grid, not the boards, is what the eye must follow.
  const double plank = 19;
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const QPointF g = screenToGround(x, y);
      const double row = std::floor(g.y() / plank);
      const long r = static_cast<long>(row);
      // Boards of varying length, staggered from row to row.
      const double offset = grain(seed + 1, static_cast<int>(r), 1) * 120 + 120;
      const double boardLength = 150;
      const double along = g.x() + offset + 1000;
      const double board = std::floor(along / boardLength);
      const double u = along - board * boardLength;
      const double v = g.y() - row * plank;
      const int id = static_cast<int>(static_cast<long>(board) * 31 + r * 977);
      const double tone = grain(seed + 2, id, 7) * 0.09;
      // Dividing x by 45 but y by 2.2 stretches the noise into streaks along the boards.
      const double streak = grainNoise.fractal(g.x() / 45, g.y() / 2.2, 3);
      // Adding the id moves the sample per board, so knots do not run on across a joint.
      const double knot = grainNoise.value(g.x() / 9 + id, g.y() / 3) * 0.04;
      const double shine = std::max(0.0, gloss.fractal(g.x() / 260, g.y() / 140, 2)) * 0.25;
      double k = 1 + tone + streak * 0.07 + knot + grain(seed, x, y) * 0.02;
      double cr = 200, cg = 146, cb = 86;
      if (v * kViewSin < 0.7 || u < 1.2) k *= 0.84;
      // Shine is added after the multiplication, so it lies over boards and joints alike, like a
      // reflection.
      cr = cr * k + shine * 80;
      cg = cg * k + shine * 70;
      cb = cb * k + shine * 55;
      line[x] = packed(cr, cg, cb);
    }
  }
  if (!court) return;
  // Court markings.
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  auto ground = [](double wx, double wy) { return groundToScreen(wx, wy); };
  QPainterPath lines;
  const double left = -300, right = 300, near = -690, far = 440;
  lines.moveTo(ground(left, near));
  lines.lineTo(ground(left, far));
  lines.lineTo(ground(right, far));
  // The outline is not closed, so no line runs along the near end.
  lines.lineTo(ground(right, near));
  lines.moveTo(ground(0, near));
  lines.lineTo(ground(0, far));
  QPainterPath circle;
  circle.addEllipse(groundToScreen(0, 0), 64, 64 * kViewSin);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(246, 240, 226, 190), 2.0));
  p.drawPath(lines);
  p.drawPath(circle);
  // Free-throw lanes at both ends, painted in.
  for (double side : {-1.0, 1.0}) {
    QPainterPath lane;
    const double edge = side * 300;
    const double inner = side * 180;
    lane.moveTo(ground(edge, -120));
    lane.lineTo(ground(inner, -120));
    lane.lineTo(ground(inner, 120));
    lane.lineTo(ground(edge, 120));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 60, 44, 70));
    // Filling closes the path by itself, while the stroke below leaves the edge side open, where
    // the sideline already runs.
    p.drawPath(lane);
    p.setPen(QPen(QColor(246, 240, 226, 190), 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(lane);
    QPainterPath arc;
    const QPointF c = ground(inner, 0);
    // Qt angles run counter-clockwise, so starting at -90 on the left and 90 on the right makes
    // both half circles bulge towards the centre. Without the move, arcTo would first draw a line
    // from the path's origin.
    arc.arcMoveTo(QRectF(c.x() - 60, c.y() - 60 * kViewSin, 120, 120 * kViewSin),
                  side < 0 ? -90 : 90);
    arc.arcTo(QRectF(c.x() - 60, c.y() - 60 * kViewSin, 120, 120 * kViewSin), side < 0 ? -90 : 90,
              180);
    p.drawPath(arc);
  }
}

}  // namespace

QImage groundPicture(Ground ground, std::uint32_t seed) {
  // The pixels start uninitialised; the painters rely on writing each one before any detail is
  // blended. A new Ground value needs its own case here. The 32-bit format is what their QRgb
  // access requires.
  QImage img(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
  switch (ground) {
    case Ground::Sand:
      paintSand(img, seed);
      break;
    case Ground::Grass:
      paintGrass(img, seed);
      break;
    case Ground::Slabs:
      paintSlabs(img, seed);
      break;
    case Ground::Parquet:
    case Ground::PlainParquet:
      paintParquet(img, seed, ground == Ground::Parquet);
      break;
  }
  return img;
}

void drawFieldGrid(QImage& picture, QColor dark, QColor light, double opacity,
                   const std::function<bool(int, int)>& keep) {
  const QPainterPath grid = fieldGrid(keep);
  // Drawn opaque on a layer first, so edges shared by two cells are not darker than the rest.
  QImage layer(picture.size(), QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds arbitrary pixels, so the layer must be cleared before drawing.
  layer.fill(Qt::transparent);
  {
    // The inner block ends this painter before the layer is drawn onto the picture.
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(light, 1.0));
    // The light line goes first, one pixel lower, so the dark one stays whole where they overlap.
    p.drawPath(grid.translated(0, 1));
    p.setPen(QPen(dark, 1.0));
    p.drawPath(grid);
  }
  QPainter p(&picture);
  p.setOpacity(opacity);
  p.drawImage(0, 0, layer);
}

void drawFieldGrid(QImage& picture, Ground ground, const std::function<bool(int, int)>& keep) {
  switch (ground) {
    case Ground::Sand:
      drawFieldGrid(picture, QColor(110, 74, 34), QColor(255, 242, 206), 0.36, keep);
      break;
    case Ground::Grass:
      drawFieldGrid(picture, QColor(16, 38, 8), QColor(206, 244, 156), 0.38, keep);
      break;
    case Ground::Slabs:
      drawFieldGrid(picture, QColor(44, 40, 34), QColor(252, 248, 238), 0.4, keep);
      break;
    case Ground::Parquet:
    case Ground::PlainParquet:
      drawFieldGrid(picture, QColor(70, 34, 8), QColor(255, 236, 196), 0.45, keep);
      break;
  }
}

// Needs a picture with 32-bit pixels, and leaves it opaque. With amount 0.62 and a tint red of 20,
// a red of 200 becomes 88.
void tintPicture(QImage& picture, QColor tint, double amount) {
  for (int y = 0; y < picture.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb c = line[x];
      line[x] = packed(qRed(c) + (tint.red() - qRed(c)) * amount,
                       qGreen(c) + (tint.green() - qGreen(c)) * amount,
                       qBlue(c) + (tint.blue() - qBlue(c)) * amount);
    }
  }
}

}  // namespace gfx

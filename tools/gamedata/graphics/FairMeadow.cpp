/*
 * Builds the fair's picture from back to front on one shared painter. The ground is mixed from
 * grass and darkened sand and gets its grid first; the stalls, bandstand, cart and tavern then
 * cover the grid along the top edge, and the flags hang over them all. Litter and the bottom strip
 * come last. The helpers take plain screen coordinates, mostly a left edge or a foot point, and
 * draw in call order, so moving a call changes what overlaps what.
 */
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <functional>

#include "EpisodeScenes.h"
#include "FieldGeometry.h"
#include "Ground.h"
#include "Layers.h"
#include "PanelStrip.h"
#include "Rng.h"

// The harvest fair: stalls, the bandstand, the chestnut cart and the tavern's veranda along the
// far edge of the meadow, flags strung over them, the trodden grass of the crowd in front.

namespace gfx {
namespace {

// The letters are sized by the height of the box alone, one pixel less than it: a box 9 high gives
// 8-pixel letters. Nothing fits them to the width, so a longer word needs a wider box.
void paintSign(QPainter& p, QRectF box, const char* text, QColor board, QColor ink) {
  p.setPen(Qt::NoPen);
  p.setBrush(board);
  p.drawRect(box);
  QFont font("DejaVu Sans");
  font.setPixelSize(static_cast<int>(box.height() - 1));
  font.setBold(true);
  p.setFont(font);
  p.setPen(ink);
  p.drawText(box, Qt::AlignCenter, QString::fromUtf8(text));
}

// An awning in stripes of two colours with a scalloped edge.
void paintAwning(QPainter& p, double left, double width, double top, QColor a, QColor b) {
  // Aims at stripes of about 8 pixels but at least three, then stretches them to fill the width
  // exactly: 68 pixels give 8 stripes of 8.5.
  const int stripes = std::max(3, static_cast<int>(width / 8));
  const double w = width / stripes;
  p.setPen(Qt::NoPen);
  for (int i = 0; i < stripes; ++i) {
    p.setBrush(i % 2 == 0 ? a : b);
    QPainterPath stripe;
    const double x = left + i * w;
    // The top edge sits 1.5 pixels to the right of the bottom one, which gives the cloth a slight
    // slant.
    stripe.moveTo(x + 1.5, top);
    stripe.lineTo(x + w + 1.5, top);
    stripe.lineTo(x + w, top + 8);
    // The control point at top + 12 pulls the curve only halfway there, so each scallop hangs down
    // to top + 10.
    stripe.quadTo(x + w / 2, top + 12, x, top + 8);
    stripe.closeSubpath();
    p.drawPath(stripe);
  }
}

// A stall of boards with its counter towards the meadow; `goods` draws on the counter top.
void paintStall(QPainter& p, double left, double width, double foot, QColor a, QColor b,
                const std::function<void(QRectF counterTop)>& goods) {
  // `foot` is the y where the stall meets the grass, and the parts are stacked up from it: counter
  // to 14, its top to 18, awning from 40 to 50. The awning has to come last, because it hides the
  // upper ends of the posts, which reach 44.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 36, 12, 90));
  p.drawRect(QRectF(left + 3, foot - 1, width, 4));
  p.setBrush(QColor(92, 62, 38));
  p.drawRect(QRectF(left + 1, foot - 44, 2.4, 44));
  p.drawRect(QRectF(left + width - 3.4, foot - 44, 2.4, 44));
  p.setBrush(QColor(150, 104, 62));
  p.drawRect(QRectF(left, foot - 14, width, 14));
  p.setBrush(QColor(122, 82, 48));
  for (double x = left + 6; x < left + width; x += 7) p.drawRect(QRectF(x, foot - 13, 0.8, 13));
  const QRectF top(left - 1, foot - 18, width + 2, 4);
  p.setBrush(QColor(196, 160, 112));
  p.drawRect(top);
  // Called once, after the counter top and before the awning, so goods stand on the board and tall
  // ones would pass behind the cloth. An empty function would throw here.
  goods(top);
  paintAwning(p, left - 3, width + 6, foot - 50, a, b);
}

// `centre` is the middle of the stand at ground level, and the rest is measured up from it. The
// roof tip is 66 pixels higher, so a centre at y = 72 puts it at y = 6; a much smaller y would cut
// the roof off.
void paintBandstand(QPainter& p, QPointF centre) {
  const double rx = 46, ry = 15;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 36, 12, 100));
  p.drawEllipse(centre + QPointF(4, 3), rx + 2, ry + 2);
  p.setBrush(QColor(132, 92, 56));
  p.drawEllipse(centre + QPointF(0, -3), rx, ry);
  p.setBrush(QColor(176, 130, 80));
  p.drawEllipse(centre + QPointF(0, -6), rx, ry);
  // Musicians: dark coats, a glint of brass.
  Rng rng(5150);
  for (int i = 0; i < 7; ++i) {
    // Odd players stand 4 pixels lower than even ones, which makes two staggered rows; the seven
    // span -32 to 31, well inside the floor's 46 either way.
    const QPointF at = centre + QPointF(-32 + i * 10.5, -10 + (i % 2) * 4);
    p.setBrush(QColor(40, 38, 60));
    p.drawRect(QRectF(at.x() - 2.5, at.y() - 10, 5, 10));
    p.setBrush(QColor(226, 180, 140));
    p.drawEllipse(at + QPointF(0, -12), 2.2, 2.2);
    if (i % 3 == 1) {
      p.setBrush(QColor(240, 200, 80));
      p.drawEllipse(at + QPointF(3, -6), 2.6, 2.6);
    }
  }
  p.setBrush(QColor(236, 232, 220));
  for (double x : {-rx + 4, -rx * 0.45, rx * 0.45, rx - 4})
    p.drawRect(QRectF(centre.x() + x - 1.2, centre.y() - 44, 2.4, 38));
  // Painted after the posts, since it covers their tops: they end at -44, between the roof's slope
  // and its sagging eave.
  QPainterPath roof;
  roof.moveTo(centre + QPointF(-rx - 6, -42));
  roof.lineTo(centre + QPointF(0, -66));
  roof.lineTo(centre + QPointF(rx + 6, -42));
  roof.quadTo(centre + QPointF(0, -36), centre + QPointF(-rx - 6, -42));
  p.setBrush(QColor(178, 46, 40));
  p.drawPath(roof);
  p.setBrush(QColor(240, 200, 80));
  p.drawEllipse(centre + QPointF(0, -66), 2.5, 2.5);
}

void paintChestnutCart(QPainter& p, QPointF foot) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 36, 12, 100));
  p.drawEllipse(foot + QPointF(4, 0), 24, 5);
  p.setBrush(QColor(70, 70, 76));
  p.drawRect(QRectF(foot.x() - 18, foot.y() - 20, 36, 12));
  p.setBrush(QColor(40, 36, 34));
  // Centred 5 above the foot with a radius of 5, so the wheels just touch the ground.
  for (double x : {-12.0, 12.0}) p.drawEllipse(foot + QPointF(x, -5), 5, 5);
  p.setBrush(QColor(200, 200, 206));
  for (double x : {-12.0, 12.0}) p.drawEllipse(foot + QPointF(x, -5), 1.4, 1.4);
  QRadialGradient ember(foot + QPointF(0, -21), 12);
  ember.setColorAt(0, QColor(255, 170, 60));
  ember.setColorAt(1, QColor(160, 40, 20));
  p.setBrush(ember);
  p.drawEllipse(foot + QPointF(0, -21), 13, 3.5);
  p.setBrush(QColor(110, 60, 30));
  for (int i = 0; i < 6; ++i) p.drawEllipse(foot + QPointF(-8 + i * 3.2, -22), 1.5, 1.1);
  // Each puff is higher, further right, larger and fainter than the last; the opacity falls from
  // 110 to 38. More puffs need a smaller step than 18, or it drops below zero at the eighth.
  for (int i = 0; i < 5; ++i) {
    p.setBrush(QColor(220, 220, 226, 110 - i * 18));
    p.drawEllipse(foot + QPointF(2 + i * 3.5, -30 - i * 7), 4 + i * 1.6, 3 + i * 1.2);
  }
}

// Only the left edge can be chosen: the building hangs from the top of the picture and runs to its
// right edge at 640.
void paintTavern(QPainter& p, double left) {
  p.setPen(Qt::NoPen);
  // The front wall of dark timber and its lit windows.
  p.setBrush(QColor(104, 68, 42));
  p.drawRect(QRectF(left, 0, 640 - left, 30));
  p.setBrush(QColor(84, 54, 34));
  for (double y = 3; y < 30; y += 5) p.drawRect(QRectF(left, y, 640 - left, 0.9));
  // With the left edge at 470 the windows start at 484, 528, 572 and 616. The last frame ends at
  // 637.5, still inside the picture.
  for (double x = left + 14; x < 630; x += 44) {
    p.setBrush(QColor(60, 40, 26));
    p.drawRect(QRectF(x - 1.5, 3.5, 23, 18));
    p.setBrush(QColor(250, 214, 130));
    p.drawRect(QRectF(x, 5, 20, 15));
    p.setBrush(QColor(60, 40, 26));
    p.drawRect(QRectF(x + 9.3, 5, 1.4, 15));
  }
  paintSign(p, QRectF(left + 40, 22, 58, 10), "ТРАКТИР", QColor(60, 40, 26), QColor(250, 220, 150));
  // The veranda: boards, two tables under an umbrella, the railing along its front.
  p.setBrush(QColor(168, 124, 80));
  // The floor juts out 6 pixels left of the wall, and the width of 646 - left brings its end back
  // to 640.
  p.drawRect(QRectF(left - 6, 30, 646 - left, 26));
  p.setBrush(QColor(140, 100, 62));
  for (double y = 34; y < 56; y += 4.5) p.drawRect(QRectF(left - 6, y, 646 - left, 0.8));
  for (double x : {left + 30, left + 100}) {
    p.setBrush(QColor(90, 60, 36));
    p.drawRect(QRectF(x - 1, 36, 2, 14));
    p.setBrush(QColor(236, 230, 214));
    p.drawEllipse(QPointF(x, 40), 10, 3.5);
    p.setBrush(QColor(120, 160, 60));
    p.drawEllipse(QPointF(x - 3, 38.5), 2, 1.5);
  }
  // The railing follows the tables because it stands between them and the viewer.
  p.setBrush(QColor(110, 74, 44));
  p.drawRect(QRectF(left - 6, 50, 646 - left, 2.4));
  p.drawRect(QRectF(left - 6, 56, 646 - left, 2.4));
  for (double x = left - 6; x < 640; x += 8) p.drawRect(QRectF(x, 50, 1.6, 8));
}

// Strings of little flags over the fair, sagging between their poles.
void paintBunting(QPainter& p, double y, double sag, int seed) {
  Rng rng(static_cast<std::uint64_t>(seed));
  const QColor colours[] = {QColor(220, 50, 50), QColor(250, 210, 60), QColor(60, 130, 220),
                            QColor(250, 250, 246), QColor(70, 170, 90)};
  auto at = [y, sag](double x) {
    // Poles stand every 160 pixels. The parabola is zero at each pole and exactly `sag` midway:
    // with y = 3 and sag = 9 the string is at 3 for x = 0 and at 12 for x = 80.
    const double t = std::fmod(x, 160.0) / 160.0;
    return QPointF(x, y + sag * 4 * t * (1 - t));
  };
  p.setPen(QPen(QColor(60, 50, 40), 0.8));
  QPainterPath string;
  string.moveTo(at(0));
  for (double x = 2; x <= 640; x += 2) string.lineTo(at(x));
  p.setBrush(Qt::NoBrush);
  p.drawPath(string);
  p.setPen(Qt::NoPen);
  // Flags are 7 wide and start every 11 pixels; the last starts at 633 and ends right at the edge,
  // 640.
  for (double x = 6; x < 636; x += 11) {
    const QPointF a = at(x), b = at(x + 7);
    // The 5 has to match the number of colours above.
    p.setBrush(colours[rng.below(5)]);
    QPolygonF flag;
    flag << a << b << (a + b) / 2 + QPointF(0, 8);
    p.drawPolygon(flag);
  }
}

}  // namespace

QImage fairMeadow() {
  QImage picture = groundPicture(Ground::Grass, 955);
  QImage earth = groundPicture(Ground::Sand, 956);
  tintPicture(earth, QColor(140, 110, 80), 0.35);
  blendThrough(picture, earth, noiseMask(957, 160, 0.05, 0.25));
  // Drawn after the blend, or the patches of earth would break its lines.
  drawFieldGrid(picture, Ground::Grass);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);

  // The goods are drawn before paintStall returns, so the function can hold the painter by
  // reference.
  paintStall(p, 14, 62, 60, QColor(200, 44, 40), QColor(248, 244, 236), [&p](QRectF top) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
      p.setBrush(QColor(196, 132, 58));
      p.drawEllipse(QPointF(top.left() + 7 + i * 9.5, top.top() + 1), 4, 2.2);
      p.setBrush(QColor(230, 176, 96));
      p.drawEllipse(QPointF(top.left() + 6 + i * 9.5, top.top() + 0.5), 2, 1);
    }
  });
  // The sign follows its stall, as it overlaps the shadow at the stall's foot.
  paintSign(p, QRectF(20, 62, 50, 9), "ПИРОГИ", QColor(246, 236, 210), QColor(150, 40, 30));
  paintStall(p, 92, 46, 56, QColor(250, 206, 50), QColor(250, 250, 240), [&p](QRectF top) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 240, 150, 220));
    for (int i = 0; i < 4; ++i) p.drawRect(QRectF(top.left() + 6 + i * 7, top.top() - 5, 4, 6));
    p.setBrush(QColor(240, 220, 90, 230));
    p.drawEllipse(QPointF(top.right() - 9, top.top() - 4), 5, 6);
  });
  paintSign(p, QRectF(96, 58, 38, 8), "ЛИМОНАД", QColor(246, 236, 210), QColor(40, 110, 50));
  paintBandstand(p, QPointF(262, 72));
  paintChestnutCart(p, QPointF(350, 56));
  paintStall(p, 392, 52, 56, QColor(50, 110, 210), QColor(248, 248, 240), [&p](QRectF top) {
    p.setPen(Qt::NoPen);
    const QColor toys[] = {QColor(230, 60, 60), QColor(60, 160, 90), QColor(240, 200, 60)};
    for (int i = 0; i < 5; ++i) {
      p.setBrush(toys[i % 3]);
      p.drawEllipse(QPointF(top.left() + 6 + i * 10, top.top() - 2), 3, 3);
    }
  });
  paintTavern(p, 470);
  // Comes after the buildings so that the flags hang in front of awnings and roofs.
  paintBunting(p, 3, 9, 51);

  // What a fair leaves on the grass: paper cups, wrappers, a lost balloon.
  Rng rng(5005);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 26; ++i) {
    // Stopping at y = 360 keeps the litter above the bottom strip, which starts at 371.
    const QPointF c(rng.range(20, 620), rng.range(80, 360));
    p.setBrush(i % 3 == 0   ? QColor(240, 240, 230)
               : i % 3 == 1 ? QColor(90, 160, 220)
                            : QColor(220, 80, 60));
    p.drawEllipse(c, 1.8, 1.0);
  }
  p.setBrush(QColor(230, 50, 70));
  p.drawEllipse(QPointF(602, 318), 5, 6);
  p.setPen(QPen(QColor(60, 50, 40), 0.6));
  // The string begins at 324, the balloon's lowest point: 318 plus its radius of 6.
  p.drawLine(QPointF(602, 324), QPointF(598, 338));
  // Qt allows one active painter on an image, so this one ends before the picture is passed on.
  p.end();
  paintPanelStrip(picture);
  return picture;
}

}  // namespace gfx

/*
 * Draws small marks, icons and markers with QPainter at fixed pixel coordinates, each function on
 * a fresh image of its own. The move, target, pointer, form and aim pictures end in finishedIcon,
 * which cleans up their alpha and dark pixels and returns straight ARGB32. The look and turn marks
 * are opaque RGB32 pictures that start with tile, and the knife and stone markers are returned as
 * drawn, soft edges included. moveMark sets text, so a QGuiApplication has to exist before it is
 * called.
 */
#include "Marks.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "FieldGeometry.h"

namespace gfx {
namespace {

// A new QImage has undefined pixels, so it has to be cleared before anything is painted over it.
QImage transparentImage(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// The size is in pixels, not points, so the text does not grow or shrink with the screen's
// resolution.
QFont boldFont(int pixels) {
  QFont font("DejaVu Sans");
  font.setPixelSize(pixels);
  font.setBold(true);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

// Text with a dark rim, readable on any ground.
void outlinedText(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
                  QColor fill, QColor rim) {
  QPainterPath path;
  const QFontMetricsF metrics(font);
  const double width = metrics.horizontalAdvance(text);
  // Centres the text by its advance width and places the baseline so that ascent and descent
  // together are centred: with ascent 12 and descent 4 the baseline lies 4 below the middle, and
  // the text reaches 8 up and 8 down.
  const QPointF base(box.center().x() - width / 2,
                     box.center().y() + (metrics.ascent() - metrics.descent()) / 2);
  path.addText(base, font, text);
  // The rim goes first. The fill then covers the inner half of the 2.4 wide stroke and leaves 1.2
  // outside the letters; the other way round the rim would eat into them.
  p.setPen(QPen(rim, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawPath(path);
}

QColor costColour(int cost) {
  // The same limit of 11 decides in moveMark between a cross and a number, so both have to change
  // together.
  if (cost >= 11) return QColor(220, 40, 36);
  // From fresh green for a short step through yellow to orange for the longest walks.
  const double t = cost / 10.0;
  // Red climbs until t = 0.625, while green begins to fall at t = 0.45. A cost of 5 gives t = 0.5,
  // red 70 + 144 = 214 and green 210 - 10 = 200, a yellow.
  const int r = static_cast<int>(70 + 180 * std::min(1.0, t * 1.6));
  const int g = static_cast<int>(210 - 110 * std::max(0.0, t - 0.45) / 0.55);
  return QColor(r, g, 50);
}

// A rounded opaque tile for the small BMP marks.
void tile(QPainter& p, QRectF r) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, QColor(70, 82, 104));
  g.setColorAt(1, QColor(36, 42, 58));
  p.setPen(Qt::NoPen);
  // The plain rectangle covers the corners that the rounded one leaves free. The callers' images
  // are not filled beforehand, so without it those pixels would stay undefined.
  p.setBrush(QColor(22, 24, 30));
  p.drawRect(r);
  p.setBrush(g);
  p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 2, 2);
  p.setPen(QPen(QColor(150, 162, 186), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 2, 2);
}

}  // namespace

// Takes the drawn picture by value of its pixels, not in place: the conversion to ARGB32 undoes
// the premultiplication, so the colour tests below see true channel values even where alpha is
// low.
QImage finishedIcon(const QImage& drawn) {
  // Faint antialiasing fringes go, and no visible pixel is left so dark that it would vanish
  // when the icon is painted onto black.
  QImage image = drawn.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = line[x];
      const int a = qAlpha(p);
      if (a < 40) {
        line[x] = qRgba(0, 0, 0, 0);
        continue;
      }
      int r = qRed(p), g = qGreen(p), b = qBlue(p);
      // Only a pixel with every channel below 20 is lifted: (5, 5, 5) becomes (20, 20, 24), while
      // (25, 0, 0) stays. Alpha is kept.
      if (std::max({r, g, b}) < 20) {
        r = std::max(r, 20);
        g = std::max(g, 20);
        b = std::max(b, 24);
      }
      line[x] = qRgba(r, g, b, a);
    }
  }
  return image;
}

QImage moveMark(int cost) {
  QImage image = transparentImage(48, 48);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor colour = costColour(cost);
  const QPointF centre(24, 39);
  const QPainterPath hex = cellHexagon(centre, 0.5);
  QColor fill = colour;
  // Has to stay at 40 or more, or finishedIcon would erase the inside of the cell.
  fill.setAlpha(70);
  p.setBrush(fill);
  // A wide dark line under a narrower light one leaves a rim of (3.2 - 1.6) / 2 = 0.8 on each
  // side, so the outline shows on light and dark ground alike.
  p.setPen(QPen(QColor(20, 20, 24, 200), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(hex);
  p.setPen(QPen(colour.lighter(125), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(hex);

  // The badge with the cost, standing above the cell on a short stem.
  const QPointF badge(24, 20);
  p.setPen(QPen(QColor(20, 20, 24, 220), 2));
  // Drawn before the disc, whose lower edge at 29.5 then covers the top of the stem.
  p.drawLine(QPointF(24, 29), QPointF(24, 36));
  QRadialGradient disc(badge + QPointF(-3, -3), 11);
  disc.setColorAt(0, colour.lighter(150));
  disc.setColorAt(1, colour.darker(125));
  p.setBrush(disc);
  p.setPen(QPen(QColor(20, 20, 24), 1.6));
  p.drawEllipse(badge, 9.5, 9.5);
  if (cost >= 11) {
    p.setPen(QPen(QColor(255, 255, 255), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(badge + QPointF(-4.5, -4.5), badge + QPointF(4.5, 4.5));
    p.drawLine(badge + QPointF(4.5, -4.5), badge + QPointF(-4.5, 4.5));
    // The cell itself is crossed out too.
    p.setPen(QPen(QColor(220, 40, 36, 220), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + QPointF(-7, -3), centre + QPointF(7, 3));
    p.drawLine(centre + QPointF(7, -3), centre + QPointF(-7, 3));
  } else {
    // Only a cost of 10 has two digits here, and it gets the smaller font to fit inside the badge.
    outlinedText(p, QRectF(badge.x() - 10, badge.y() - 10, 20, 20), QString::number(cost),
                 boldFont(cost >= 10 ? 11 : 13), QColor(255, 255, 255), QColor(20, 20, 24, 200));
  }
  // The painter is closed before finishedIcon reads the image, so that the drawing is complete by
  // then.
  p.end();
  return finishedIcon(image);
}

QImage targetMark() {
  QImage image = transparentImage(32, 32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(16, 15);
  // The first pass draws the whole sight wide and dark, the second repeats it narrower in red.
  // With the passes merged, the dark line of one part would cross the red of another.
  for (int pass = 0; pass < 2; ++pass) {
    const QColor colour = pass == 0 ? QColor(24, 20, 20, 220) : QColor(236, 40, 30);
    const double width = pass == 0 ? 4.0 : 2.0;
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 9, 9);
    // The arms run from 14 to 5 away from the centre: they cross the ring at 9 and leave room for
    // the dot of radius 2.
    p.drawLine(c + QPointF(0, -14), c + QPointF(0, -5));
    p.drawLine(c + QPointF(0, 14), c + QPointF(0, 5));
    p.drawLine(c + QPointF(-14, 0), c + QPointF(-5, 0));
    p.drawLine(c + QPointF(14, 0), c + QPointF(5, 0));
  }
  p.setPen(QPen(QColor(24, 20, 20), 1));
  p.setBrush(QColor(255, 230, 80));
  p.drawEllipse(c, 2, 2);
  p.end();
  return finishedIcon(image);
}

QImage pointerMark() {
  QImage image = transparentImage(32, 32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // An arrow with its tip at (3, 5) and a magnifying glass below it.
  QPainterPath arrow;
  arrow.moveTo(3, 5);
  arrow.lineTo(3, 22);
  arrow.lineTo(7.5, 18);
  arrow.lineTo(10.5, 25);
  arrow.lineTo(13.5, 23.6);
  arrow.lineTo(10.5, 17);
  arrow.lineTo(16, 16.5);
  arrow.closeSubpath();
  p.setPen(QPen(QColor(20, 20, 24), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(QColor(252, 252, 246));
  p.drawPath(arrow);
  const QPointF lens(22, 21);
  // The handle comes before the glass, so that the lens is painted over the round cap at its inner
  // end.
  p.setPen(QPen(QColor(20, 20, 24), 4.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(lens + QPointF(4, 4), lens + QPointF(8, 8));
  p.setPen(QPen(QColor(150, 100, 50), 2.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(lens + QPointF(4, 4), lens + QPointF(8, 8));
  QRadialGradient glass(lens + QPointF(-1.5, -1.5), 6);
  glass.setColorAt(0, QColor(230, 246, 255, 230));
  glass.setColorAt(1, QColor(120, 170, 220, 200));
  p.setPen(QPen(QColor(20, 20, 24), 1.2));
  p.setBrush(glass);
  p.drawEllipse(lens, 5, 5);
  p.setPen(QPen(QColor(200, 200, 190), 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(lens, 4, 4);
  p.end();
  return finishedIcon(image);
}

QImage formCursor() {
  QImage image = transparentImage(32, 32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(16, 16);
  p.setBrush(Qt::NoBrush);
  // Leaves 0.9 of dark on each side of the light ring. Its inner edge is then 3.2 from the centre
  // and the dot ends at 1.6, so the ground shows between them.
  p.setPen(QPen(QColor(20, 20, 24, 230), 3.6));
  p.drawEllipse(c, 5, 5);
  p.setPen(QPen(QColor(250, 250, 244), 1.8));
  p.drawEllipse(c, 5, 5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 20, 24));
  p.drawEllipse(c, 1.6, 1.6);
  p.end();
  return finishedIcon(image);
}

QImage lookMark() {
  QImage image(24, 16, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  tile(p, QRectF(0, 0, 24, 16));
  QPainterPath eye;
  eye.moveTo(4, 8);
  eye.quadTo(12, 1, 20, 8);
  eye.quadTo(12, 15, 4, 8);
  p.setPen(QPen(QColor(16, 18, 22), 1.2));
  p.setBrush(QColor(250, 250, 244));
  p.drawPath(eye);
  // From here on, painting is confined to the eye. The iris reaches up to y = 4.4 while the lid's
  // middle is at 4.5, so the clip trims it there.
  p.setClipPath(eye);
  QRadialGradient iris(QPointF(11.5, 7.5), 4);
  iris.setColorAt(0, QColor(120, 190, 240));
  iris.setColorAt(1, QColor(30, 90, 160));
  p.setPen(Qt::NoPen);
  p.setBrush(iris);
  p.drawEllipse(QPointF(12, 8), 3.6, 3.6);
  p.setBrush(QColor(16, 18, 22));
  p.drawEllipse(QPointF(12, 8), 1.6, 1.6);
  p.setBrush(QColor(255, 255, 255));
  p.drawEllipse(QPointF(10.8, 6.8), 0.8, 0.8);
  return image;
}

QImage turnMark(bool left) {
  QImage image(20, 20, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  tile(p, QRectF(0, 0, 20, 20));
  if (!left) {
    // Mirrors what is drawn from here on, x becoming 20 - x, so that one arrow serves both
    // directions. The tile is already painted and is not affected.
    p.translate(20, 0);
    p.scale(-1, 1);
  }
  // A three-quarter turn ending in an arrow head: anticlockwise for the left turn.
  QPainterPath arc;
  const QRectF ring(4.5, 4.5, 11, 11);
  // Qt counts angles anticlockwise from three o'clock, so the arc starts at the lower right,
  // passes over the top and ends at 190 degrees, on the left. arcMoveTo keeps the path from
  // starting with a line out of the origin.
  arc.arcMoveTo(ring, -60);
  arc.arcTo(ring, -60, 250);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 220, 90), 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(arc);
  const QPointF end = arc.pointAtPercent(1.0);
  const double angle = arc.angleAtPercent(1.0) * M_PI / 180;
  // The path's angle is anticlockwise but y grows downwards on the image, hence the minus on the
  // sine. `side` is `dir` turned by a right angle, and the head's tip lies 4 pixels beyond the
  // arc's end.
  const QPointF dir(std::cos(angle), -std::sin(angle));
  const QPointF side(-dir.y(), dir.x());
  QPolygonF head;
  head << end + dir * 4.0 << end + side * 3.4 << end - side * 3.4;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 220, 90));
  p.drawPolygon(head);
  return image;
}

QImage aimIcon(bool injure) {
  QImage image = transparentImage(32, 32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(16, 16);
  QRadialGradient disc(c + QPointF(-4, -5), 18);
  if (injure) {
    disc.setColorAt(0, QColor(255, 110, 90));
    disc.setColorAt(1, QColor(150, 14, 14));
  } else {
    disc.setColorAt(0, QColor(140, 220, 120));
    disc.setColorAt(1, QColor(30, 110, 40));
  }
  p.setPen(QPen(QColor(24, 20, 20), 1.5));
  p.setBrush(disc);
  p.drawEllipse(c, 14.5, 14.5);
  if (!injure) {
    // A clenched fist: four finger rolls, the palm and the thumb across them.
    const QColor skin(250, 214, 176);
    const QColor line(80, 46, 30);
    p.setPen(QPen(line, 1.1));
    p.setBrush(skin);
    p.drawRoundedRect(QRectF(9, 15, 14, 10), 3, 3);
    // The rolls are 4.2 wide at steps of 3.6, so neighbours overlap by 0.6. The two outer ones sit
    // a pixel lower, which rounds off the knuckles.
    for (int i = 0; i < 4; ++i)
      p.drawRoundedRect(QRectF(8.5 + i * 3.6, 8.5 + (i == 0 || i == 3 ? 1 : 0), 4.2, 8), 2, 2);
    QPainterPath thumb;
    thumb.moveTo(9, 19);
    thumb.quadTo(12, 15.5, 19.5, 16.5);
    thumb.quadTo(20.5, 18.5, 18, 19.5);
    thumb.quadTo(13, 19.5, 10, 22);
    thumb.closeSubpath();
    p.drawPath(thumb);
  } else {
    // A bone broken in two.
    p.setPen(QPen(QColor(60, 40, 30), 1.1));
    p.setBrush(QColor(250, 246, 230));
    for (int half = 0; half < 2; ++half) {
      // The transforms add up, so without save and restore the second half would start from the
      // first one's rotation.
      p.save();
      p.translate(c);
      p.rotate(-40);
      // Both halves use the same outline; the second is turned about the centre of the disc. The
      // shift that follows runs along the bone's own axis, so it moves the halves apart in
      // opposite directions and opens the gap.
      if (half == 1) p.rotate(180);
      p.translate(-1.2, 0);
      QPainterPath bone;
      bone.moveTo(-1, -2.2);
      bone.lineTo(-7.5, -2.2);
      bone.addEllipse(QPointF(-9.5, -2.6), 2.8, 2.8);
      bone.addEllipse(QPointF(-9.5, 2.6), 2.8, 2.8);
      bone.moveTo(-7.5, 2.2);
      bone.lineTo(0.5, 2.2);
      bone.lineTo(-0.5, 0.6);
      bone.lineTo(1.2, -0.8);
      bone.closeSubpath();
      QPainterPath shaft;
      shaft.moveTo(-8, -2.2);
      shaft.lineTo(-1, -2.2);
      shaft.lineTo(0.4, -0.8);
      shaft.lineTo(-1.2, 0.6);
      shaft.lineTo(0.5, 2.2);
      shaft.lineTo(-8, 2.2);
      shaft.closeSubpath();
      QPainterPath ends;
      ends.addEllipse(QPointF(-9.5, -2.6), 2.8, 2.8);
      ends.addEllipse(QPointF(-9.5, 2.6), 2.8, 2.8);
      // Uniting the shapes first gives one outline round the whole half; drawn separately, their
      // edges would show where shaft and ends meet.
      p.drawPath(ends.united(shaft));
      p.restore();
    }
  }
  p.end();
  return finishedIcon(image);
}

QImage knifeMarker() {
  QImage image = transparentImage(32, 14);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath blade;
  blade.moveTo(12, 4.5);
  blade.lineTo(25, 4.5);
  blade.quadTo(30, 5, 31, 8);
  blade.lineTo(12, 9.5);
  blade.closeSubpath();
  QLinearGradient steel(0, 4, 0, 10);
  steel.setColorAt(0, QColor(246, 248, 252));
  steel.setColorAt(0.5, QColor(176, 184, 196));
  steel.setColorAt(1, QColor(110, 118, 130));
  p.setPen(QPen(QColor(30, 32, 40), 1));
  p.setBrush(steel);
  p.drawPath(blade);
  p.setBrush(QColor(200, 170, 70));
  // Guard and handle are painted after the blade and overlap it and each other slightly, which
  // hides the seams: the blade starts at x = 12, under a guard reaching from 10 to 12.8.
  p.drawRoundedRect(QRectF(10, 2.5, 2.8, 9), 1, 1);
  QLinearGradient wood(0, 4, 0, 10);
  wood.setColorAt(0, QColor(170, 100, 50));
  wood.setColorAt(1, QColor(90, 46, 22));
  p.setBrush(wood);
  p.drawRoundedRect(QRectF(1, 4.5, 9.5, 5), 2, 2);
  p.setPen(QPen(QColor(230, 210, 150), 0.8));
  p.drawPoint(QPointF(4, 7));
  p.drawPoint(QPointF(7.5, 7));
  return image;
}

QImage stoneMarker() {
  QImage image = transparentImage(20, 16);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath stone;
  stone.moveTo(3, 10);
  stone.cubicTo(2, 5, 7, 2, 11, 2.5);
  stone.cubicTo(16, 3, 18.5, 7, 18, 10);
  stone.cubicTo(17, 14, 12, 14.5, 9, 14);
  // The last curve ends at the starting point (3, 10), which closes the outline without
  // closeSubpath.
  stone.cubicTo(5, 13.5, 3.3, 12.5, 3, 10);
  // The gradient's centre lies up and left of the middle, so the stone looks lit from there and
  // darkens towards the lower right.
  QRadialGradient shade(QPointF(8, 5), 13);
  shade.setColorAt(0, QColor(200, 196, 186));
  shade.setColorAt(0.6, QColor(138, 132, 122));
  shade.setColorAt(1, QColor(84, 80, 74));
  p.setPen(QPen(QColor(34, 32, 30), 1));
  p.setBrush(shade);
  p.drawPath(stone);
  p.setPen(QPen(QColor(100, 96, 88), 0.8));
  p.drawLine(QPointF(9, 6), QPointF(12, 9));
  return image;
}

}  // namespace gfx

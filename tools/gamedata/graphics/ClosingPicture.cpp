#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <utility>

#include "EpisodeScenes.h"
#include "FieldGeometry.h"
#include "Figure.h"
#include "PanelStrip.h"
#include "Rng.h"

namespace gfx {

QImage closingPicture() {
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
  // Far out on the water, the yacht that left the town in the morning.
  QPainterPath yacht;
  yacht.moveTo(488, 252);
  yacht.lineTo(512, 252);
  yacht.lineTo(508, 256);
  yacht.lineTo(492, 256);
  yacht.closeSubpath();
  yacht.moveTo(500, 251);
  yacht.lineTo(500, 232);
  yacht.lineTo(510, 251);
  yacht.closeSubpath();
  yacht.moveTo(499, 251);
  yacht.lineTo(499, 236);
  yacht.lineTo(491, 251);
  yacht.closeSubpath();
  p.setBrush(QColor(70, 52, 78));
  p.drawPath(yacht);
  // Two figures on the shore watching the sun go down, drawn at the size they are seen at, so
  // that their edges stay smooth. Against the light they are only dark shapes; the soft shadow
  // under their feet is left out.
  const double zoom = 1.45;
  const QSize size(static_cast<int>(48 * zoom), static_cast<int>(96 * zoom));
  const QPointF foot(size.width() / 2.0, 88 * zoom);
  for (const auto& [x, sex] : {std::pair{150.0, 0}, std::pair{184.0, 1}}) {
    QImage figure = renderFigure({sex, 3, false, 1, true}, size, foot, zoom);
    for (int y = 0; y < figure.height(); ++y)
      for (int fx = 0; fx < figure.width(); ++fx) {
        const int a = qAlpha(figure.pixel(fx, y));
        const int solid = std::clamp((a - 90) * 255 / 150, 0, 255);
        figure.setPixel(fx, y, qRgba(30, 28, 44, solid));
      }
    p.drawImage(QPointF(x - foot.x(), 320 - foot.y()), figure);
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

}  // namespace gfx

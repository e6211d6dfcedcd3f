#include "battle/ui/FootMarker.h"

#include <QPainter>
#include <QPolygonF>

namespace tv::ui {

namespace {

QColor colourOf(const MarkerColour& c, int alpha = 255) {
  return QColor(c.r, c.g, c.b, alpha);
}

}  // namespace

FootMarker::FootMarker(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  resize(static_cast<int>(MarkerWidth), static_cast<int>(MarkerHeight));
  hide();
}

void FootMarker::showMarker(const FighterMarker& marker) {
  if (marker == m_marker) return;
  m_marker = marker;
  update();
}

void FootMarker::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(static_cast<double>(MarkerCentreX), static_cast<double>(MarkerCentreY));
  const FighterMarker& m = m_marker;
  const QPointF centre(0, 0);
  // Every line has a dark rim under it, so the marks read on a light floor and on a dark one.
  const QColor rim(0, 0, 0, 150);
  if (m.current) {
    // The light ring of the turn, with a soft glow around it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colourOf(TurnColour, 110));
    painter.drawEllipse(centre, RingRadiusX + 7, RingRadiusY + 5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(rim, 4.5));
    painter.drawEllipse(centre, RingRadiusX + 3.5, RingRadiusY + 2.5);
    painter.setPen(QPen(colourOf(TurnColour), 2.5));
    painter.drawEllipse(centre, RingRadiusX + 3.5, RingRadiusY + 2.5);
  }
  const bool standing = m.stance == Stance::Standing;
  painter.setBrush(m.filled && m.stance != Stance::Down ? QBrush(colourOf(m.ring, 130))
                                                        : QBrush(Qt::NoBrush));
  painter.setPen(QPen(rim, standing ? 4.5 : 3));
  painter.drawEllipse(centre, RingRadiusX, RingRadiusY);
  QPen ring(colourOf(m.ring), standing ? 2.5 : 1.5);
  // Lying or down: the ring is broken.
  if (!standing) ring.setStyle(Qt::DashLine);
  painter.setPen(ring);
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, RingRadiusX, RingRadiusY);
  if (m.facing >= 0) {
    const auto notch = FacingNotch(m.facing);
    QPolygonF triangle;
    for (const GroundPoint& p : notch) triangle << QPointF(p.x, p.y);
    painter.setPen(QPen(rim, 1));
    painter.setBrush(colourOf(m.ring));
    painter.drawPolygon(triangle);
  }
}

}  // namespace tv::ui

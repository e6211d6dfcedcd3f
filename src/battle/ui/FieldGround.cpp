#include "battle/ui/FieldGround.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace tv::ui {

namespace {

QPolygonF hexagonAt(const Cell& cell) {
  const PixelPoint centre = CellCentre(cell.X, cell.Y);
  QPolygonF hexagon;
  for (const GroundPoint& corner : HexCorners)
    hexagon << QPointF(centre.x + corner.x, centre.y + corner.y);
  return hexagon;
}

// All the cells as one path, so shared edges are drawn once.
QPainterPath cellsPath(const std::vector<Cell>& cells) {
  QPainterPath path;
  for (const Cell& cell : cells) path.addPolygon(hexagonAt(cell)), path.closeSubpath();
  return path;
}

}  // namespace

FieldGround::FieldGround(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ground"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FieldGround::showGround(const GroundView& ground) {
  if (ground == m_ground) return;
  m_ground = ground;
  update();
}

void FieldGround::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (!m_ground.grid.empty()) {
    painter.setPen(QPen(QColor(255, 255, 255, 70), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(cellsPath(m_ground.grid));
  }
  if (!m_ground.reachable.empty()) {
    // Light enough to leave the floor readable, with a darker rim to tell one cell from the next.
    painter.setPen(QPen(QColor(20, 80, 190, 170), 1));
    painter.setBrush(QColor(120, 200, 255, 115));
    painter.drawPath(cellsPath(m_ground.reachable));
  }
  if (m_ground.outlined) {
    const QPolygonF hexagon = hexagonAt(m_ground.pointed);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0, 150), 3));
    painter.drawPolygon(hexagon);
    painter.setPen(QPen(QColor(255, 250, 200), 1.5));
    painter.drawPolygon(hexagon);
  }
}

}  // namespace tv::ui

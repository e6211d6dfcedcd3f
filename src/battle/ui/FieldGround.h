#pragma once
// The ground layer of the battlefield, above the background and under every fighter: the grid,
// the cells a move can reach and the cell under the pointer, as the game describes them.
#include <QWidget>

#include "battle/FieldAids.h"

namespace tv::ui {

class FieldGround : public QWidget {
 public:
  explicit FieldGround(QWidget* parent);
  // Draws these cells; repaints only when they changed.
  void showGround(const GroundView& ground);
  const GroundView& shown() const { return m_ground; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  GroundView m_ground;
};

}  // namespace tv::ui

#pragma once
// The marker at a fighter's feet, on the ground under its picture, as the game describes it: its
// ring, the light ring of its turn and its facing notch.
#include <QWidget>

#include "battle/FieldAids.h"

namespace tv::ui {

class FootMarker : public QWidget {
 public:
  explicit FootMarker(QWidget* parent);
  void showMarker(const FighterMarker& marker);
  const FighterMarker& shown() const { return m_marker; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  FighterMarker m_marker;
};

}  // namespace tv::ui

#pragma once

#include <QImage>
#include <QPointF>
#include <QSize>

namespace gfx {

// One fighter's look and pose: Sex 0 man / 1 woman, Dress 0 child, 1 shorts, 2 suit, 3 jacket,
// standing or lying, facing one of the six field directions (0 right, counter-clockwise). A
// figure at ease stands with its arms down instead of in the guard (pictures, not sprites).
struct FigureKind {
  int sex = 0;
  int dress = 1;
  bool lying = false;
  int direction = 0;
  bool atEase = false;
};

// Renders the figure onto a transparent picture of `size`, with the ground point under the
// figure (between the feet, or the middle of a lying body) at pixel `ground`; `zoom` scales the
// natural sprite size (1 = the 48 x 96 battle sprites). Every visible pixel has alpha of at
// least 48 and is never pure black, so painting it onto black always leaves a trace.
QImage renderFigure(const FigureKind& kind, QSize size, QPointF ground, double zoom);

}  // namespace gfx

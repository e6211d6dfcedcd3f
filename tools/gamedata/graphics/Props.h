#pragma once

#include <QPainter>
#include <QPointF>

#include "Rng.h"

namespace gfx {

// Things standing on the ground of a background, each drawn from the point where it meets the
// ground, in screen pixels.

void paintTree(QPainter& p, QPointF foot, double size, Rng& rng);
void paintBench(QPainter& p, QPointF at, double width);
// A park lamp `height` pixels tall; a lit one has a warm glow around its lamp.
void paintLampPost(QPainter& p, QPointF foot, bool lit, double height = 70);
// A lilac bush: dark leaves and cones of pale purple blossom.
void paintLilac(QPainter& p, QPointF foot, double size, Rng& rng);

}  // namespace gfx

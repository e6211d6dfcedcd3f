#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <cstdint>
#include <vector>

namespace gfx {

// A transparent screen-sized mask to paint shapes into (white = let the overlay through).
QImage emptyMask();
// Patches shaped by noise on the ground: trodden earth in grass and the like.
QImage noiseMask(std::uint32_t seed, double scale, double threshold, double softness);
// Lays `overlay` onto `base` where the soft mask says so.
void blendThrough(QImage& base, const QImage& overlay, const QImage& mask);

// Pools of warm lamplight on the ground around the given points (as round as the view lets a
// circle of `radius` world units look). The light multiplies the colours, so the grid's lines
// stay as readable inside a pool as outside.
void lightPools(QImage& picture, const std::vector<QPointF>& centres, double radius,
                double strength);

// A drifting fog: `colour` laid over the picture in noise-shaped banks, `farAmount` at the top of
// the field thinning to `nearAmount` at its bottom.
void fogBanks(QImage& picture, QColor colour, double farAmount, double nearAmount,
              std::uint32_t seed);

}  // namespace gfx

/*
 * Makes soft masks and changes pictures in place, pixel by pixel. A mask from emptyMask or
 * noiseMask goes to blendThrough, which uses only its alpha; lightPools and fogBanks need no mask.
 * The lines are read as QRgb, so the images must have 32-bit pixels. Light multiplies and fog
 * mixes, so the order of the two changes the result.
 */
#include "Layers.h"

#include <algorithm>
#include <cmath>

#include "FieldGeometry.h"
#include "Noise.h"

namespace gfx {

QImage emptyMask() {
  QImage mask(kScreenWidth, kScreenHeight, QImage::Format_ARGB32_Premultiplied);
  mask.fill(Qt::transparent);
  return mask;
}

QImage noiseMask(std::uint32_t seed, double scale, double threshold, double softness) {
  QImage mask = emptyMask();
  const Noise noise(seed);
  for (int y = 0; y < mask.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(mask.scanLine(y));
    for (int x = 0; x < mask.width(); ++x) {
      const QPointF g = screenToGround(x, y);
      const double v = noise.fractal(g.x() / scale, g.y() / scale, 4);
      // A ramp from threshold up to threshold + softness: with 0.5 and 0.5, a noise value of 0.75
      // gives 0.5 and so alpha 128. Both scale and softness are divisors and must not be zero.
      const double a = std::clamp((v - threshold) / softness, 0.0, 1.0);
      const int ia = static_cast<int>(std::lround(a * 255));
      // Equal channels keep the pixel valid as premultiplied white.
      line[x] = qRgba(ia, ia, ia, ia);
    }
  }
  return mask;
}

void blendThrough(QImage& base, const QImage& overlay, const QImage& mask) {
  // The size comes from `base` alone, so overlay and mask must be at least as large.
  for (int y = 0; y < base.height(); ++y) {
    auto* b = reinterpret_cast<QRgb*>(base.scanLine(y));
    const auto* o = reinterpret_cast<const QRgb*>(overlay.constScanLine(y));
    const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
    for (int x = 0; x < base.width(); ++x) {
      const int a = qAlpha(m[x]);
      if (a == 0) continue;
      // Adding 127 rounds the division: 100 and 200 at alpha 128 give 38427 / 255 = 150.
      auto mix = [a](int u, int v) { return (u * (255 - a) + v * a + 127) / 255; };
      b[x] = qRgb(mix(qRed(b[x]), qRed(o[x])), mix(qGreen(b[x]), qGreen(o[x])),
                  mix(qBlue(b[x]), qBlue(o[x])));
    }
  }
}

void lightPools(QImage& picture, const std::vector<QPointF>& centres, double radius,
                double strength) {
  for (int y = 0; y < picture.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      double light = 0;
      for (QPointF c : centres) {
        const double dx = (x - c.x()) / radius;
        const double dy = (y - c.y()) / (radius * kViewSin);
        // One lamp adds 1 at its centre and about 0.11 at the radius. Overlapping pools add up, so
        // the sum is capped at 1.2 below.
        light += std::exp(-(dx * dx + dy * dy) * 2.2);
      }
      light = std::min(light, 1.2) * strength;
      const QRgb v = line[x];
      auto s = [light](int c, double warm) {
        return std::clamp(static_cast<int>(c * (1 + light * warm)), 0, 255);
      };
      // Red gains most and blue least: at light 0.5, a grey of 100 becomes 162, 152, 127.
      line[x] = qRgb(s(qRed(v), 1.25), s(qGreen(v), 1.05), s(qBlue(v), 0.55));
    }
  }
}

void fogBanks(QImage& picture, QColor colour, double farAmount, double nearAmount,
              std::uint32_t seed) {
  const Noise noise(seed);
  for (int y = 0; y < std::min(picture.height(), kStripTop); ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    const double t = static_cast<double>(y) / kStripTop;
    const double base = farAmount + (nearAmount - farAmount) * t;
    for (int x = 0; x < picture.width(); ++x) {
      // Banks stretched along the rows, as fog lies over water and flat ground, with clear
      // stretches between them.
      const double bank = 0.5 + 0.5 * noise.fractal(x / 150.0, y / 30.0, 4);
      // Bank values up to 0.35 stay clear and those from 0.75 get the full amount. The cap of 0.8
      // lets the picture show through the thickest fog.
      const double a = std::clamp(base * 1.6 * std::clamp((bank - 0.35) / 0.4, 0.0, 1.0), 0.0, 0.8);
      const QRgb v = line[x];
      auto mix = [a](int c, int f) { return static_cast<int>(std::lround(c + (f - c) * a)); };
      line[x] = qRgb(mix(qRed(v), colour.red()), mix(qGreen(v), colour.green()),
                     mix(qBlue(v), colour.blue()));
    }
  }
}

}  // namespace gfx

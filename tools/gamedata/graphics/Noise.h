#pragma once

#include <array>
#include <cstdint>

namespace gfx {

// Smooth value noise on a hashed lattice, with fractal sums for natural-looking textures.
class Noise {
 public:
  explicit Noise(std::uint32_t seed);

  // Roughly in [-1, 1], smooth in both coordinates.
  double value(double x, double y) const;
  // Sum of octaves with halving amplitude, normalised to roughly [-1, 1].
  double fractal(double x, double y, int octaves) const;

 private:
  double lattice(int ix, int iy) const;

  std::array<std::uint8_t, 512> m_perm{};
  std::array<double, 256> m_values{};
};

}  // namespace gfx

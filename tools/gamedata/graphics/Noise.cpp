/*
 * Turns a seed into repeatable smooth noise. The constructor draws a shuffled index table and then
 * 256 random values, and later calls only read those two tables. fractal() adds up value() at
 * growing frequency, and value() blends four corners fetched by lattice().
 */
#include "Noise.h"

#include <cmath>
#include <numeric>
#include <utility>

#include "Rng.h"

namespace gfx {

Noise::Noise(std::uint32_t seed) {
  Rng rng(seed);
  std::array<std::uint8_t, 256> order{};
  std::iota(order.begin(), order.end(), std::uint8_t{0});
  for (int i = 255; i > 0; --i) std::swap(order[i], order[rng.below(i + 1)]);
  for (int i = 0; i < 512; ++i) m_perm[i] = order[i & 255];
  for (double& v : m_values) v = rng.range(-1.0, 1.0);
}

double Noise::lattice(int ix, int iy) const {
  // The masks wrap negative coordinates too, so the field repeats every 256 cells: ix = -1 reads
  // entry 255.
  return m_values[m_perm[(m_perm[ix & 255] + iy) & 511]];
}

double Noise::value(double x, double y) const {
  const double fx = std::floor(x);
  const double fy = std::floor(y);
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  double tx = x - fx;
  double ty = y - fy;
  // Quintic fade keeps the gradient continuous across lattice lines (no visible grid).
  tx = tx * tx * tx * (tx * (tx * 6 - 15) + 10);
  ty = ty * ty * ty * (ty * (ty * 6 - 15) + 10);
  const double a = lattice(ix, iy);
  const double b = lattice(ix + 1, iy);
  const double c = lattice(ix, iy + 1);
  const double d = lattice(ix + 1, iy + 1);
  const double top = a + (b - a) * tx;
  const double bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

double Noise::fractal(double x, double y, int octaves) const {
  double sum = 0;
  double amplitude = 1;
  double total = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amplitude * value(x, y);
    total += amplitude;
    amplitude *= 0.5;
    // Rotate each octave a little so the lattice axes do not line up.
    const double nx = x * 1.6 + y * 1.2 + 17.3;
    // Together with nx this turns the point by about 37 degrees and doubles its scale, since 1.6
    // and 1.2 form a vector of length 2.
    const double ny = -x * 1.2 + y * 1.6 + 5.9;
    x = nx;
    y = ny;
  }
  // Three octaves weigh 1 + 0.5 + 0.25 = 1.75. octaves must be at least 1, or this divides 0 by 0.
  return sum / total;
}

}  // namespace gfx

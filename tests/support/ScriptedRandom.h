#pragma once
// A generator that hands out exactly the given values, so a test can pin every roll a rule draws
// and check that it drew no more and no fewer.
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "core/Random.h"

namespace tv::test {

class ScriptedRandom : public Random {
 public:
  explicit ScriptedRandom(std::vector<double> values = {}) : m_values(std::move(values)) {}

  double Rnd() override {
    if (m_next >= m_values.size())
      throw std::logic_error("ScriptedRandom: more draws than scripted");
    return m_values[m_next++];
  }
  void Randomize() override { ++m_reseeds; }

  void push(double v) { m_values.push_back(v); }
  std::size_t drawn() const { return m_next; }
  std::size_t remaining() const { return m_values.size() - m_next; }
  std::size_t reseeds() const { return m_reseeds; }

 private:
  std::vector<double> m_values;
  std::size_t m_next = 0;
  std::size_t m_reseeds = 0;
};

}  // namespace tv::test

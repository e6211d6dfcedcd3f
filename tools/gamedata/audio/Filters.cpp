/*
 * Filters sound one sample at a time, and builds struck sounds and room echo on top of that. A
 * filter object carries the past of one signal, so samples must arrive in time order and separate
 * signals need separate objects. noiseBurst() sends white noise through a state-variable filter,
 * modalHit() sums decaying sines, and addRoom() runs a finished signal through a Room in place.
 */
#include "Filters.h"

#include <algorithm>
#include <cmath>

namespace audio {

double Resonator::process(double x, double frequency, double bandwidth) {
  const double t = 1.0 / SampleRate;
  // With a positive bandwidth the feedback shrinks at every sample, so the ringing dies away, and
  // faster for a wider band.
  const double c = -std::exp(-TwoPi * bandwidth * t);
  const double b = 2.0 * std::exp(-Pi * bandwidth * t) * std::cos(TwoPi * frequency * t);
  // Gives the unit gain at DC: a constant x settles where y = a * x + (b + c) * y, which is y = x.
  const double a = 1.0 - b - c;
  const double y = a * x + b * m_y1 + c * m_y2;
  m_y2 = m_y1;
  m_y1 = y;
  return y;
}

StateVariableFilter::Outputs StateVariableFilter::process(double x, double cutoff, double q) {
  // tan() below grows without bound towards half the sample rate, so the cutoff stops short of it.
  cutoff = std::clamp(cutoff, 10.0, 0.45 * SampleRate);
  const double g = std::tan(Pi * cutoff / SampleRate);
  const double k = 1.0 / q;
  const double a1 = 1.0 / (1.0 + g * (g + k));
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double v3 = x - m_ic2;
  const double v1 = a1 * m_ic1 + a2 * v3;
  const double v2 = m_ic2 + a2 * m_ic1 + a3 * v3;
  m_ic1 = 2 * v1 - m_ic1;
  m_ic2 = 2 * v2 - m_ic2;
  return {v2, v1, x - k * v1 - v2};
}

double OnePoleLowPass::process(double x, double cutoff) {
  const double a = 1.0 - std::exp(-TwoPi * cutoff / SampleRate);
  m_y += a * (x - m_y);
  return m_y;
}

Room::Room(double roomScale, double damping, double feedback)
    : m_damping(damping), m_feedback(feedback) {
  // Mutually prime delays (in samples at 44.1 kHz) so the echoes never line up into a pitch.
  for (int d : {1116, 1188, 1277, 1356, 1422, 1491}) {
    Line line;
    // The floor keeps the buffer from being empty at tiny scales, as process() indexes it and
    // divides by its size. A scale of 0.6 turns 1116 into 669 samples.
    line.buffer.assign(static_cast<std::size_t>(std::max(8.0, d * roomScale)), 0.0);
    m_combs.push_back(line);
  }
  for (int d : {556, 441, 341}) {
    Line line;
    line.buffer.assign(static_cast<std::size_t>(std::max(4.0, d * roomScale)), 0.0);
    m_allPasses.push_back(line);
  }
}

double Room::process(double x) {
  double sum = 0;
  for (Line& c : m_combs) {
    // Read before the slot is overwritten, so the delay equals the buffer length.
    const double out = c.buffer[c.position];
    // This low-pass sits inside the feedback loop, so an echo gets duller with every trip round
    // it.
    c.store = out * (1 - m_damping) + c.store * m_damping;
    c.buffer[c.position] = x + c.store * m_feedback;
    c.position = (c.position + 1) % c.buffer.size();
    sum += out;
  }
  double y = sum / static_cast<double>(m_combs.size());
  for (Line& a : m_allPasses) {
    const double delayed = a.buffer[a.position];
    a.buffer[a.position] = y + delayed * 0.5;
    a.position = (a.position + 1) % a.buffer.size();
    y = delayed - y;
  }
  return y;
}

void addRoom(Signal& s, double roomScale, double wet, double tailSeconds) {
  // The added silence goes through the same loop, which lets the echoes ring on after the dry
  // sound ends.
  s.resize(s.size() + samplesFor(tailSeconds), 0.0);
  Room room(roomScale);
  for (double& x : s) x = x + wet * room.process(x);
}

Signal noiseBurst(Noise& noise, double seconds, double centre, double q, double attack,
                  double decay) {
  Signal out(samplesFor(seconds));
  StateVariableFilter filter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double band = filter.process(noise.white(), centre, q).band;
    out[i] = band * strikeEnvelope(timeOf(i), attack, decay);
  }
  fadeOut(out, 0.3 * seconds);
  return out;
}

Signal modalHit(const std::vector<Partial>& partials, double seconds) {
  Signal out(samplesFor(seconds));
  for (const Partial& p : partials) {
    // A partial above half the sample rate would fold back as a false lower tone; at 44.1 kHz the
    // cut is at 19845 Hz.
    if (p.frequency >= 0.45 * SampleRate) continue;
    const double w = TwoPi * p.frequency / SampleRate;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = timeOf(i);
      // A 0.5 ms rise keeps the strike from being a bare step.
      out[i] += p.level * std::sin(w * i) * std::exp(-t / p.decay) * std::min(1.0, t / 0.0005);
    }
  }
  fadeOut(out, 0.3 * seconds);
  return out;
}

}  // namespace audio

#pragma once
// An episode's start as the battle screen shows it: the fighters' sprite frames, their places
// and stacking order, how much of each figure the nearer ones hide, and the composed picture.
#include <QImage>
#include <array>
#include <filesystem>
#include <vector>

#include "core/Game.h"
#include "core/Geometry.h"

namespace compose {

inline constexpr int FrameCount = 192;
inline constexpr int FrameWidth = 48;
inline constexpr int HalfHeight = 48;

// Direction + 6 x Status + 24 x Dress + 96 x Sex.
tv::Long frameIndex(const tv::Fighter& f);

// The 192 frames as the battle screen loads them from Critter.dat: <L><Dress><Status><Direction>
// with L = M or W, an upper half "Up.ico" and a lower half "Dn.ico". A frame whose files cannot
// be read stays empty, with an empty mask.
class SpriteFrames {
 public:
  explicit SpriteFrames(const std::filesystem::path& critterFolder);

  const QImage& upper(tv::Long frame) const { return m_upper.at(frame); }
  const QImage& lower(tv::Long frame) const { return m_lower.at(frame); }
  // The hit mask: 1 where the icon's alpha is not zero and the pixel is not pure black; rows
  // 0..47 from the upper half, 48..95 from the lower.
  bool mask(tv::Long frame, int row, int column) const {
    return m_mask.at(frame)[static_cast<std::size_t>(row * FrameWidth + column)] != 0;
  }
  int unreadable() const { return m_unreadable; }

 private:
  std::array<QImage, FrameCount> m_upper, m_lower;
  std::array<std::vector<unsigned char>, FrameCount> m_mask;
  int m_unreadable = 0;
};

struct PlacedFigure {
  tv::Long row = 0;
  tv::Long frame = 0;
  tv::PixelPoint origin;  // top-left corner of the 48 x 96 picture
};

// The fighters on the field in drawing order: larger Y (farther from the viewer) first, and
// within one Y the lower row index first, so that every figure covers those before it.
std::vector<PlacedFigure> stackedFigures(const tv::Game& g);

struct Cover {
  long pixels = 0;   // mask pixels of the figure
  long covered = 0;  // those of them under a mask pixel of a figure drawn later
  double share() const { return pixels > 0 ? static_cast<double>(covered) / pixels : 0.0; }
};

// One entry per figure of `figures`, in the same order.
std::vector<Cover> coverage(const std::vector<PlacedFigure>& figures, const SpriteFrames& frames);

// The background with every figure's two halves painted over it in stacking order.
QImage composeStart(const QImage& background, const std::vector<PlacedFigure>& figures,
                    const SpriteFrames& frames);

// Reads an episode's situation file and makes the arrangements its loader makes before the fight
// begins (episode is the 0-based index). False when the file cannot be read.
bool loadEpisodeStart(tv::Game& g, tv::Long episode, const std::filesystem::path& situation);

}  // namespace compose

/*
 * Builds the picture of an episode's starting position and measures how far its figures hide one
 * another. SpriteFrames loads both halves of each drawn frame and derives a pixel mask from them.
 * After loadEpisodeStart has filled the game, stackedFigures turns its fighters into a list
 * ordered from back to front. Both coverage and composeStart rely on that order: a later figure
 * lies over an earlier one.
 */
#include "StartPicture.h"

#include <QPainter>
#include <QString>
#include <algorithm>

#include "situations/EpisodeArrangements.h"
#include "situations/SituationFile.h"

namespace compose {

namespace {

// Undoes the packing of frameIndex. Frame 155 gives direction 5, status 1, dress 2 and sex 1, so
// its upper half is W215Up.ico.
QString frameFile(const std::filesystem::path& folder, tv::Long frame, const char* half) {
  const tv::Long direction = frame % 6;
  const tv::Long status = frame / 6 % 4;
  const tv::Long dress = frame / 24 % 4;
  const tv::Long sex = frame / 96;
  const QString name = QString("%1%2%3%4%5.ico")
                           .arg(sex == 0 ? "M" : "W")
                           .arg(dress)
                           .arg(status)
                           .arg(direction)
                           .arg(half);
  return QString::fromStdString((folder / name.toStdString()).string());
}

// Only standing and lying frames are drawn; the other two statuses of each block stay empty.
bool framesExist(tv::Long frame) {
  // Of frames 0 to 23, for example, 0 to 11 pass and 12 to 23 do not.
  return frame / 6 % 4 < 2;
}

void addToMask(std::vector<unsigned char>& mask, const QImage& half, int top) {
  for (int y = 0; y < std::min(half.height(), HalfHeight); ++y)
    for (int x = 0; x < std::min(half.width(), FrameWidth); ++x) {
      const QRgb p = half.pixel(x, y);
      // Opaque black counts as empty, just like a fully transparent pixel.
      if (qAlpha(p) != 0 && (p & 0xFFFFFFu) != 0)
        mask[static_cast<std::size_t>((top + y) * FrameWidth + x)] = 1;
    }
}

}  // namespace

tv::Long frameIndex(const tv::Fighter& f) {
  return f.Direction + 6 * f.Status + 24 * f.Dress + 96 * f.Sex;
}

SpriteFrames::SpriteFrames(const std::filesystem::path& critterFolder) {
  for (tv::Long frame = 0; frame < FrameCount; ++frame) {
    std::vector<unsigned char>& mask = m_mask[frame];
    // Sized before the skips below, so a frame without pictures still has a full mask of zeros.
    mask.assign(static_cast<std::size_t>(FrameWidth * 2 * HalfHeight), 0);
    if (!framesExist(frame)) continue;
    const QImage up(frameFile(critterFolder, frame, "Up"));
    const QImage down(frameFile(critterFolder, frame, "Dn"));
    if (up.isNull() || down.isNull()) {
      // One missing half discards the whole frame, which is counted once.
      ++m_unreadable;
      continue;
    }
    m_upper[frame] = up.convertToFormat(QImage::Format_ARGB32);
    m_lower[frame] = down.convertToFormat(QImage::Format_ARGB32);
    addToMask(mask, m_upper[frame], 0);
    addToMask(mask, m_lower[frame], HalfHeight);
  }
}

std::vector<PlacedFigure> stackedFigures(const tv::Game& g) {
  std::vector<PlacedFigure> figures;
  // Rows run from high Y to low, and fighters sharing a row keep the order of their numbers. A
  // fighter outside rows -18 to 18 is left out.
  for (tv::Long y = 18; y >= -18; --y)
    for (tv::Long n = 1; n <= g.FighterCount; ++n) {
      const tv::Fighter& f = g.F(n);
      if (!tv::isTrue(f.OnField) || f.Y != y) continue;
      const tv::Long frame = frameIndex(f);
      // The index later selects a mask and two images, so a value out of range must not get
      // through.
      if (frame < 0 || frame >= FrameCount) continue;
      figures.push_back({n, frame, tv::SpriteOrigin(f.X, f.Y)});
    }
  return figures;
}

// Results match figures by position. A pixel counts as covered once, however many figures lie over
// it, so covered never exceeds pixels.
std::vector<Cover> coverage(const std::vector<PlacedFigure>& figures, const SpriteFrames& frames) {
  std::vector<Cover> covers(figures.size());
  for (std::size_t i = 0; i < figures.size(); ++i) {
    const PlacedFigure& back = figures[i];
    for (int row = 0; row < 2 * HalfHeight; ++row)
      for (int column = 0; column < FrameWidth; ++column) {
        if (!frames.mask(back.frame, row, column)) continue;
        ++covers[i].pixels;
        const tv::Long x = back.origin.x + column;
        const tv::Long y = back.origin.y + row;
        for (std::size_t j = i + 1; j < figures.size(); ++j) {
          const PlacedFigure& front = figures[j];
          // Moves the pixel into the front figure's own frame: column 10 of a figure at x 100 is
          // column 20 of one at x 90.
          const tv::Long fx = x - front.origin.x;
          const tv::Long fy = y - front.origin.y;
          if (fx < 0 || fy < 0 || fx >= FrameWidth || fy >= 2 * HalfHeight) continue;
          if (frames.mask(front.frame, static_cast<int>(fy), static_cast<int>(fx))) {
            ++covers[i].covered;
            break;
          }
        }
      }
  }
  return covers;
}

QImage composeStart(const QImage& background, const std::vector<PlacedFigure>& figures,
                    const SpriteFrames& frames) {
  QImage picture = background.convertToFormat(QImage::Format_RGB32);
  QPainter p(&picture);
  for (const PlacedFigure& f : figures) {
    const QPoint at(static_cast<int>(f.origin.x), static_cast<int>(f.origin.y));
    p.drawImage(at, frames.upper(f.frame));
    p.drawImage(at + QPoint(0, HalfHeight), frames.lower(f.frame));
  }
  // Painting must end before the image is handed back, as a painter may not outlive its device.
  p.end();
  return picture;
}

bool loadEpisodeStart(tv::Game& g, tv::Long episode, const std::filesystem::path& situation) {
  // Set before the read and not restored here if that fails.
  g.Episode = episode;
  if (!tv::ReadSituation(g, situation)) return false;
  tv::ApplyEpisodeArrangements(g);
  return true;
}

}  // namespace compose

// taliveria_compose: pictures of the game data for looking at them before the battle screen shows
// them. An episode's start: its background with every fighter on its cell in stacking order, and
// for each fighter how much of its figure the nearer ones hide. A sprite sheet: every look in all
// six facings, standing and lying.
//
//   taliveria_compose GAME_FOLDER EPISODE OUT.png [--zoom N]
//   taliveria_compose --sheet GAME_FOLDER OUT.png [--zoom N]
//
// EPISODE is the episode's identifier (1..7). Its situation and background are taken from
// GAME_FOLDER/Vesk, or from the episode archive Vesk/e when the episode is still locked. --zoom
// enlarges the written picture N times, pixel for pixel.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "ImageFiles.h"
#include "StartPicture.h"
#include "core/EpisodeTables.h"
#include "core/Settings.h"
#include "files/ZipArchive.h"

namespace fs = std::filesystem;

namespace {

constexpr int BadInput = 2;

int usage() {
  std::fprintf(stderr,
               "usage: taliveria_compose GAME_FOLDER EPISODE OUT.png [--zoom N]\n"
               "       taliveria_compose --sheet GAME_FOLDER OUT.png [--zoom N]\n");
  return BadInput;
}

// The written pictures are only looked at, so they are kept small: at most 256 colours.
bool save(const QImage& picture, const QString& file, int zoom) {
  const QImage out = zoom > 1 ? picture.scaled(picture.size() * zoom, Qt::IgnoreAspectRatio,
                                               Qt::FastTransformation)
                              : picture;
  if (gfx::writePalettePng(out, file)) return true;
  std::fprintf(stderr, "taliveria_compose: cannot write %s\n", qPrintable(file));
  return false;
}

// Every look in a row: the six standing facings, then the six lying ones.
QImage spriteSheet(const compose::SpriteFrames& frames) {
  QImage sheet(12 * compose::FrameWidth, 8 * 2 * compose::HalfHeight, QImage::Format_RGB32);
  sheet.fill(QColor(126, 122, 110));
  QPainter p(&sheet);
  for (int look = 0; look < 8; ++look)
    for (int column = 0; column < 12; ++column) {
      const tv::Long frame = 24 * look + column;
      const QPoint at(column * compose::FrameWidth, look * 2 * compose::HalfHeight);
      p.drawImage(at, frames.upper(frame));
      p.drawImage(at + QPoint(0, compose::HalfHeight), frames.lower(frame));
    }
  return sheet;
}

// The episode's situation and background, unpacked from the archive when the episode is locked.
struct EpisodeFiles {
  fs::path situation, background;
  std::unique_ptr<QTemporaryDir> unpacked;
};

bool findEpisode(const fs::path& game, const std::string& id, EpisodeFiles& files) {
  const fs::path vesk = game / "Vesk";
  files.situation = vesk / (id + ".bxs");
  files.background = vesk / (id + ".bmp");
  if (fs::exists(files.situation) && fs::exists(files.background)) return true;
  files.unpacked = std::make_unique<QTemporaryDir>();
  if (!files.unpacked->isValid()) return false;
  const fs::path folder = files.unpacked->path().toStdString();
  const tv::Settings settings = tv::LoadSettings(game / tv::SettingsFileName);
  if (!tv::ExtractZipFlat(
          vesk / "e", settings.ArchivePassword, folder,
          [&id](const std::string& name) { return name == id + ".bxs" || name == id + ".bmp"; })) {
    return false;
  }
  files.situation = folder / (id + ".bxs");
  files.background = folder / (id + ".bmp");
  return fs::exists(files.situation) && fs::exists(files.background);
}

int composeEpisode(const fs::path& game, const std::string& id, const QString& out, int zoom) {
  tv::Long index = -1;
  for (tv::Long i = 0; i < tv::EpisodeCount; ++i)
    if (tv::EpisodeIds[i] == id) index = i;
  if (index < 0) {
    std::fprintf(stderr, "taliveria_compose: no episode %s\n", id.c_str());
    return BadInput;
  }
  EpisodeFiles files;
  if (!findEpisode(game, id, files)) {
    std::fprintf(stderr, "taliveria_compose: episode %s is neither open nor in Vesk/e\n",
                 id.c_str());
    return 1;
  }
  auto g = std::make_unique<tv::Game>();
  if (!compose::loadEpisodeStart(*g, index, files.situation)) {
    std::fprintf(stderr, "taliveria_compose: cannot read %s\n", files.situation.c_str());
    return 1;
  }
  const QImage background(QString::fromStdString(files.background.string()));
  if (background.isNull()) {
    std::fprintf(stderr, "taliveria_compose: cannot read %s\n", files.background.c_str());
    return 1;
  }
  const compose::SpriteFrames frames(game / "Critter.dat");
  const auto figures = compose::stackedFigures(*g);
  const auto covers = compose::coverage(figures, frames);
  for (std::size_t i = 0; i < figures.size(); ++i) {
    const tv::Fighter& f = g->F(figures[i].row);
    std::string name = f.nameUtf8();
    name.erase(name.find_last_not_of(' ') + 1);
    std::printf("%2ld  team %s  cell (%3ld, %3ld)  frame %3ld  hidden %5.1f %%  %s\n",
                static_cast<long>(figures[i].row), tv::isTrue(f.TeamA) ? "A" : "B",
                static_cast<long>(f.X), static_cast<long>(f.Y), static_cast<long>(figures[i].frame),
                100 * covers[i].share(), name.c_str());
  }
  return save(compose::composeStart(background, figures, frames), out, zoom) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Nothing is shown on a screen and no text is drawn: the pictures only go to files.
  QCoreApplication app(argc, argv);
  std::vector<std::string> args(argv + 1, argv + argc);
  int zoom = 1;
  if (args.size() >= 2 && args[args.size() - 2] == "--zoom") {
    zoom = std::atoi(args.back().c_str());
    if (zoom < 1 || zoom > 8) return usage();
    args.resize(args.size() - 2);
  }
  if (args.size() == 3 && args[0] == "--sheet") {
    const compose::SpriteFrames frames(fs::path(args[1]) / "Critter.dat");
    if (frames.unreadable() > 0)
      std::fprintf(stderr, "taliveria_compose: %d frames could not be read\n", frames.unreadable());
    return save(spriteSheet(frames), QString::fromStdString(args[2]), zoom) ? 0 : 1;
  }
  if (args.size() != 3) return usage();
  return composeEpisode(args[0], args[1], QString::fromStdString(args[2]), zoom);
}

// Draws every picture the game ships: backgrounds and marks into Master.dat, fighter sprites
// into Critter.dat, the first episode's background into Vesk, and the backgrounds of the locked
// episodes into a staging folder from which they are packed into the episode archive; given a
// third folder, also the program's icon for the desktop at each of its sizes ("48x48.png").
//
// Usage: taliveria_graphics <game folder> <locked episodes folder> [<icons folder>]

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "AppIcon.h"
#include "Backgrounds.h"
#include "Figure.h"
#include "ImageFiles.h"
#include "Marks.h"

namespace {

// Writes pictures into one folder and counts the ones that fail. Each format method passes its
// result through check(), which reports the full path and lets the run go on, so one run names
// every picture that could not be written.
struct Output {
  QString folder;
  int failures = 0;

  void check(bool written, const QString& name) {
    if (!written) {
      std::fprintf(stderr, "taliveria_graphics: cannot write %s\n",
                   qPrintable(QDir(folder).filePath(name)));
      ++failures;
    }
  }
  QString path(const QString& name) const { return QDir(folder).filePath(name); }
  void bmp(const QString& name, const QImage& image) {
    check(gfx::writeBmp(image, path(name)), name);
  }
  void ico(const QString& name, const QImage& image) {
    check(gfx::writeIco(image, path(name)), name);
  }
  void gif(const QString& name, const QImage& image) {
    check(gfx::writeGif(image, path(name)), name);
  }
  void png(const QString& name, const QImage& image) {
    check(gfx::writePng(image, path(name)), name);
  }
};

void writeMaster(Output& out) {
  // The number in the file name is the surface number that surfaceBackground() takes.
  for (int surface = 0; surface < 4; ++surface)
    out.bmp(QString("Back%1.bmp").arg(surface), gfx::surfaceBackground(surface));
  out.bmp("Dark.bmp", gfx::gymRoom(true));
  out.bmp("Back.bmp", gfx::editorPreviewBackground());
  out.bmp("Splash.bmp", gfx::splashPicture());
  // Twelve files, because 11 is the extra mark for a cell the fighter cannot afford.
  for (int cost = 0; cost <= 11; ++cost)
    out.ico(QString("Move%1.ico").arg(cost), gfx::moveMark(cost));
  out.ico("Target.ico", gfx::targetMark());
  out.ico("Pointer.ico", gfx::pointerMark());
  out.ico("Cursor.ico", gfx::formCursor());
  out.bmp("Look.bmp", gfx::lookMark());
  out.bmp("Left.bmp", gfx::turnMark(true));
  out.bmp("Right.bmp", gfx::turnMark(false));
  out.ico("Danger0.ico", gfx::aimIcon(false));
  out.ico("Danger1.ico", gfx::aimIcon(true));
  out.gif("Knife.gif", gfx::knifeMarker());
  out.gif("Stone.gif", gfx::stoneMarker());
}

// Writes 2 x 4 x 2 x 6 = 96 figures as two icons each, 192 files. The name carries the four loop
// values in order: sex 1, dress 2, status 0 and direction 5 give W205Up.ico and W205Dn.ico.
void writeSprites(Output& out) {
  for (int sex = 0; sex < 2; ++sex)
    for (int dress = 0; dress < 4; ++dress)
      for (int status = 0; status < 2; ++status)
        for (int direction = 0; direction < 6; ++direction) {
          const gfx::FigureKind kind{sex, dress, status == 1, direction};
          // The whole 48 x 96 picture, the cell centre 8 rows above its bottom.
          const QImage picture = gfx::renderFigure(kind, QSize(48, 96), QPointF(24, 88), 1.0);
          const QString name =
              QString("%1%2%3%4").arg(sex == 0 ? "M" : "W").arg(dress).arg(status).arg(direction);
          // The picture is cut into two square halves; the cell centre at row 88 falls into the
          // lower one, at its row 40.
          out.ico(name + "Up.ico", picture.copy(0, 0, 48, 48));
          out.ico(name + "Dn.ico", picture.copy(0, 48, 48, 48));
        }
}

}  // namespace

// Returns 2 for a wrong number of arguments, 1 if a folder or a picture could not be written, and
// 0 otherwise.
int main(int argc, char** argv) {
  // Has to exist before any text is painted, as Qt's fonts need it. It also takes Qt's own options
  // out of argc, so the count is checked after it.
  QGuiApplication app(argc, argv);
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr,
                 "usage: taliveria_graphics <game folder> <locked episodes folder> "
                 "[<icons folder>]\n");
    return 2;
  }
  const QString game = QString::fromLocal8Bit(argv[1]);
  const QString locked = QString::fromLocal8Bit(argv[2]);
  const QString icons = argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString();
  QStringList folders{game + "/Master.dat", game + "/Critter.dat", game + "/Vesk", locked};
  if (!icons.isEmpty()) folders << icons;
  // All folders are made before the first picture is drawn, so a bad path ends the run early.
  // mkpath() creates missing parents and accepts a folder that is already there.
  for (const QString& folder : folders)
    if (!QDir().mkpath(folder)) {
      std::fprintf(stderr, "taliveria_graphics: cannot create %s\n", qPrintable(folder));
      return 1;
    }

  int failures = 0;
  Output master{game + "/Master.dat"};
  writeMaster(master);
  Output critters{game + "/Critter.dat"};
  writeSprites(critters);
  Output vesk{game + "/Vesk"};
  vesk.bmp("1.bmp", gfx::gymRoom(false));
  Output staged{locked};
  // Episode 1 is not staged: its background went into Vesk above.
  for (int id = 2; id <= 7; ++id) staged.bmp(QString("%1.bmp").arg(id), gfx::episodeBackground(id));
  // Without an icons folder this stays unused and adds 0 to the sum below.
  Output icon{icons};
  if (!icons.isEmpty())
    for (const int size : gfx::kAppIconSizes)
      icon.png(QString("%1x%1.png").arg(size), gfx::appIcon(size));
  // Every Output keeps its own count, so a new one must be added here or its failures will not
  // reach the exit code.
  failures = master.failures + critters.failures + vesk.failures + staged.failures + icon.failures;
  return failures == 0 ? 0 : 1;
}

// The shipped pictures: every file loads the way the battle screen loads it, has its size, its
// transparency is usable for hit masks, and the generator draws the same bytes every time.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QTemporaryDir>
#include <string>
#include <vector>

namespace {

// Checks the shipped pictures as files on disk and then reruns the generator to compare its output
// with them. The helpers build paths under kGame, decode each picture to 32-bit colour with alpha,
// and reduce it to something a test can judge: clear corners, mask agreement, a count of solid
// pixels or the rows they span. Sprites come as two 48x48 halves, Up above Dn, treated together as
// one 96-row picture. The generator and icon tests are built only when their macros give a path.
const QString kGame = QStringLiteral(TALIVERIA_GAME_DIR);

// Holds a borrowed pointer in file, so whatever owns the text must outlive the case.
struct PictureCase {
  const char* file;
  int width;
  int height;
  bool transparentCorners;
};

std::vector<PictureCase> masterPictures() {
  std::vector<PictureCase> cases = {
      {"Master.dat/Back0.bmp", 640, 480, false}, {"Master.dat/Back1.bmp", 640, 480, false},
      {"Master.dat/Back2.bmp", 640, 480, false}, {"Master.dat/Back3.bmp", 640, 480, false},
      {"Master.dat/Dark.bmp", 640, 480, false},  {"Master.dat/Splash.bmp", 640, 480, false},
      {"Master.dat/Back.bmp", 96, 128, false},   {"Master.dat/Target.ico", 32, 32, true},
      {"Master.dat/Pointer.ico", 32, 32, true},  {"Master.dat/Cursor.ico", 32, 32, true},
      {"Master.dat/Look.bmp", 24, 16, false},    {"Master.dat/Left.bmp", 20, 20, false},
      {"Master.dat/Right.bmp", 20, 20, false},   {"Master.dat/Danger0.ico", 32, 32, true},
      {"Master.dat/Danger1.ico", 32, 32, true},  {"Master.dat/Knife.gif", 32, 14, true},
      {"Master.dat/Stone.gif", 20, 16, true},    {"Vesk/1.bmp", 640, 480, false},
  };
  // The cases keep c_str() pointers into these strings, so the strings must survive the return.
  // Another call clears them, which leaves the Move entries of an earlier result dangling.
  static std::vector<std::string> moves;
  moves.clear();
  for (int i = 0; i <= 11; ++i) moves.push_back("Master.dat/Move" + std::to_string(i) + ".ico");
  // Pointers are taken only after every name has been added, because a growing vector may move its
  // strings.
  for (const std::string& name : moves) cases.push_back({name.c_str(), 48, 48, true});
  return cases;
}

// A file that is missing or does not decode gives a null image, so callers check the size or
// isNull() before reading pixels. ARGB32 is not premultiplied, which lets maskDisagreements apply
// the alpha itself.
QImage load(const QString& relative) {
  return QImage(QDir(kGame).filePath(relative)).convertToFormat(QImage::Format_ARGB32);
}

bool cornersClear(const QImage& image) {
  // These are the last valid column and row, so the image must not be empty.
  const int r = image.width() - 1, b = image.height() - 1;
  return qAlpha(image.pixel(0, 0)) == 0 && qAlpha(image.pixel(r, 0)) == 0 &&
         qAlpha(image.pixel(0, b)) == 0 && qAlpha(image.pixel(r, b)) == 0;
}

// The battle screen builds its hit masks by painting a frame onto black and taking every
// non-black pixel; it may equally read the alpha channel. Both must agree pixel for pixel.
int maskDisagreements(const QImage& image) {
  int bad = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      const int a = qAlpha(p);
      // Blends one channel over black, rounded to nearest: a channel of 1 at alpha 128 gives 255 /
      // 255 = 1, but at alpha 127 gives 254 / 255 = 0.
      auto onBlack = [a](int c) { return (c * a + 127) / 255; };
      const bool painted =
          onBlack(qRed(p)) != 0 || onBlack(qGreen(p)) != 0 || onBlack(qBlue(p)) != 0;
      // An opaque pure black pixel counts as bad, since it has alpha yet paints nothing; so does a
      // tint too faint to survive the rounding. At alpha 0 any colour agrees.
      if (painted != (a != 0)) ++bad;
    }
  return bad;
}

int opaqueCount(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) == 255 ? 1 : 0;
  return n;
}

// First and last rows (of the whole 96-row picture) holding a fully opaque pixel.
std::pair<int, int> opaqueRows(const QImage& up, const QImage& down) {
  // Both stay -1 when no pixel is fully opaque, and the lower bounds in the sprite test then fail.
  int first = -1, last = -1;
  for (int row = 0; row < 96; ++row) {
    // Row 60, for example, is row 12 of the lower half.
    const QImage& half = row < 48 ? up : down;
    for (int x = 0; x < 48; ++x)
      if (qAlpha(half.pixel(x, row % 48)) == 255) {
        if (first < 0) first = row;
        last = row;
        break;
      }
  }
  return {first, last};
}

// Gives the stem shared by both halves: (0, 1, 0, 3) becomes Critter.dat/M103, and callers append
// Up.ico or Dn.ico.
QString spriteName(int sex, int dress, int status, int direction) {
  return QString("Critter.dat/%1%2%3%4")
      .arg(sex == 0 ? "M" : "W")
      .arg(dress)
      .arg(status)
      .arg(direction);
}

}  // namespace

TEST(GraphicsFiles, EveryMasterPictureLoadsWithItsSize) {
  for (const PictureCase& c : masterPictures()) {
    SCOPED_TRACE(c.file);
    const QImage image = load(c.file);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), c.width);
    EXPECT_EQ(image.height(), c.height);
    if (c.transparentCorners) {
      EXPECT_TRUE(cornersClear(image));
      // A fully transparent picture would pass the corner and mask checks, so some solid pixels
      // are required too.
      EXPECT_GT(opaqueCount(image), 20);
      EXPECT_EQ(maskDisagreements(image), 0);
    }
  }
}

TEST(GraphicsFiles, BackgroundsAreTwentyFourBitBitmaps) {
  for (const char* name :
       {"Master.dat/Back0.bmp", "Master.dat/Dark.bmp", "Vesk/1.bmp", "Master.dat/Look.bmp"}) {
    SCOPED_TRACE(name);
    // Reads the raw header because load() converts every picture to 32 bits and would hide the
    // stored depth. Byte 28 is the low byte of the bits-per-pixel field.
    QFile file(QDir(kGame).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(30);
    ASSERT_EQ(header.size(), 30);
    EXPECT_EQ(header.left(2), QByteArray("BM"));
    EXPECT_EQ(static_cast<unsigned char>(header[28]), 24u);
  }
}

TEST(GraphicsFiles, SpritesHaveTransparentBackgroundsAndSolidFigures) {
  // 2 * 4 * 2 * 6 = 96 looks with two halves each, the 192 files counted in the generator test.
  for (int sex = 0; sex < 2; ++sex)
    for (int dress = 0; dress < 4; ++dress)
      for (int status = 0; status < 2; ++status)
        for (int direction = 0; direction < 6; ++direction) {
          const QString name = spriteName(sex, dress, status, direction);
          SCOPED_TRACE(name.toStdString());
          const QImage up = load(name + "Up.ico");
          const QImage down = load(name + "Dn.ico");
          // opaqueRows reads a fixed 48x48 area of each half, so a wrong size must stop the test
          // here.
          ASSERT_EQ(up.size(), QSize(48, 48));
          ASSERT_EQ(down.size(), QSize(48, 48));
          EXPECT_TRUE(cornersClear(up));
          EXPECT_TRUE(cornersClear(down));
          EXPECT_EQ(maskDisagreements(up), 0);
          EXPECT_EQ(maskDisagreements(down), 0);
          const auto [first, last] = opaqueRows(up, down);
          if (status == 0) {
            EXPECT_GT(opaqueCount(up), 15);
            EXPECT_GT(opaqueCount(down), 200);
            // Feet on the cell centre, row 88.
            EXPECT_GE(last, 86);
            EXPECT_LE(last, 93);
          } else {
            // Lying along the ground near the bottom of the picture.
            EXPECT_GT(opaqueCount(down), 150);
            // Row 56 is row 8 of the lower half, so a lying figure may have no fully opaque pixel
            // in the upper half.
            EXPECT_GE(first, 56);
            EXPECT_LE(last, 95);
          }
        }
}

TEST(GraphicsFiles, ChildrenAreVisiblySmallerThanAdults) {
  for (int sex = 0; sex < 2; ++sex)
    for (int direction = 0; direction < 6; ++direction) {
      const QString child = spriteName(sex, 0, 0, direction);
      const int childTop = opaqueRows(load(child + "Up.ico"), load(child + "Dn.ico")).first;
      for (int dress = 1; dress < 4; ++dress) {
        const QString adult = spriteName(sex, dress, 0, direction);
        const int adultTop = opaqueRows(load(adult + "Up.ico"), load(adult + "Dn.ico")).first;
        // Rows count downwards, so a shorter figure starts at a larger row: a child starting at 40
        // passes against an adult starting at 30, but not at 31.
        EXPECT_GE(childTop - adultTop, 10) << adult.toStdString();
      }
    }
}

TEST(GraphicsFiles, FacingsDifferFromEachOther) {
  // Six distinct pictures per look: a missing facing would repeat another one.
  for (int sex = 0; sex < 2; ++sex)
    for (int dress = 0; dress < 4; ++dress) {
      std::vector<QByteArray> hashes;
      for (int direction = 0; direction < 6; ++direction) {
        QFile file(QDir(kGame).filePath(spriteName(sex, dress, 0, direction) + "Dn.ico"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        hashes.push_back(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
      }
      for (std::size_t i = 0; i < hashes.size(); ++i)
        for (std::size_t j = i + 1; j < hashes.size(); ++j)
          EXPECT_NE(hashes[i], hashes[j]) << sex << dress << i << j;
    }
}

#ifdef TALIVERIA_GRAPHICS_GENERATOR
TEST(GraphicsGenerator, DrawsTheSameBytesEveryRun) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  const QString game = temp.filePath("game");
  const QString locked = temp.filePath("locked");
  const QString icons = temp.filePath("icons");
  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Lets the generator run without a display; the rest of the environment is inherited.
  env.insert("QT_QPA_PLATFORM", "offscreen");
  run.setProcessEnvironment(env);
  run.start(QStringLiteral(TALIVERIA_GRAPHICS_GENERATOR), {game, locked, icons});
  // Also false when the program could not start, so the exit code is read only after a finished
  // run.
  ASSERT_TRUE(run.waitForFinished(120000));
  ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();

  // Walks the fresh tree and looks up each file's counterpart by relative path. A picture the
  // generator failed to draw is never visited, so only the returned count reveals it.
  auto compareTree = [](const QString& fresh, const QString& built) {
    int files = 0;
    QDirIterator it(fresh, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      const QString relative = QDir(fresh).relativeFilePath(path);
      QFile a(path), b(QDir(built).filePath(relative));
      // EXPECT rather than ASSERT, since a fatal assertion needs a function returning void and
      // this lambda returns a count.
      EXPECT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly))
          << relative.toStdString();
      EXPECT_TRUE(a.readAll() == b.readAll()) << relative.toStdString();
      ++files;
    }
    return files;
  };
  // 17 Master.dat pictures and 12 move marks, 192 sprite halves, the first episode's room.
  EXPECT_EQ(compareTree(game, kGame), 17 + 12 + 192 + 1);
#ifdef TALIVERIA_GRAPHICS_LOCKED_DIR
  EXPECT_EQ(compareTree(locked, QStringLiteral(TALIVERIA_GRAPHICS_LOCKED_DIR)), 6);
#endif
  // Six pictures, matching the count above; their size is checked even when there is no locked
  // folder to compare with.
  for (int id = 2; id <= 7; ++id) {
    const QImage episode(QDir(locked).filePath(QString("%1.bmp").arg(id)));
    EXPECT_EQ(episode.size(), QSize(640, 480)) << id;
  }
#ifdef TALIVERIA_ICONS_DIR
  EXPECT_EQ(compareTree(icons, QStringLiteral(TALIVERIA_ICONS_DIR)), 7);
#endif
}
#endif

#ifdef TALIVERIA_ICONS_DIR
// The desktop's menus show the program's icon at these sizes: a tile with clear corners, solid
// inside, and something drawn on it.
TEST(GraphicsFiles, TheProgramIconComesAtEveryMenuSize) {
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    const QString file =
        QDir(QStringLiteral(TALIVERIA_ICONS_DIR)).filePath(QString("%1x%1.png").arg(size));
    const QImage icon = QImage(file).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon.size(), QSize(size, size)) << file.toStdString();
    EXPECT_TRUE(cornersClear(icon)) << size;
    EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << size;
    // Distinct colours in the middle half of the tile show that something is drawn there. At size
    // 16 that is 8x8 pixels, which must hold more than 8 colours; a flat tile would give 1.
    QSet<QRgb> colours;
    for (int y = size / 4; y < size * 3 / 4; ++y)
      for (int x = size / 4; x < size * 3 / 4; ++x) colours.insert(icon.pixel(x, y));
    EXPECT_GT(colours.size(), size / 2) << size;
  }
}
#endif

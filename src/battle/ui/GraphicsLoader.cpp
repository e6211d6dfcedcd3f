/*
 * Fills the battle screen's pictures from disk while a splash with a progress bar covers the wait.
 * LoadScreenGraphics checks the folders, then loads the fighter sprites, then the marks and the
 * form's pointer. Sprites go two ways: as pixmaps into the screen's ScreenPictures and as raw
 * pixels into the game's masks. Marks go onto the screen's labels, except the move marks, which
 * are kept as an array.
 */
#include "battle/ui/GraphicsLoader.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "battle/BattleScreenEvents.h"
#include "battle/GraphicsFiles.h"
#include "battle/PointerHotSpot.h"
#include "battle/ui/BattleScreen.h"
#include "core/ScreenLayout.h"
#include "core/ui/PictureFile.h"

namespace tv::ui {

namespace {

PictureRead loadImage(const Game& g, const std::string& relative) {
  return ReadPicture(g.Files.programPath(relative));
}

// Lets the progress bar paint; the player's clicks wait until the loading is done.
void showProgress(BattleScreen& screen, int value) {
  screen.setLoadingProgress(value, static_cast<int>(layout::LoadingSteps));
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QLabel* markLabel(BattleScreen& screen, PictureRole role, Long index) {
  switch (role) {
    case PictureRole::Target:
      return screen.curTarget();
    case PictureRole::Pointer:
      return screen.curPointer();
    case PictureRole::Look:
      return screen.imgLook();
    case PictureRole::TurnLeft:
      return screen.imgLeft();
    case PictureRole::TurnRight:
      return screen.imgRight();
    case PictureRole::Danger:
      return screen.imgDanger(static_cast<int>(index));
    case PictureRole::Knife:
      return screen.imgKnife();
    case PictureRole::Stone:
      return screen.imgStone();
    // Move marks have no label of their own here: loadMarks stores them in the move array before
    // it would ask for one.
    case PictureRole::MoveMark:
      return nullptr;
  }
  return nullptr;
}

void loadSprites(BattleScreen& screen) {
  Game& g = screen.game();
  ScreenPictures& pictures = screen.pictures();
  Long step = -1;
  for (const SpriteFile& file : SpriteFiles()) {
    // Starting at -1 makes the first file with a step of 0 or more report; after that the bar
    // repaints only when the step changes, not for each file.
    if (file.progressStep != step) {
      step = file.progressStep;
      showProgress(screen, static_cast<int>(step));
    }
    QImage image = loadImage(g, file.relativePath).image;
    // An unreadable sprite is passed over without a message; its pixmap stays null and its mask
    // half is not set.
    if (image.isNull()) continue;
    // Four bytes per pixel are what the cast to 32-bit words and the division of the line length
    // below rely on.
    image = image.convertToFormat(QImage::Format_ARGB32);
    const auto f = static_cast<std::size_t>(file.frame);
    (file.lower ? pictures.down : pictures.up)[f] = QPixmap::fromImage(image);
    // The last argument is the line length in pixels: 50 pixels take 200 bytes, and 200 / 4 gives
    // 50. The pixel pointer belongs to the local image, so it is valid only during this pass of
    // the loop.
    g.Screen.Masks.setHalf(file.frame, file.lower,
                           reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(),
                           image.height(), image.bytesPerLine() / 4);
  }
  showProgress(screen, static_cast<int>(layout::LoadingSteps));
}

void loadMarks(BattleScreen& screen) {
  Game& g = screen.game();
  for (const MarkFile& file : MarkFiles()) {
    const PictureRead read = loadImage(g, file.relativePath);
    const QImage& image = read.image;
    if (image.isNull()) {
      if (file.fatal) screen.FatalError(PictureProblemMessage(file.relativePath, read.refusal));
      continue;
    }
    const QPixmap picture = QPixmap::fromImage(image);
    if (file.role == PictureRole::MoveMark) {
      auto& move = screen.pictures().move;
      // The array holds 12 pictures, so an index outside 0 to 11 is dropped.
      if (file.index >= 0 && static_cast<std::size_t>(file.index) < move.size())
        move[static_cast<std::size_t>(file.index)] = picture;
      continue;
    }
    if (QLabel* label = markLabel(screen, file.role, file.index))
      screen.setMarkPicture(label, picture);
  }
  const PictureRead pointer = loadImage(g, "Master.dat/Cursor.ico");
  if (!pointer.image.isNull()) {
    // The hot spot is worked out from the file's raw bytes together with the decoded size.
    const HotSpot hot =
        PointerHotSpot(pointer.bytes, pointer.image.width(), pointer.image.height());
    screen.setFormPointer(QPixmap::fromImage(pointer.image),
                          QPoint(static_cast<int>(hot.x), static_cast<int>(hot.y)));
  }
}

}  // namespace

void LoadScreenGraphics(BattleScreen& screen) {
  Game& g = screen.game();
  screen.SetSplashVisible(true);
  screen.setLoadingProgressVisible(true);
  if (const std::string problem = CheckGraphicsFolders(g.Files.ProgramFolder); !problem.empty())
    screen.FatalError(problem);
  loadSprites(screen);
  loadMarks(screen);
  screen.setLoadingProgressVisible(false);
  FinishGraphicsLoading(g);
}

}  // namespace tv::ui

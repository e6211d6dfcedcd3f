// Takes a screenshot of the game in a fight: the real program on the offscreen platform, with a
// copy of a game folder, chooses an episode in its chooser, answers the intro, plays a scene as
// the player would and saves the window as it is then. The scenes:
//   strike   (the default) the player's fighter walks up to an enemy and strikes;
//   start    the player's first turn, the pointer over a cell the fighter can walk to;
//   refused  the fighter walks up to an enemy, turns away from it and tries the swinging punch
//            it has no points left for, the pointer still over the enemy;
//   tip      the player's first turn with the first fights' tips on: the first tip over the field;
//   intro    the first box of the episode's intro, open over the window at its zoom.
// The pictures are taken on a screen of 2560 x 1600 pixels, where the window opens at 3x.
//
//   taliveria-screenshot GAME_FOLDER OUT.png [--episode N] [--zoom Z] [--scene NAME]
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameProgram.h"
#include "battle/FieldAids.h"
#include "battle/ui/BattleScreen.h"
#include "battle/ui/ScaledWindow.h"
#include "core/Geometry.h"
#include "core/Sprites.h"
#include "core/ui/MessageBoxes.h"
#include "core/ui/ZoomedDialog.h"
#include "fight/FightEnd.h"
#include "situations/ui/ChooserWindow.h"

namespace {

namespace fs = std::filesystem;

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

// Confirms every message box and picks the episode in the chooser.
void answerWindows(int episode) {
  auto* dialog = qobject_cast<tv::ui::ZoomedDialog*>(QApplication::activeModalWidget());
  if (auto* box = dialog ? qobject_cast<tv::ui::MessageForm*>(dialog->form()) : nullptr) {
    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
      ok->click();
    else if (QAbstractButton* no = box->button(QMessageBox::No))
      no->click();
    return;
  }
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* form = qobject_cast<tv::ui::ChooserForm*>(w);
    if (!form || !form->isVisible() || form->model().ReadySelect) continue;
    if (episode - 1 < form->list()->count()) form->list()->setCurrentRow(episode - 1);
    form->confirmButton()->click();
    return;
  }
}

void press(QWidget* target, Qt::MouseButton button, QPoint at) {
  QMouseEvent down(QEvent::MouseButtonPress, at, target->mapToGlobal(at), button, button,
                   Qt::NoModifier);
  QApplication::sendEvent(target, &down);
  QMouseEvent up(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), button, Qt::NoButton,
                 Qt::NoModifier);
  QApplication::sendEvent(target, &up);
}

void moveTo(QWidget* target, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(target, &move);
}

// The nearest enemy of the player's fighter that still stands.
tv::Long nearestEnemy(const tv::Game& g, tv::Long self) {
  tv::Long best = 0;
  long bestDistance = 1L << 30;
  for (tv::Long n = 1; n <= g.FighterCount; ++n) {
    const tv::Fighter& f = g.F(n);
    if (!tv::IsStanding(f) || f.TeamA == g.F(self).TeamA) continue;
    const long d = std::labs(f.X - g.F(self).X) + std::labs(f.Y - g.F(self).Y);
    if (d < bestDistance) bestDistance = d, best = n;
  }
  return best;
}

QPoint pixelOf(tv::Long x, tv::Long y) {
  const tv::PixelPoint p = tv::CellCentre(x, y);
  return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

void typeText(QWidget* target, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &release);
  }
}

// A pixel of the fighter's figure, where a click lands on it.
QPoint figureOf(const tv::Fighter& f) {
  const tv::PixelPoint origin = tv::SpriteOrigin(f.X, f.Y);
  return {static_cast<int>(origin.x + 24), static_cast<int>(origin.y + 40)};
}

// The player's fighter walks to the cell beside the enemy, on its own side.
void walkUpTo(tv::Game& g, QWidget* field, tv::Long self, tv::Long enemy) {
  const tv::Fighter& e = g.F(enemy);
  const tv::Long side = g.F(self).X < e.X ? -2 : 2;
  typeText(field, QStringLiteral("w"));
  moveTo(field, pixelOf(e.X + side, e.Y));
  press(field, Qt::LeftButton, pixelOf(e.X + side, e.Y));
  waitUntil([&] { return !g.Busy; }, 10000);
}

// The cell the player's fighter can walk to that lies farthest from it.
QPoint farthestReach(const tv::Game& g, tv::Long self) {
  const tv::Fighter& f = g.F(self);
  tv::Cell best{f.X, f.Y};
  long bestDistance = -1;
  for (const tv::Cell& c : tv::DescribeGround(g).reachable) {
    const long d = std::labs(c.X - f.X) + 2 * std::labs(c.Y - f.Y);
    if (d > bestDistance) bestDistance = d, best = c;
  }
  return pixelOf(best.X, best.Y);
}

bool playersTurn(const tv::Game& g, tv::Long self) {
  return !g.FightActive || (!g.Busy && g.CurrentFighter == self);
}

// The window with the dialog open over it, as the screen shows them.
QPixmap windowWithDialog(QWidget& window, QWidget& dialog) {
  QPixmap shot = window.grab();
  QPainter painter(&shot);
  painter.drawPixmap(dialog.geometry().topLeft() - window.geometry().topLeft(), dialog.grab());
  return shot;
}

// The large screen of the offscreen platform, described in a file of its own.
std::string largeScreenPlatform() {
  char name[] = "/tmp/taliveria-screen-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) return "offscreen";
  close(fd);
  std::ofstream(name) << R"({"screens": [{"name": "large", "x": 0, "y": 0, "width": 2560,)"
                         R"( "height": 1600, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
  return std::string("offscreen:configfile=") + name;
}

}  // namespace

int main(int argc, char* argv[]) {
  setenv("QT_QPA_PLATFORM", largeScreenPlatform().c_str(), 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s GAME_FOLDER OUT.png [--episode N] [--zoom Z]\n", argv[0]);
    return 2;
  }
  const fs::path source = argv[1];
  const QString out = QString::fromLocal8Bit(argv[2]);
  int episode = 1;
  double zoom = 1;
  std::string scene = "strike";
  for (int i = 3; i + 1 < argc; i += 2) {
    if (std::string(argv[i]) == "--episode") episode = std::atoi(argv[i + 1]);
    if (std::string(argv[i]) == "--zoom") zoom = std::atof(argv[i + 1]);
    if (std::string(argv[i]) == "--scene") scene = argv[i + 1];
  }

  // The game writes its statistics and logs; the picture is taken on a copy of the folder.
  QTemporaryDir work;
  const fs::path folder = fs::path(work.path().toStdString()) / "game";
  fs::copy(source, folder, fs::copy_options::recursive);
  fs::create_directories(folder / "FightLogs");  // not a first run: no greeting

  tv::ui::GameProgram program(folder, "taliveria", tv::StartupOptions{});
  program.game().TipsWanted = scene == "tip";
  tv::ui::ScaledWindow& window = program.window();
  if (scene == "intro") {
    // The box is taken as it opens, at the zoom of the window then.
    bool taken = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<tv::ui::ZoomedDialog*>(QApplication::activeModalWidget());
      auto* box = dialog ? qobject_cast<tv::ui::MessageForm*>(dialog->form()) : nullptr;
      if (!box) return answerWindows(episode);
      QCoreApplication::processEvents();
      taken = windowWithDialog(window, *dialog).save(out);
      look.stop();
      program.endFromOutside();
    });
    look.start(50);
    program.onQuit = [] {};
    program.start();
    window.resize(static_cast<int>(640 * zoom), static_cast<int>(480 * zoom));
    waitUntil([&] { return !look.isActive(); }, 60000);
    if (!taken) std::fprintf(stderr, "no intro box could be taken into %s\n", argv[2]);
    return taken ? 0 : 1;
  }
  QTimer answers;
  QObject::connect(&answers, &QTimer::timeout, [episode] { answerWindows(episode); });
  answers.start(20);
  program.start();
  tv::Game& g = program.game();
  if (!waitUntil(
          [&] {
            return g.FightActive && !g.Busy && g.CurrentFighter > 0 &&
                   tv::isTrue(g.F(g.CurrentFighter).Human);
          },
          60000)) {
    std::fprintf(stderr, "the episode's fight did not reach the player's turn\n");
    return 1;
  }
  answers.stop();

  tv::ui::BattleScreen& screen = program.screen();
  QWidget* field = screen.battlefield();
  const tv::Long self = g.CurrentFighter;
  const tv::Long enemy = nearestEnemy(g, self);
  if (scene == "tip") {
    // The tip stands over the field as the turn begins; nothing more is done.
  } else if (scene == "start") {
    typeText(field, QStringLiteral("w"));
    moveTo(field, farthestReach(g, self));
  } else if (scene == "refused" && enemy > 0) {
    walkUpTo(g, field, self, enemy);
    // The walk may have used the turn up: the next one begins beside the enemy.
    waitUntil([&] { return playersTurn(g, self); }, 30000);
    // Two looks at itself turn it a sixth away from the enemy: the blow needs a turn first.
    typeText(field, QStringLiteral("q"));
    const QPoint me = figureOf(g.F(self));
    for (int i = 0; i < 2 && g.FightActive && g.CurrentFighter == self; ++i) {
      moveTo(field, me);
      press(field, Qt::LeftButton, me);
    }
    // The punch, then its speeds up to the swinging one, the dearest blow.
    for (int i = 0; i < 6 && !(g.Screen.ActionMode == 2 && g.F(self).BlowType == 0 &&
                               g.F(self).BlowSpeed == 4);
         ++i)
      typeText(field, QStringLiteral("1"));
    const QPoint target = figureOf(g.F(enemy));
    moveTo(field, target);
    press(field, Qt::LeftButton, target);
    waitUntil([&] { return !g.Busy; }, 10000);
    moveTo(field, target);
  } else if (enemy > 0) {
    // The player walks towards the nearest enemy and strikes once it stands next to it.
    walkUpTo(g, field, self, enemy);
    if (g.FightActive && g.CurrentFighter == self) {
      g.Screen.ActionMode = 2;
      const QPoint target = figureOf(g.F(enemy));
      press(field, Qt::LeftButton, target);
      waitUntil([&] { return !g.Busy; }, 10000);
      moveTo(field, target);
    }
  }
  waitUntil([] { return false; }, 300);

  if (zoom != 1) window.resize(static_cast<int>(640 * zoom), static_cast<int>(480 * zoom));
  QCoreApplication::processEvents();
  if (!window.grab().save(out)) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  program.onQuit = [] {};
  window.close();
  return 0;
}

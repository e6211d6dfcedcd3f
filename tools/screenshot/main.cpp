// Takes a screenshot of the game in a fight: the real program on the offscreen platform, with a
// copy of a game folder, chooses an episode in its chooser, answers the intro, lets the player's
// fighter walk up to an enemy and strike, and saves the window as it is then.
//
//   taliveria-screenshot GAME_FOLDER OUT.png [--episode N] [--zoom Z]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameProgram.h"
#include "battle/ui/BattleScreen.h"
#include "battle/ui/ScaledWindow.h"
#include "core/Geometry.h"
#include "core/Sprites.h"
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
  if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) ok->click();
    else if (QAbstractButton* yes = box->button(QMessageBox::No)) yes->click();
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

}  // namespace

int main(int argc, char* argv[]) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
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
  for (int i = 3; i + 1 < argc; i += 2) {
    if (std::string(argv[i]) == "--episode") episode = std::atoi(argv[i + 1]);
    if (std::string(argv[i]) == "--zoom") zoom = std::atof(argv[i + 1]);
  }

  // The game writes its statistics and logs; the picture is taken on a copy of the folder.
  QTemporaryDir work;
  const fs::path folder = fs::path(work.path().toStdString()) / "game";
  fs::copy(source, folder, fs::copy_options::recursive);
  fs::create_directories(folder / "FightLogs");  // not a first run: no greeting

  tv::ui::GameProgram program(folder, "taliveria", tv::StartupOptions{});
  QTimer answers;
  QObject::connect(&answers, &QTimer::timeout, [episode] { answerWindows(episode); });
  answers.start(20);
  program.start();
  tv::Game& g = program.game();
  if (!waitUntil([&] { return g.FightActive && !g.Busy && g.CurrentFighter > 0 &&
                              tv::isTrue(g.F(g.CurrentFighter).Human); },
                 60000)) {
    std::fprintf(stderr, "the episode's fight did not reach the player's turn\n");
    return 1;
  }
  answers.stop();

  // The player walks towards the nearest enemy and strikes once it stands next to it.
  tv::ui::BattleScreen& screen = program.screen();
  QWidget* field = screen.battlefield();
  const tv::Long self = g.CurrentFighter;
  const tv::Long enemy = nearestEnemy(g, self);
  if (enemy > 0) {
    const tv::Fighter& e = g.F(enemy);
    const tv::Long side = g.F(self).X < e.X ? -2 : 2;
    g.ActionMode = 0;
    moveTo(field, pixelOf(e.X + side, e.Y));
    press(field, Qt::LeftButton, pixelOf(e.X + side, e.Y));
    waitUntil([&] { return !g.Busy; }, 10000);
    if (g.FightActive && g.CurrentFighter == self) {
      g.ActionMode = 2;
      const tv::PixelPoint origin = tv::SpriteOrigin(e.X, e.Y);
      const QPoint target(static_cast<int>(origin.x + 24), static_cast<int>(origin.y + 40));
      press(field, Qt::LeftButton, target);
      waitUntil([&] { return !g.Busy; }, 10000);
      moveTo(field, target);
    }
  }
  waitUntil([] { return false; }, 300);

  tv::ui::ScaledWindow& window = program.window();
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

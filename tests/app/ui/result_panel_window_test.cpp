// The end of a fight through the program's real windows, on copies of the shipped episodes, the
// game's waits at a thousandth of their length:
// - each kind of end (victory, defeat, the light put out, the park gate, the hidden fighter never
//   found) shows its panel over the field, with the figures the rules counted and the way to the
//   next episode as the chooser counts it, and the chooser waits for the panel;
// - "Ещё раз" plays the same episode again without the chooser, its intro skippable, and many of
//   them in a row leave the stack where the first one did; "К эпизодам" opens the chooser;
//   "Остаться" shows the field, after which "Конец боя" goes to the chooser without a question,
//   and on a stopped fight leaves a strip with the two ways out;
// - "Конец боя" and "Выход" ask first while the fight has no result.
//
// With TALIVERIA_RESULT_SHOTS set to a folder, each panel is also saved there as a picture
// (result-<kind>.png), as docs/ shows them.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameProgram.h"
#include "battle/FightResultPanel.h"
#include "battle/ui/BattleScreen.h"
#include "battle/ui/OverlayPanel.h"
#include "battle/ui/ScaledWindow.h"
#include "battle/ui/ScreenFixture.h"
#include "core/Geometry.h"
#include "core/Settings.h"
#include "core/Sprites.h"
#include "core/ui/EventPacing.h"
#include "fight/BlowCatalogue.h"
#include "fight/CurrentCharacteristics.h"
#include "fight/FightEnd.h"
#include "files/ZipArchive.h"
#include "support/StatRecords.h"
#include "support/TestFolder.h"
#include "support/ui/GameFolder.h"
#include "support/ui/LoadCount.h"
#include "support/ui/ModalAnswerer.h"

namespace tv::test {
namespace {

namespace fs = std::filesystem;

constexpr int Slow = 60000;

class ResultPanelWindowTest : public ::testing::Test {
 protected:
  ResultPanelWindowTest() {
    for (const char* file : {"Vesk/1.bxs", "Vesk/1.txt", "Vesk/1.bmp", "Vesk/1.mid", "Vesk/e"})
      folder.copyFile(file);
    fs::create_directories(folder / "FightLogs");  // not the first run
  }
  void TearDown() override {
    if (program) {
      program->onQuit = [] {};
      program->window().close();
    }
    program.reset();
  }

  // An episode the archive holds, unpacked as a won fight would.
  void unpack(const std::string& id) {
    ASSERT_TRUE(ExtractZipFlat(
        fs::path(TALIVERIA_GAME_DIR) / "Vesk/e", Settings{}.ArchivePassword, folder / "Vesk",
        [&](const std::string& base) { return base.rfind(id + ".", 0) == 0; }));
  }

  // Starts the program; the chooser takes the entry `row` each time, until told to leave.
  void start(int row) {
    chooserRow = row;
    answerer.onChooser = [this](ui::ChooserForm& form) {
      ++choosers;
      if (leaveAtChooser || chooserRow >= form.list()->count()) {
        form.cancel();
        return;
      }
      form.list()->setCurrentRow(chooserRow);
      form.confirmButton()->click();
    };
    program = std::make_unique<ui::GameProgram>(folder.path(), "taliveria", StartupOptions{});
    program->pacing().setTimeScale(0.001);
    program->onQuit = [this] { ++quits; };
    loadCount.countOn(*program);
    program->start();
    waitForPlayersTurn();
  }

  Game& g() { return program->game(); }
  ui::BattleScreen& screen() { return program->screen(); }
  ui::OverlayPanel& panel() { return *screen().resultPanel(); }

  void waitForPlayersTurn() {
    ASSERT_TRUE(waitUntil(
        [this] {
          return g().FightActive && !g().Busy && !g().Screen.ChooserOpen &&
                 g().CurrentFighter > 0 && isTrue(g().F(g().CurrentFighter).Human);
        },
        Slow));
  }
  bool panelUp() { return panel().isVisible(); }
  QPushButton* button(const char* caption) {
    for (QPushButton* b : panel().buttons())
      if (b->text() == QString::fromUtf8(caption)) return b;
    ADD_FAILURE() << "the panel has no button " << caption;
    return nullptr;
  }
  void press(const char* caption) {
    if (QPushButton* b = button(caption)) QTest::mouseClick(b, Qt::LeftButton);
  }

  // What the panel shows is what the rules decided, word for word.
  void expectPanelAsDecided() {
    const ResultPanel decided = DescribeFightResult(g());
    EXPECT_EQ(panel().title().toStdString(), decided.title);
    std::vector<std::string> lines;
    for (const QString& line : panel().lines()) lines.push_back(line.toStdString());
    EXPECT_EQ(lines, decided.lines);
    EXPECT_EQ(panel().buttons().size(), decided.buttons.size());
    // Every line shows whole, wrapped lines too.
    const auto* text = panel().findChild<QLabel*>(QStringLiteral("overlayText"));
    ASSERT_NE(text, nullptr);
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
    EXPECT_LE(text->geometry().bottom(), panel().height());
  }
  std::string lastPanelLine() { return panel().lines().back().toStdString(); }

  void shoot(const std::string& kind) {
    const char* shots = std::getenv("TALIVERIA_RESULT_SHOTS");
    if (!shots) return;
    QCoreApplication::processEvents();
    EXPECT_TRUE(program->window().grab().save(
        QString::fromStdString((fs::path(shots) / ("result-" + kind + ".png")).string())));
  }

  // The player's fighter next to the enemy, who is at the end of his strength; the player
  // punches until the fight is decided.
  void winByBlows() {
    const Long self = g().CurrentFighter;
    const Long enemy = enemyOf(self);
    ASSERT_GT(enemy, 0);
    brink(enemy);
    g().F(self).X = g().F(enemy).X - 2;
    g().F(self).Y = g().F(enemy).Y;
    screen().UpdateCritter(self);
    for (int attempt = 0; attempt < 40 && g().FightResult == FightResult::None; ++attempt) {
      ASSERT_TRUE(waitUntil([&] { return !g().Busy && g().CurrentFighter == self; }, Slow));
      g().F(self).ActionPoints = std::max<Long>(g().F(self).ActionPoints, 6);
      g().Screen.ActionMode = ActionMode::Strike;
      g().F(self).BlowType = Punch;
      QTest::mouseClick(screen().battlefield(), Qt::LeftButton, Qt::NoModifier, figurePixel(enemy));
    }
    ASSERT_EQ(g().FightResult, 1);
  }

  // The player's fighter at the end of his strength and without defence next to the enemy; the
  // player ends each turn until he is down.
  void loseByBlows() {
    const Long self = g().CurrentFighter;
    const Long enemy = enemyOf(self);
    ASSERT_GT(enemy, 0);
    g().F(self).BaseDefence = 0;
    brink(self);
    g().F(self).X = g().F(enemy).X - 2;
    g().F(self).Y = g().F(enemy).Y;
    screen().UpdateCritter(self);
    for (int turn = 0; turn < 60 && g().FightResult == FightResult::None; ++turn) {
      ASSERT_TRUE(waitUntil(
          [&] {
            return g().FightResult != FightResult::None ||
                   (!g().Busy && g().CurrentFighter == self);
          },
          Slow));
      if (g().FightResult == FightResult::None)
        QTest::mouseClick(screen().command3(), Qt::LeftButton);
    }
    ASSERT_EQ(g().FightResult, 3);
  }

  // Action 4 in the dark gym, and a click on the panel: the light goes out.
  void putOutTheLight() {
    g().F(g().CurrentFighter).ActionPoints = 10;
    QTest::keyClick(&screen(), Qt::Key_4);
    QTest::mouseClick(screen().actionPanel(), Qt::LeftButton);
    ASSERT_EQ(g().FightResult, 2);
  }

  Long enemyOf(Long self) {
    for (Long n = 1; n <= g().FighterCount; ++n)
      if (IsStanding(g().F(n)) && g().F(n).TeamA != g().F(self).TeamA) return n;
    return 0;
  }
  // The least hits that still leave the fighter standing.
  void brink(Long n) {
    Fighter& f = g().F(n);
    for (double hits = f.BaseHits; hits > 0; hits -= 0.25) {
      f.Hits = hits - 0.25;
      RecomputeCurrent(g(), n);
      if (IsDown(f)) {
        f.Hits = hits;
        RecomputeCurrent(g(), n);
        return;
      }
    }
  }
  static QPoint centreOf(Long x, Long y) {
    const PixelPoint p = CellCentre(x, y);
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
  }
  QPoint figurePixel(Long n) {
    const Fighter& f = g().F(n);
    const PixelPoint origin = SpriteOrigin(f.X, f.Y);
    const Long frame = FrameOf(f);
    for (Long row = 20; row < 70; ++row)
      for (Long col = 10; col < 38; ++col)
        if (g().Screen.Masks.at(frame, row, col))
          return {static_cast<int>(origin.x + col), static_cast<int>(origin.y + row)};
    ADD_FAILURE() << "fighter " << n << " has no figure pixel";
    return {};
  }
  long startRecords() {
    long count = 0;
    std::istringstream lines(readFile(folder / ("Vesk/" + g().FightName + ".stat")));
    for (std::string line; std::getline(lines, line);) count += line.starts_with('S');
    return count;
  }
  long boxesTitled(const std::string& title) {
    long count = 0;
    for (const SeenBox& box : answerer.seen) count += box.title == title;
    return count;
  }
  long boxesWith(const std::string& text) {
    long count = 0;
    for (const SeenBox& box : answerer.seen) count += box.text.find(text) != std::string::npos;
    return count;
  }

  GameFolder folder;
  ModalAnswerer answerer;  // intro boxes OK, questions Yes
  LoadCount loadCount;
  std::unique_ptr<ui::GameProgram> program;
  int chooserRow = 0;
  bool leaveAtChooser = false;
  int choosers = 0;
  int quits = 0;
};

TEST_F(ResultPanelWindowTest, AVictoryThatOpensTheNextEpisodeSaysSoAndStayingShowsTheField) {
  writeFile(folder / "Vesk/1.stat", WonFights(6, 0));
  start(0);
  winByBlows();
  ASSERT_TRUE(waitUntil([this] { return panelUp(); }, Slow));
  EXPECT_EQ(panel().title().toStdString(), "Победа");
  expectPanelAsDecided();
  EXPECT_EQ(lastPanelLine(), "эпизод открыт: 2. Встреча в парке");
  EXPECT_EQ(panel().lines().front().toStdString(), "Ходов: 1");
  EXPECT_EQ(g().Ending.figures.blowsTaken, 0);
  EXPECT_GE(g().Ending.figures.blowsLanded, 1);
  shoot("victory");

  // "Остаться": the fight goes on under the player's eyes; "Конец боя" then asks nothing.
  press("Остаться");
  EXPECT_FALSE(panelUp());
  EXPECT_TRUE(g().FightActive);
  const std::size_t boxes = answerer.seen.size();
  const int choosersBefore = choosers;
  leaveAtChooser = true;
  QTest::mouseClick(screen().command2(), Qt::LeftButton);  // "Конец боя"
  ASSERT_TRUE(waitUntil([this] { return quits == 1; }, Slow));
  EXPECT_EQ(choosers, choosersBefore + 1);
  EXPECT_EQ(boxesWith("Закончить бой?"), 0);
  EXPECT_EQ(answerer.seen.size(), boxes);
}

TEST_F(ResultPanelWindowTest, ADefeatKeepsTheFieldUntilThePlayerGoesAgainWithTheIntroSkippable) {
  writeFile(folder / "Vesk/1.stat", WonFights(2, 0));
  start(0);
  const long introBoxes = boxesTitled("1. Первый контакт");
  loseByBlows();
  ASSERT_TRUE(waitUntil([this] { return panelUp(); }, Slow));
  EXPECT_EQ(panel().title().toStdString(), "Поражение");
  // The computer's turns that follow the result run on behind the panel, then the fight stops;
  // the field keeps its fighters and the chooser waits.
  ASSERT_TRUE(waitUntil([this] { return !g().FightActive; }, Slow));
  EXPECT_TRUE(panelUp());
  expectPanelAsDecided();
  EXPECT_EQ(lastPanelLine(), "побед для следующего эпизода: 2 из 7 в последних 12 боях");
  EXPECT_GE(g().Ending.figures.blowsTaken, 1);
  for (Long n = 1; n <= g().FighterCount; ++n) {
    if (isTrue(g().F(n).OnField)) {
      EXPECT_TRUE(screen().critterUp(n)->isVisible()) << n;
    }
  }
  EXPECT_EQ(choosers, 1);
  shoot("defeat");

  // "Ещё раз": the same episode, no chooser; its intro, read to the end before, offers to skip.
  const long starts = startRecords();
  answerer.script({QMessageBox::Ignore});
  press("Ещё раз");
  waitForPlayersTurn();
  EXPECT_FALSE(panelUp());
  EXPECT_EQ(choosers, 1);
  EXPECT_EQ(loadCount.agains, 1);
  EXPECT_EQ(startRecords(), starts + 1);
  EXPECT_EQ(g().FightResult, FightResult::None);
  const SeenBox& skipped = answerer.seen.back();
  EXPECT_EQ(skipped.title, "1. Первый контакт");
  EXPECT_TRUE(std::count(skipped.buttons.begin(), skipped.buttons.end(), "Пропустить"));
  EXPECT_EQ(boxesTitled("1. Первый контакт"), introBoxes + 1);
}

TEST_F(ResultPanelWindowTest, PuttingOutTheLightIsADrawThatCountsAHalfWinAndGoesBackToTheEpisodes) {
  writeFile(folder / "Vesk/1.stat", WonFights(2, 0));
  start(0);
  putOutTheLight();
  EXPECT_FALSE(g().FightActive);
  ASSERT_TRUE(panelUp());
  EXPECT_EQ(panel().title().toStdString(), "Ничья");
  expectPanelAsDecided();
  EXPECT_EQ(panel().lines().front().toStdString(), "Свет погас, и вы скрылись в темноте");
  EXPECT_EQ(lastPanelLine(), "побед для следующего эпизода: 2,5 из 7 в последних 12 боях");
  EXPECT_EQ(choosers, 1);
  shoot("light");

  leaveAtChooser = true;
  press("К эпизодам");
  ASSERT_TRUE(waitUntil([this] { return quits == 1; }, Slow));
  EXPECT_EQ(choosers, 2);
  EXPECT_FALSE(panelUp());
}

TEST_F(ResultPanelWindowTest, OutThroughTheParkGateIsADrawAndStayingLeavesAStripWithTheWaysOut) {
  unpack("2");
  start(1);
  ASSERT_EQ(g().Episode, 1);
  const Long self = g().CurrentFighter;
  g().F(self).X = 18;
  g().F(self).Y = -18;
  g().F(self).ActionPoints = 10;
  screen().UpdateCritter(self);
  g().Screen.ActionMode = ActionMode::Move;
  QTest::mouseClick(screen().battlefield(), Qt::LeftButton, Qt::NoModifier, centreOf(20, -18));
  ASSERT_EQ(g().FightResult, 2);
  EXPECT_FALSE(g().FightActive);
  ASSERT_TRUE(panelUp());
  expectPanelAsDecided();
  EXPECT_EQ(panel().lines().front().toStdString(), "Вы выбрались из парка через ворота");
  EXPECT_EQ(lastPanelLine(), "побед для следующего эпизода: 0,5 из 7 в последних 12 боях");
  shoot("escape");

  press("Остаться");
  ASSERT_TRUE(panelUp());
  EXPECT_TRUE(panel().compact());
  EXPECT_EQ(panel().buttons().size(), 2u);
  EXPECT_LT(panel().height(), 50);
  shoot("escape-stay");
  leaveAtChooser = true;
  press("К эпизодам");
  ASSERT_TRUE(waitUntil([this] { return quits == 1; }, Slow));
  EXPECT_EQ(choosers, 2);
}

TEST_F(ResultPanelWindowTest, GivingUpWhileTheHiddenFighterHidesIsADrawTheQuestionForetells) {
  for (const char* id : {"2", "3", "4", "5"}) unpack(id);  // the chooser lists them in order
  start(4);
  ASSERT_EQ(g().Episode, 4);
  ASSERT_GT(g().HiddenFighter, 0);
  answerer.script({QMessageBox::No});
  QTest::mouseClick(screen().command2(), Qt::LeftButton);  // "Конец боя", then "Нет"
  EXPECT_TRUE(g().FightActive);
  EXPECT_EQ(boxesWith("Закончить бой? Бой будет засчитан как ничья."), 1);
  QTest::mouseClick(screen().command2(), Qt::LeftButton);  // and "Да"
  EXPECT_FALSE(g().FightActive);
  EXPECT_EQ(g().FightResult, FightResult::Neutral);
  ASSERT_TRUE(panelUp());
  expectPanelAsDecided();
  EXPECT_EQ(panel().lines().front().toStdString(), "Затаившийся боец так и не выдал себя");
  shoot("hidden");
}

TEST_F(ResultPanelWindowTest, GoingAgainTenTimesLeavesTheStackWhereTheFirstFightHadIt) {
  std::vector<std::uintptr_t> stacks;
  std::vector<int> depths;
  answerer.onBox = [&](const SeenBox& box) {
    // The first box of each load: the very first one, then those that offer to skip.
    const bool skippable = std::count(box.buttons.begin(), box.buttons.end(), "Пропустить") > 0;
    if (box.title != "1. Первый контакт" || (!stacks.empty() && !skippable)) return;
    int marker = 0;
    stacks.push_back(reinterpret_cast<std::uintptr_t>(&marker));
    depths.push_back(program->pacing().depth());
  };
  start(0);
  for (int fight = 1; fight <= 10; ++fight) {
    SCOPED_TRACE("fight " + std::to_string(fight));
    putOutTheLight();
    ASSERT_TRUE(panelUp());
    answerer.script({QMessageBox::Ignore});
    press("Ещё раз");
    waitForPlayersTurn();
  }
  EXPECT_EQ(choosers, 1);
  EXPECT_EQ(loadCount.agains, 10);
  // The first intro came through the chooser; every later one through "Ещё раз", from the event
  // loop itself each time.
  ASSERT_EQ(stacks.size(), 11u);
  for (std::size_t i = 1; i < stacks.size(); ++i) {
    EXPECT_EQ(stacks[i], stacks[1]) << i;
    EXPECT_EQ(depths[i], 1) << i;
  }
  EXPECT_EQ(depths.front(), 1);
}

TEST_F(ResultPanelWindowTest, ExitDuringAFightAsksFirstAndSaysTheFightCounts) {
  start(0);
  answerer.script({QMessageBox::No});
  QTest::mouseClick(screen().command1(), Qt::LeftButton);  // "Выход", then "Нет"
  EXPECT_TRUE(g().FightActive);
  EXPECT_EQ(quits, 0);
  EXPECT_EQ(boxesWith("Выйти из игры? Бой будет засчитан как сыгранный, без победы."), 1);
  QTest::mouseClick(screen().command1(), Qt::LeftButton);  // and "Да"
  ASSERT_TRUE(waitUntil([this] { return quits == 1; }, Slow));
  EXPECT_FALSE(g().FightActive);
}

}  // namespace
}  // namespace tv::test

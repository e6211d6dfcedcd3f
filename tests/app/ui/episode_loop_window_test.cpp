// The episode loop through the program's real windows on the offscreen platform, the message
// boxes answered by the test:
// - an intro of three parts, the music starting with the first part of episode 1 and with the
//   second of episode 2, and Cancel in the middle offering the chooser again;
// - a situation that is no untouched start, offered again;
// - a whole loop: chooser, episode 1, a fight won, the "S" and "V" records, episode 2 unpacked
//   after enough wins and listed by the next chooser;
// - a hundred loads in a row leave the stack as deep as the first.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <memory>

#include "app/GameProgram.h"
#include "battle/ui/BattleScreen.h"
#include "battle/ui/ScaledWindow.h"
#include "battle/ui/ScreenFixture.h"
#include "core/Cp1251.h"
#include "core/StartUp.h"
#include "core/ui/Audio.h"
#include "fight/BlowCatalogue.h"
#include "fight/FightEnd.h"
#include "situations/GameStart.h"
#include "situations/SituationFile.h"
#include "support/StatRecords.h"
#include "support/ui/GameFolder.h"
#include "support/ui/LoadCount.h"
#include "support/ui/ModalAnswerer.h"

namespace tv::test {
namespace {

class EpisodeLoopWindowTest : public ::testing::Test {
 protected:
  EpisodeLoopWindowTest() {
    for (const char* file : {"Vesk/1.bxs", "Vesk/1.txt", "Vesk/1.bmp", "Vesk/1.mid", "Vesk/e"})
      folder.copyFile(file);
    std::filesystem::create_directories(folder / "FightLogs");  // not the first run
  }
  void TearDown() override {
    if (program) program->window().close();
    program.reset();
  }
  void start() {
    program = std::make_unique<ui::GameProgram>(folder.path(), "taliveria", StartupOptions{});
    program->onQuit = [this] { ++quits; };
    loadCount.countOn(*program);
    program->start();
  }
  Game& g() { return program->game(); }
  void intro(const std::string& id, const std::string& utf8) {
    writeFile(folder / "Vesk" / (id + ".txt"), Utf8ToCp1251(utf8));
  }
  // A copy of episode 1's situation under another episode's name, changed by `edit`.
  void situationFrom1(const std::string& id, const std::function<void(Game&)>& edit) {
    Game scratch;
    InitialiseGame(scratch, StartupOptions{});
    ASSERT_TRUE(ReadSituation(scratch, folder / "Vesk/1.bxs"));
    edit(scratch);
    ASSERT_TRUE(WriteSituation(scratch, folder / "Vesk" / (id + ".bxs")));
  }
  static void choose(ui::ChooserForm& form, int row) {
    form.list()->setCurrentRow(row);
    form.confirmButton()->click();
  }

  GameFolder folder;
  LoadCount loadCount;
  std::unique_ptr<ui::GameProgram> program;
  int quits = 0;
};

TEST_F(EpisodeLoopWindowTest, TheIntroPlaysItsMusicFromTheRightPartAndCancelOffersTheChooserAgain) {
  intro("1", "Первая&Вторая&Третья");
  intro("2", "Раз&Два&Три");
  folder.copyFile("Vesk/1.mid");
  std::filesystem::copy_file(folder / "Vesk/1.mid", folder / "Vesk/2.mid");
  situationFrom1("2", [](Game&) {});
  ModalAnswerer answerer;
  std::vector<bool> playing;
  answerer.onBox = [&](const SeenBox&) { playing.push_back(program->audio().musicPlaying()); };
  answerer.script({QMessageBox::Ok, QMessageBox::Cancel,  // episode 1: Cancel in the middle
                   QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Cancel});  // episode 2
  int shown = 0;
  answerer.onChooser = [&](ui::ChooserForm& form) {
    ++shown;
    if (shown == 1)
      choose(form, 0);
    else if (shown == 2)
      choose(form, 1);
    else
      form.cancel();
  };
  start();
  ASSERT_TRUE(program->audio().musicAvailable()) << "no MIDI playback here";
  ASSERT_TRUE(waitUntil([this] { return quits == 1; }, 20000));
  EXPECT_EQ(shown, 3);
  ASSERT_EQ(answerer.seen.size(), 5u);
  EXPECT_EQ(answerer.seen[0].text, "Первая");
  EXPECT_EQ(answerer.seen[0].title, "1. Первый контакт");
  EXPECT_TRUE(answerer.seen[0].hasCancel);
  EXPECT_EQ(answerer.seen[2].title, "2. Встреча в парке");
  // Episode 1 from its first part; episode 2 only from its second.
  EXPECT_EQ(playing, (std::vector<bool>{true, true, false, true, true}));
  EXPECT_FALSE(program->audio().musicPlaying());  // Cancel stopped it
  EXPECT_FALSE(g().FightActive);
  EXPECT_FALSE(std::filesystem::exists(folder / "Vesk/1.stat"));
}

TEST_F(EpisodeLoopWindowTest, ASituationThatIsNoUntouchedStartIsOfferedAgain) {
  situationFrom1("1", [](Game& s) { s.F(1).Hits = s.F(1).BaseHits - 3; });
  ModalAnswerer answerer;
  int shown = 0;
  answerer.onChooser = [&](ui::ChooserForm& form) {
    if (++shown == 1)
      choose(form, 0);
    else
      form.cancel();
  };
  start();
  ASSERT_TRUE(waitUntil([this] { return quits == 1; }, 20000));
  EXPECT_EQ(shown, 2);
  EXPECT_FALSE(answerer.seen.empty());  // the intro was shown
  EXPECT_FALSE(g().FightActive);
  EXPECT_FALSE(std::filesystem::exists(folder / "Vesk/1.stat"));
}

TEST_F(EpisodeLoopWindowTest, AWonFightOpensTheNextEpisodeAndTheChooserListsIt) {
  // Six fights of episode 1 won already; this one makes seven of the last twelve.
  writeFile(folder / "Vesk/1.stat", WonFights(6, 0));
  ModalAnswerer answerer;
  std::vector<std::vector<std::string>> lists;
  answerer.onChooser = [&](ui::ChooserForm& form) {
    std::vector<std::string> entries;
    for (int i = 0; i < form.list()->count(); ++i)
      entries.push_back(form.list()->item(i)->text().toStdString());
    lists.push_back(entries);
    if (lists.size() == 1)
      choose(form, 0);
    else
      form.cancel();
  };
  start();
  ASSERT_TRUE(waitUntil(
      [this] {
        return g().FightActive && !g().Busy && g().CurrentFighter > 0 &&
               isTrue(g().F(g().CurrentFighter).Human);
      },
      20000));
  const std::string statBefore = readFile(folder / "Vesk/1.stat");
  EXPECT_TRUE(statBefore.ends_with("\r\n")) << statBefore;
  EXPECT_EQ(statBefore.substr(WonFights(6, 0).size(), 1), "S");

  // The player strikes until the enemy is down; the enemy is made frail so it does not last.
  ui::BattleScreen& screen = program->screen();
  const Long self = g().CurrentFighter;
  Long enemy = 0;
  for (Long n = 1; n <= g().FighterCount; ++n)
    if (isTrue(g().F(n).OnField) && g().F(n).TeamA != g().F(self).TeamA) enemy = n;
  ASSERT_GT(enemy, 0);
  g().F(enemy).Hits = 0.5;
  g().F(enemy).BaseDefence = 0;
  g().F(self).X = g().F(enemy).X - 2;
  g().F(self).Y = g().F(enemy).Y;
  screen.UpdateCritter(self);
  for (int attempt = 0; attempt < 40 && g().FightResult == FightResult::None; ++attempt) {
    ASSERT_TRUE(waitUntil([&] { return !g().Busy && g().CurrentFighter == self; }, 20000));
    g().F(self).ActionPoints = std::max<Long>(g().F(self).ActionPoints, 6);
    g().Screen.ActionMode = ActionMode::Strike;
    g().F(self).BlowType = Punch;
    const PixelPoint origin = SpriteOrigin(g().F(enemy).X, g().F(enemy).Y);
    Long hitX = -1, hitY = -1;
    const Long frame = FrameOf(g().F(enemy));
    for (Long row = 20; row < 70 && hitX < 0; ++row)
      for (Long col = 10; col < 38 && hitX < 0; ++col)
        if (g().Screen.Masks.at(frame, row, col)) hitX = origin.x + col, hitY = origin.y + row;
    ASSERT_GE(hitX, 0);
    QTest::mouseClick(screen.battlefield(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(static_cast<int>(hitX), static_cast<int>(hitY)));
  }
  ASSERT_EQ(g().FightResult, 1) << "the fight was not won";
  ASSERT_TRUE(waitUntil([&] { return !g().Busy; }, 20000));
  QTest::mouseClick(screen.command2(), Qt::LeftButton);  // "Конец боя"
  ASSERT_TRUE(waitUntil([this] { return quits == 1; }, 20000));

  // The last record is this fight's victory, after its start.
  std::string stat = readFile(folder / "Vesk/1.stat");
  ASSERT_TRUE(stat.ends_with("\r\n"));
  stat.resize(stat.size() - 2);
  EXPECT_EQ(stat.substr(stat.rfind("\r\n") + 2, 1), "V");
  // The announcement, and the next chooser lists the new episode.
  bool announced = false;
  for (const SeenBox& box : answerer.seen) announced |= box.text == "Доступен новый эпизод";
  EXPECT_TRUE(announced);
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0], std::vector<std::string>{"1. Первый контакт"});
  EXPECT_EQ(lists[1], (std::vector<std::string>{"1. Первый контакт", "2. Встреча в парке"}));
  EXPECT_TRUE(std::filesystem::exists(folder / "Vesk/2.bxs"));
}

TEST_F(EpisodeLoopWindowTest, AHundredLoadsLeaveTheStackAsDeepAsTheFirst) {
  // No untouched start, no intro: every load offers the chooser again at once.
  intro("1", "");
  situationFrom1("1", [](Game& s) { s.F(1).Hits = 1; });
  ModalAnswerer answerer;
  std::vector<std::uintptr_t> depths;
  answerer.onChooser = [&](ui::ChooserForm& form) {
    int marker = 0;
    depths.push_back(reinterpret_cast<std::uintptr_t>(&marker));
    if (depths.size() < 100)
      choose(form, 0);
    else
      form.cancel();
  };
  start();
  ASSERT_TRUE(waitUntil([this] { return quits == 1; }, 60000));
  ASSERT_EQ(depths.size(), 100u);
  EXPECT_EQ(depths.front(), depths.back());
  EXPECT_EQ(*std::min_element(depths.begin(), depths.end()), depths.front());
  EXPECT_EQ(loadCount.loads, 100);
}

}  // namespace
}  // namespace tv::test

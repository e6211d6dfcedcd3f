// No button of a dialog the game opens on its way through an episode reads English: the chooser,
// the boxes of the intro, the help, the screenshot note and the display hint during the fight
// (the editor's dialogs are checked with the editor).
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>

#include "app/GameProgram.h"
#include "battle/ui/BattleScreen.h"
#include "battle/ui/ScaledWindow.h"
#include "battle/ui/ScreenFixture.h"
#include "core/Cp1251.h"
#include "support/ui/GameFolder.h"
#include "support/ui/ModalAnswerer.h"

namespace tv::test {
namespace {

TEST(RussianButtons, NoDialogOfAnEpisodeReadsEnglish) {
  GameFolder folder;
  for (const char* file : {"Vesk/1.bxs", "Vesk/1.bmp", "Vesk/e"}) folder.copyFile(file);
  writeFile(folder / "Vesk/1.txt", Utf8ToCp1251("Первая часть&Вторая часть"));
  std::filesystem::create_directories(folder / "FightLogs");
  ui::GameProgram program(folder.path(), "taliveria", StartupOptions{});
  int quits = 0;
  program.onQuit = [&] { ++quits; };
  ModalAnswerer answerer;
  int choosers = 0;
  answerer.onChooser = [&](ui::ChooserForm& form) {
    if (++choosers > 1) return form.cancel();
    form.list()->setCurrentRow(0);
    form.confirmButton()->click();
  };
  program.start();
  Game& g = program.game();
  ASSERT_TRUE(waitUntil([&] { return g.FightActive && !g.Busy; }, 20000));
  for (const auto& [key, modifiers] :
       {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_F12, Qt::NoModifier},
        std::pair{Qt::Key_Return, Qt::AltModifier}}) {
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(&program.screen(), &release);
  }
  EXPECT_EQ(answerer.seen.size(), 5u);  // two of the intro, three of the keys
  EXPECT_EQ(answerer.choosersSeen, 1);
  for (const char* expected : {"Бой", "Выход", "ОК", "Отмена"})
    EXPECT_NE(std::find(answerer.captions.begin(), answerer.captions.end(), expected),
              answerer.captions.end())
        << expected;
  for (const std::string& caption : answerer.captions)
    EXPECT_FALSE(HasLatinLetter(caption)) << caption;
  program.window().close();
  EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace tv::test

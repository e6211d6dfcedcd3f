// The chooser window on the offscreen platform: the open episodes listed, the statistics and the
// button captions of the selected one, the choice handed back, "Выход" and the frame's close
// button, Enter for the default button, and the personage files with a typed name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/EpisodeTables.h"
#include "core/StartUp.h"
#include "situations/GameStart.h"
#include "situations/ui/ChooserWindow.h"
#include "support/Recording.h"
#include "support/TestFolder.h"

namespace tv::test {
namespace {

using ui::ChooserForm;
using ui::RunChooserWindow;

class ChooserWindowTest : public ::testing::Test {
 protected:
  ChooserWindowTest() {
    InitialiseGame(g, StartupOptions{});
    g.Files.ProgramFolder = folder.path();
    g.Files.CurrentFolder = folder.path();
    g.setView(&view);
    std::filesystem::create_directories(folder / "Vesk");
    std::filesystem::create_directories(folder / "FightLogs");  // not the first run
    for (const char* id : {"1", "2", "4"}) {
      writeFile(folder / "Vesk" / (std::string(id) + ".txt"), "intro");
      writeFile(folder / "Vesk" / (std::string(id) + ".bxs"), "");
    }
  }
  ChooserRequest episodes(const std::string& name) {
    return {"*.bxs", (folder / "Vesk").string(), name, false};
  }
  // Opens the window, lets `act` play with its form, returns the result.
  ChooserResult run(const ChooserRequest& request, std::function<void(ChooserForm&)> act) {
    QTimer::singleShot(30, [act] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<ChooserForm*>(w);
        if (!form) form = w->findChild<ChooserForm*>();
        if (form) {
          act(*form);
          return;
        }
      }
      ADD_FAILURE() << "no chooser window";
    });
    return RunChooserWindow(g, request, 1.0, nullptr);
  }

  Game g;
  RecordingView view;
  TestFolder folder;
};

TEST_F(ChooserWindowTest, ListsTheOpenEpisodesAndReturnsTheChosenOne) {
  writeFile(folder / "Vesk/2.stat", "");
  std::vector<std::string> listed;
  std::string caption;
  const ChooserResult result = run(episodes("1"), [&](ChooserForm& form) {
    for (int i = 0; i < form.list()->count(); ++i)
      listed.push_back(form.list()->item(i)->text().toStdString());
    EXPECT_EQ(form.list()->currentRow(), 0);  // preselected by the name given
    form.list()->setCurrentRow(1);
    caption = form.confirmButton()->text().toStdString();
    EXPECT_EQ(form.cancelButton()->text().toStdString(), "Выход");
    EXPECT_TRUE(form.text()->isReadOnly());
    EXPECT_EQ(form.text()->text().toStdString(), "Проведено менее двенадцати боёв");
    QTest::mouseClick(form.confirmButton(), Qt::LeftButton);
  });
  EXPECT_EQ(listed, (std::vector<std::string>{"1. Первый контакт", "2. Встреча в парке"}));
  EXPECT_EQ(caption, "Бой");
  EXPECT_TRUE(result.OKCancel);
  EXPECT_EQ(result.FileName, "2");
  EXPECT_EQ(g.Episode, Episode::ParkMeeting);
}

TEST_F(ChooserWindowTest, EnterPressesTheDefaultButton) {
  // The key reaches the window where the keyboard is, as a player's would.
  const ChooserResult result = run(episodes(""), [](ChooserForm& form) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : form.list(), Qt::Key_Return);
    if (!form.model().ReadySelect) form.cancel();  // Enter did nothing: no choice, no hang
  });
  EXPECT_TRUE(result.OKCancel);
  EXPECT_EQ(result.FileName, "2");  // the newest open episode, preselected

  // Nothing to confirm: Enter does nothing, and the window stays until it is left.
  bool stayed = false;
  const ChooserResult nothing =
      run({"*.bxp", (folder / "none").string(), "", false}, [&stayed](ChooserForm& form) {
        QTest::keyClick(form.list(), Qt::Key_Enter);
        stayed = !form.model().ReadySelect;
        form.cancel();
      });
  EXPECT_TRUE(stayed);
  EXPECT_FALSE(nothing.OKCancel);
}

TEST_F(ChooserWindowTest, ExitAndTheFrameButtonReturnNoChoice) {
  EXPECT_FALSE(run(episodes(""), [](ChooserForm& form) {
                 QTest::mouseClick(form.cancelButton(), Qt::LeftButton);
               }).OKCancel);
  EXPECT_FALSE(run(episodes(""), [](ChooserForm&) {
                 QApplication::activeModalWidget()->close();  // the frame's close button
               }).OKCancel);
}

TEST_F(ChooserWindowTest, TheLastEpisodeIsTheFinal) {
  for (const char* id : {"3", "5", "6", "7"}) {
    writeFile(folder / "Vesk" / (std::string(id) + ".txt"), "intro");
    writeFile(folder / "Vesk" / (std::string(id) + ".bxs"), "");
  }
  std::string caption;
  run(episodes(""), [&](ChooserForm& form) {
    EXPECT_EQ(form.list()->currentRow(), 6);  // the newest open episode
    caption = form.confirmButton()->text().toStdString();
    form.cancel();
  });
  EXPECT_EQ(caption, "Финал");
}

TEST_F(ChooserWindowTest, SavingAPersonageTakesATypedNameAndRefusesAPath) {
  std::filesystem::create_directories(folder / "Personages");
  writeFile(folder / "Personages/kirill.bxp", "");
  const ChooserRequest request{"*.bxp", (folder / "Personages").string(), "Новый", true};
  std::vector<std::string> listed;
  const ChooserResult result = run(request, [&](ChooserForm& form) {
    for (int i = 0; i < form.list()->count(); ++i)
      listed.push_back(form.list()->item(i)->text().toStdString());
    EXPECT_FALSE(form.text()->isReadOnly());
    form.text()->clear();
    QTest::keyClicks(form.text(), "../x");
    QTest::mouseClick(form.confirmButton(), Qt::LeftButton);  // refused, the window stays
    EXPECT_FALSE(form.model().ReadySelect);
    form.text()->clear();
    QTest::keyClicks(form.text(), "hero");
    QTest::mouseClick(form.confirmButton(), Qt::LeftButton);
  });
  EXPECT_EQ(listed, std::vector<std::string>{"kirill"});
  EXPECT_EQ(view.callsStartingWith("ShowMessage").size(), 1u);
  EXPECT_TRUE(result.OKCancel);
  EXPECT_EQ(result.FileName, "hero");
}

}  // namespace
}  // namespace tv::test

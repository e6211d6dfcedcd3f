// The settings window through the program's windows:
// - opened with the chooser's gear, every change holds at once (sound, loudness, music, the
//   field aids, the tips) and is kept in Taliveria.ini, its captions Russian;
// - the tips already seen can be shown again;
// - opened from the main menu, a zoom chosen sets the window's size;
// - F11 switches full screen and back and keeps it, as the window's box does;
// - a run silenced by -s keeps the player's sound in the file whatever else changes;
// - the kept settings hold at the next start, where the command line wins for its run;
// - the zoom a window opens at for each choice and screen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>

#include "app/GameProgram.h"
#include "battle/ui/BattleScreen.h"
#include "battle/ui/ScaledWindow.h"
#include "battle/ui/ScreenFixture.h"
#include "core/Cp1251.h"
#include "core/StartUp.h"
#include "core/ui/Audio.h"
#include "situations/ui/SettingsWindow.h"
#include "support/ui/GameFolder.h"
#include "support/ui/ModalAnswerer.h"

namespace tv::test {
namespace {

// Runs `act` on the settings window once it shows.
void onSettings(const std::function<void(ui::SettingsForm&)>& act) {
  auto* poll = new QTimer;
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    auto* dialog = qobject_cast<ui::ZoomedDialog*>(QApplication::activeModalWidget());
    auto* form = dialog ? qobject_cast<ui::SettingsForm*>(dialog->form()) : nullptr;
    if (!form || !dialog->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    act(*form);
  });
  poll->start();
}

std::string savedSettings(const GameFolder& folder) {
  return Cp1251ToUtf8(readFile(folder / "Taliveria.ini"));
}

class SettingsTest : public ScreenTest {};

TEST_F(SettingsTest, TheChoosersGearOpensThemAndEveryChangeHoldsAtOnceAndIsKept) {
  writeFile(folder / "Vesk/1.txt", Utf8ToCp1251("Вступление"));
  std::filesystem::create_directories(folder / "FightLogs");
  program = std::make_unique<ui::GameProgram>(folder.path(), "taliveria", StartupOptions{});
  program->onQuit = [this] { ++quits; };
  ModalAnswerer answerer;
  std::vector<std::string> captions;
  answerer.onChooser = [&](ui::ChooserForm& chooser) {
    ASSERT_TRUE(chooser.settingsButton()->isVisible());
    onSettings([&](ui::SettingsForm& s) {
      captions = VisibleButtonCaptions(&s);
      s.soundBox()->click();
      s.soundVolume()->setValue(30);
      s.musicVolume()->setValue(45);
      s.musicBox()->click();
      s.gridBox()->click();
      s.tipsBox()->click();
      QTest::keyClick(s.closeButton(), Qt::Key_Escape);
    });
    chooser.settingsButton()->click();  // returns once the settings are closed
    chooser.cancel();
  };
  program->start();
  ASSERT_TRUE(waitUntil([this] { return quits == 1; }));
  EXPECT_FALSE(g().Options.SoundOn);
  EXPECT_FALSE(g().preferences.MusicOn);
  EXPECT_TRUE(g().preferences.ShowGrid);
  EXPECT_FALSE(g().preferences.TipsOn);
  // The loudness reaches the mixer at once (the tests' sound driver is SDL's dummy one).
  ASSERT_TRUE(program->audio().deviceOpen());
  EXPECT_EQ(program->audio().soundVolume(), 30);
  EXPECT_EQ(program->audio().musicVolume(), 45);
  const std::string saved = savedSettings(folder);
  for (const char* line : {"Sound=0\r\n", "SoundVolume=30\r\n", "Music=0\r\n", "MusicVolume=45\r\n",
                           "ShowGrid=1\r\n", "Tips=0\r\n"})
    EXPECT_NE(saved.find(line), std::string::npos) << line << " in " << saved;
  EXPECT_GE(captions.size(), 7u);
  for (const std::string& caption : captions)
    EXPECT_FALSE(IsEnglishButtonCaption(caption)) << caption;
}

TEST_F(SettingsTest, TheMainMenusSettingsSetTheWindowsZoom) {
  startIdle();
  ui::ScaledWindow& window = program->window();
  window.resize(960, 720);  // the player made the window larger
  ASSERT_TRUE(waitUntil([&] { return window.zoom() == 1.5; }));
  ModalAnswerer answerer;
  answerer.menuChoices = {"Настройки"};
  onSettings([&](ui::SettingsForm& s) {
    s.zoomList()->setCurrentIndex(1);  // "1×"
    s.closeButton()->click();
  });
  QTest::mouseClick(field(), Qt::RightButton, Qt::NoModifier, QPoint(600, 30));  // empty ground
  EXPECT_EQ(window.zoomChoice(), 1);
  EXPECT_TRUE(waitUntil([&] { return window.size() == QSize(640, 480) && window.zoom() == 1.0; }));
  EXPECT_NE(savedSettings(folder).find("Zoom=1\r\n"), std::string::npos);
}

TEST_F(SettingsTest, TheTipsSeenCanBeShownAgain) {
  startIdle();
  g().preferences.TipsOn = false;
  g().preferences.TipsShown = {"start", "move"};
  ModalAnswerer answerer;
  answerer.menuChoices = {"Настройки"};
  bool enabledBefore = false;
  onSettings([&](ui::SettingsForm& s) {
    enabledBefore = s.tipsAgainButton()->isEnabled();
    s.tipsAgainButton()->click();
    EXPECT_FALSE(s.tipsAgainButton()->isEnabled());
    EXPECT_TRUE(s.tipsBox()->isChecked());
    s.closeButton()->click();
  });
  QTest::mouseClick(field(), Qt::RightButton, Qt::NoModifier, QPoint(600, 30));  // empty ground
  EXPECT_TRUE(enabledBefore);
  EXPECT_TRUE(g().preferences.TipsOn);
  EXPECT_TRUE(g().preferences.TipsShown.empty());
  const std::string saved = savedSettings(folder);
  EXPECT_NE(saved.find("Tips=1\r\nTipsShown=\r\n"), std::string::npos) << saved;
}

TEST_F(SettingsTest, F11SwitchesFullScreenAndBackAndKeepsIt) {
  startIdle();
  ui::ScaledWindow& window = program->window();
  const auto pressF11 = [this] {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier);
    QApplication::sendEvent(&screen(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F11, Qt::NoModifier);
    QApplication::sendEvent(&screen(), &release);
  };
  pressF11();
  EXPECT_TRUE(waitUntil([&] { return window.isFullScreen(); }));
  EXPECT_TRUE(g().Options.FullScreen);
  EXPECT_NE(savedSettings(folder).find("FullScreen=1\r\n"), std::string::npos);
  pressF11();
  EXPECT_TRUE(waitUntil([&] { return !window.isFullScreen(); }));
  EXPECT_FALSE(g().Options.FullScreen);
  EXPECT_NE(savedSettings(folder).find("FullScreen=0\r\n"), std::string::npos);
}

TEST_F(SettingsTest, TheWindowsFullScreenBoxSwitchesTheWindowWhileASilencedRunStaysUnkept) {
  writeFile(folder / "Taliveria.ini", "[Taliveria]\r\nSound=1\r\nFullScreen=0\r\n");
  program = std::make_unique<ui::GameProgram>(folder.path(), "taliveria", ParseCommandLine("-s"));
  program->onQuit = [] {};
  program->setLoadCommand([](Game&, bool) { return LoadOutcome::Started; });
  program->start();
  ASSERT_TRUE(waitUntil([this] { return !g().Busy && g().LiveOutput; }));
  ui::ScaledWindow& window = program->window();
  ModalAnswerer answerer;
  bool soundShown = true;
  const auto withSettings = [&](const std::function<void(ui::SettingsForm&)>& act) {
    answerer.menuChoices = {"Настройки"};
    onSettings([&, act](ui::SettingsForm& s) {
      act(s);
      QTest::keyClick(&s, Qt::Key_Escape);
    });
    QTest::mouseClick(field(), Qt::RightButton, Qt::NoModifier, QPoint(600, 30));  // empty ground
  };
  withSettings([&](ui::SettingsForm& s) {
    soundShown = s.soundBox()->isChecked();
    s.fullScreenBox()->click();
    s.musicVolume()->setValue(20);
  });
  EXPECT_FALSE(soundShown);
  EXPECT_TRUE(waitUntil([&] { return window.isFullScreen(); }));
  std::string saved = savedSettings(folder);
  for (const char* line : {"FullScreen=1\r\n", "MusicVolume=20\r\n", "Sound=1\r\n"})
    EXPECT_NE(saved.find(line), std::string::npos) << line << " in " << saved;
  EXPECT_FALSE(g().Options.SoundOn);

  withSettings([](ui::SettingsForm& s) { s.fullScreenBox()->click(); });
  EXPECT_TRUE(waitUntil([&] { return !window.isFullScreen(); }));
  saved = savedSettings(folder);
  EXPECT_NE(saved.find("FullScreen=0\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Sound=1\r\n"), std::string::npos) << saved;
}

TEST_F(SettingsTest, TheKeptSettingsHoldAtTheNextStartAndTheCommandLineWinsForItsRun) {
  writeFile(folder / "Taliveria.ini", "[Taliveria]\r\nSound=0\r\nFullScreen=1\r\nZoom=1\r\n");
  program = std::make_unique<ui::GameProgram>(folder.path(), "taliveria", StartupOptions{});
  EXPECT_FALSE(g().Options.SoundOn);
  EXPECT_TRUE(g().Options.FullScreen);
  program = std::make_unique<ui::GameProgram>(folder.path(), "taliveria", ParseCommandLine("-w"));
  EXPECT_FALSE(g().Options.FullScreen);
  program->onQuit = [] {};
  program->setLoadCommand([](Game&, bool) { return LoadOutcome::Started; });
  program->start();
  EXPECT_FALSE(program->window().isFullScreen());
  EXPECT_EQ(program->window().zoomChoice(), 1);
  // The run's window is no choice of the player's: the file keeps what it had.
  EXPECT_NE(savedSettings(folder).find("FullScreen=1\r\n"), std::string::npos);
}

TEST(WindowZoom, AWindowOpensAtTheZoomChosenAsFarAsTheScreenHoldsIt) {
  struct Case {
    QSize available;
    int choice;
    int zoom;
  };
  const QSize form(640, 480);
  for (const Case& c :
       {Case{{2560, 1600}, 0, 3}, Case{{2560, 1600}, 2, 2}, Case{{2560, 1600}, 3, 3},
        Case{{2560, 1600}, 4, 3}, Case{{3840, 2160}, 4, 4}, Case{{1920, 1080}, 3, 2},
        Case{{800, 600}, 2, 1}, Case{{600, 400}, 1, 1}}) {
    EXPECT_EQ(ui::ScaledWindow::windowZoom(form, c.available, c.choice), c.zoom)
        << c.available.width() << "x" << c.available.height() << " choice " << c.choice;
  }
}

}  // namespace
}  // namespace tv::test

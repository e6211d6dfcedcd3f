// The settings window's controls as the player handles them, on the offscreen platform: each box
// clicked and pressed with Space, the loudness moved with the keys, the zoom chosen with the
// arrows, Enter, Escape and "Закрыть" closing it; every change reaches the game at once and asks
// the program to apply and keep it, while the run's -s shows and stays as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "core/PlayerSettings.h"
#include "core/StartUp.h"
#include "situations/GameStart.h"
#include "situations/ui/SettingsWindow.h"
#include "support/Recording.h"

namespace tv::test {
namespace {

using ui::SettingsForm;

class SettingsFormTest : public ::testing::Test {
 protected:
  // The view is attached after the initialisation, so changes() counts only what is reported to it
  // from then on.
  SettingsFormTest() {
    InitialiseGame(g, StartupOptions{});
    g.setView(&view);
  }
  // The form on the screen, as the player meets it.
  SettingsForm& shown() {
    // A second call in the same test replaces the form and destroys the earlier one, so references
    // to that form or its controls must not be used afterwards.
    form = std::make_unique<SettingsForm>(g);
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    return *form;
  }
  long changes() const {
    return static_cast<long>(view.callsStartingWith("PreferencesChanged").size());
  }
  // Looks for a visible label with exactly this text. It needs shown() first: before that there is
  // no form, and labels of a hidden window do not count as visible.
  bool percentShown(const QString& text) const {
    for (const QLabel* label : form->findChildren<QLabel*>())
      if (label->isVisible() && label->text() == text) return true;
    return false;
  }

  Game g;
  RecordingView view;
  // Declared last so that it is destroyed first, while the game it was built with still exists.
  std::unique_ptr<SettingsForm> form;
};

// A click on the box itself, where its square is drawn.
void clickBox(QCheckBox* box) {
  // The style is asked where it draws the square for this box's size and state. Without a
  // position, mouseClick would aim at the middle of the widget, which can lie past the caption
  // when the layout stretches the box.
  QStyleOptionButton option;
  option.initFrom(box);
  const QRect square = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, square.center());
}

TEST_F(SettingsFormTest, EveryBoxTurnsItsSettingOverAtOnceByClickAndBySpace) {
  struct Case {
    const char* caption;
    // A pointer to the form's accessor, so that one loop can serve all the boxes.
    QCheckBox* (SettingsForm::*box)() const;
    // Reads the setting from the game, not from the box. For the sound and the full screen it is
    // true only when both the run's option and the saved preference are on.
    std::function<bool(const Game&)> setting;
  };
  const Case cases[] = {
      {"Звук", &SettingsForm::soundBox,
       [](const Game& g) { return g.Options.SoundOn && g.preferences.SoundOn; }},
      {"Музыка", &SettingsForm::musicBox, [](const Game& g) { return g.preferences.MusicOn; }},
      {"Полный экран (F11)", &SettingsForm::fullScreenBox,
       [](const Game& g) { return g.Options.FullScreen && g.preferences.FullScreen; }},
      {"Показывать, куда можно дойти", &SettingsForm::reachBox,
       [](const Game& g) { return g.preferences.ShowReach; }},
      {"Показывать клетки поля", &SettingsForm::gridBox,
       [](const Game& g) { return g.preferences.ShowGrid; }},
      {"Подсказки в бою", &SettingsForm::tipsBox,
       [](const Game& g) { return g.preferences.TipsOn; }},
  };
  SettingsForm& s = shown();
  for (const Case& c : cases) {
    QCheckBox* box = (s.*c.box)();
    EXPECT_EQ(box->text().toStdString(), c.caption);
    const bool before = box->isChecked();
    // The starting value is read from the box and compared with the game, so the test depends on
    // no particular defaults.
    EXPECT_EQ(c.setting(g), before) << c.caption;
    const long changesBefore = changes();
    clickBox(box);
    EXPECT_EQ(box->isChecked(), !before) << c.caption;
    EXPECT_EQ(c.setting(g), !before) << c.caption;
    // Counted from the value before the click: one report for the click, a second for Space. A box
    // that reported twice or not at all would fail here.
    EXPECT_EQ(changes(), changesBefore + 1) << c.caption;
    box->setFocus();
    // Space turns the box back, so each case leaves its setting as it found it.
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(box->isChecked(), before) << c.caption;
    EXPECT_EQ(c.setting(g), before) << c.caption;
    EXPECT_EQ(changes(), changesBefore + 2) << c.caption;
  }
}

TEST_F(SettingsFormTest, TheLoudnessMovesWithTheKeysAndShowsItsPercent) {
  struct Case {
    Qt::Key key;
    // The sound volume expected after the key. The cases build on each other from 50: Right adds 5
    // (55), Page Up adds 20 (75), End goes to 100, Left takes 5 (95), Home goes to 0. Reordering
    // them changes the expected numbers.
    int sound;
  };
  g.preferences.SoundVolume = 50;
  g.preferences.MusicVolume = 70;
  SettingsForm& s = shown();
  EXPECT_TRUE(percentShown(QStringLiteral("50 %")));
  EXPECT_TRUE(percentShown(QStringLiteral("70 %")));
  s.soundVolume()->setFocus();
  for (const Case& c : {Case{Qt::Key_Right, 55}, Case{Qt::Key_PageUp, 75}, Case{Qt::Key_End, 100},
                        Case{Qt::Key_Left, 95}, Case{Qt::Key_Home, 0}}) {
    QTest::keyClick(s.soundVolume(), c.key);
    EXPECT_EQ(g.preferences.SoundVolume, c.sound) << c.key;
    // Only %1 is replaced and the lone percent sign stays, so 55 is looked up as "55 %".
    EXPECT_TRUE(percentShown(QStringLiteral("%1 %").arg(c.sound))) << c.key;
  }
  // The two sliders must not affect each other: the music is still at 70 here, then Page Down
  // takes 20 and leaves 50 while the sound stays at 0.
  EXPECT_EQ(g.preferences.MusicVolume, 70);
  s.musicVolume()->setFocus();
  QTest::keyClick(s.musicVolume(), Qt::Key_PageDown);
  EXPECT_EQ(g.preferences.MusicVolume, 50);
  EXPECT_EQ(g.preferences.SoundVolume, 0);
}

TEST_F(SettingsFormTest, TheZoomIsChosenWithTheArrowsFromAutomaticToFourfold) {
  g.preferences.Zoom = 0;
  SettingsForm& s = shown();
  QComboBox* zoom = s.zoomList();
  QStringList entries;
  for (int i = 0; i < zoom->count(); ++i) entries << zoom->itemText(i);
  // The stored zoom is the index in this list: 0 for automatic, 1 to 4 for the factor. Inserting
  // or moving an entry would change what a saved number means.
  EXPECT_EQ(entries, (QStringList{"автоматически", "1×", "2×", "3×", "4×"}));
  EXPECT_EQ(zoom->currentIndex(), 0);
  zoom->setFocus();
  for (int choice = 1; choice <= 4; ++choice) {
    QTest::keyClick(zoom, Qt::Key_Down);
    EXPECT_EQ(g.preferences.Zoom, choice);
  }
  QTest::keyClick(zoom, Qt::Key_Down);  // no fifth choice
  EXPECT_EQ(g.preferences.Zoom, 4);
  QTest::keyClick(zoom, Qt::Key_Home);
  EXPECT_EQ(g.preferences.Zoom, 0);
}

TEST_F(SettingsFormTest, EnterEscapeAndTheCloseButtonCloseItWithoutAChange) {
  struct Case {
    const char* how;
    std::function<void(SettingsForm&)> act;
  };
  const Case cases[] = {
      {"Enter", [](SettingsForm& s) { QTest::keyClick(&s, Qt::Key_Return); }},
      {"keypad Enter",
       [](SettingsForm& s) { QTest::keyClick(&s, Qt::Key_Enter, Qt::KeypadModifier); }},
      {"Escape", [](SettingsForm& s) { QTest::keyClick(&s, Qt::Key_Escape); }},
      {"Закрыть", [](SettingsForm& s) { QTest::mouseClick(s.closeButton(), Qt::LeftButton); }},
  };
  for (const Case& c : cases) {
    // Each case gets a new form, since the one before it has already been closed.
    SettingsForm& s = shown();
    EXPECT_EQ(s.closeButton()->text().toStdString(), "Закрыть");
    int finished = 0;
    QObject::connect(&s, &SettingsForm::finished, [&] { ++finished; });
    c.act(s);
    // Exactly one signal is expected, so a key handled twice fails as well as one that is ignored.
    EXPECT_EQ(finished, 1) << c.how;
  }
  // The view records across all four cases, so this one check covers every way of closing.
  EXPECT_EQ(changes(), 0);
}

TEST_F(SettingsFormTest, ARunSilencedByTheCommandLineShowsSilentAndStaysSoWhenOtherThingsChange) {
  g.preferences.SoundOn = true;
  g.Options.SoundOn = false;  // -s
  SettingsForm& s = shown();
  // The box shows the state of this run, not the saved preference, which is still on.
  EXPECT_FALSE(s.soundBox()->isChecked());
  // Changing the music and the loudness must neither bring the sound back in this run nor write
  // its silence into the saved preference.
  clickBox(s.musicBox());
  s.soundVolume()->setFocus();
  QTest::keyClick(s.soundVolume(), Qt::Key_Left);
  EXPECT_FALSE(g.Options.SoundOn);
  EXPECT_TRUE(g.preferences.SoundOn);
  clickBox(s.soundBox());  // the player's own choice holds for the run and is kept
  EXPECT_TRUE(g.Options.SoundOn);
  EXPECT_TRUE(g.preferences.SoundOn);
}

TEST_F(SettingsFormTest, ASwitchTurnedByItsKeyWhileTheWindowIsUpShowsThere) {
  SettingsForm& s = shown();
  const bool full = s.fullScreenBox()->isChecked();
  const long changesBefore = changes();
  // This call makes the one report counted at the end. A check box set from code emits toggled
  // just as a clicked one does, so showValues() has to refresh the boxes without reporting.
  ToggleSetting(g, &Preferences::FullScreen);  // F11
  s.showValues();
  EXPECT_EQ(s.fullScreenBox()->isChecked(), !full);
  // Showing the values again is no change of the player's.
  EXPECT_EQ(changes(), changesBefore + 1);
}

TEST_F(SettingsFormTest, ItsButtonsKeepRoomBesideTheirCaptions) {
  SettingsForm& s = shown();
  for (const QPushButton* b : {s.tipsAgainButton(), s.closeButton()}) {
    const int caption = b->fontMetrics().horizontalAdvance(b->text());
    // Twelve pixels on each side: a caption 60 pixels wide needs a button of at least 84.
    EXPECT_GE(b->width(), caption + 2 * 12) << b->text().toStdString();
  }
}

TEST_F(SettingsFormTest, ShowingTheTipsAgainIsOfferedOnlyOnceSomeWereSeen) {
  g.preferences.TipsShown.clear();
  EXPECT_FALSE(shown().tipsAgainButton()->isEnabled());
  g.preferences.TipsOn = false;
  g.preferences.TipsShown = {"start"};
  // A new form is built because the preferences were changed directly after the first one was
  // shown.
  SettingsForm& s = shown();
  ASSERT_TRUE(s.tipsAgainButton()->isEnabled());
  // One click has to do four things: turn the tips on, forget those already seen, refresh the tips
  // box and disable the button itself.
  QTest::mouseClick(s.tipsAgainButton(), Qt::LeftButton);
  EXPECT_TRUE(g.preferences.TipsOn);
  EXPECT_TRUE(g.preferences.TipsShown.empty());
  EXPECT_TRUE(s.tipsBox()->isChecked());
  EXPECT_FALSE(s.tipsAgainButton()->isEnabled());
}

}  // namespace
}  // namespace tv::test

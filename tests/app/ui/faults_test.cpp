// Faults a player can meet, through the program's real windows on the offscreen platform:
// - the program started outside its game folder: the message box before any window, OK ends it;
// - no audio device, or no soundfont: the game plays silent with no error of its own, and the
//   chooser's "!" tells that the music is off;
// - a damaged situation chosen in the chooser: the message, then the idle screen, and the
//   program goes on;
// - an episode without its background picture starts on the background it had.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameFolderCheck.h"
#include "app/GameProgram.h"
#include "battle/ui/BattleScreen.h"
#include "battle/ui/ScaledWindow.h"
#include "battle/ui/ScreenFixture.h"
#include "core/ui/Audio.h"
#include "core/ui/EventPacing.h"
#include "situations/Chooser.h"
#include "situations/LoadSituation.h"
#include "support/TestFolder.h"
#include "support/ui/LoadCount.h"
#include "support/ui/ModalAnswerer.h"

namespace tv::test {
namespace {

// --- the game folder ---

struct FolderAnswer {
  const char* name;
  QMessageBox::StandardButton answer;
  bool starts;
};

class StartedOutsideTheGameFolder : public ::testing::TestWithParam<FolderAnswer> {};

TEST_P(StartedOutsideTheGameFolder, AsksBeforeAnyWindowAndOkEndsTheProgram) {
  TestFolder folder;
  ModalAnswerer answerer;
  answerer.script({GetParam().answer});
  EXPECT_EQ(ui::GameFolderAccepted(folder.path(), "taliveria"), GetParam().starts);
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].text,
            "Пожалуйста, переместите файл taliveria в папку с игрой и запустите его оттуда.");
  EXPECT_EQ(answerer.seen[0].title, "Таливерия");
  EXPECT_EQ(answerer.seen[0].icon, QMessageBox::Critical);
  EXPECT_TRUE(answerer.seen[0].hasCancel);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));  // nothing written anywhere
}

INSTANTIATE_TEST_SUITE_P(Answers, StartedOutsideTheGameFolder,
                         ::testing::Values(FolderAnswer{"Ok", QMessageBox::Ok, false},
                                           FolderAnswer{"Cancel", QMessageBox::Cancel, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameFolderCheck, InsideTheGameFolderNothingIsAsked) {
  GameFolder folder;
  ModalAnswerer answerer;
  EXPECT_TRUE(ui::GameFolderAccepted(folder.path(), "taliveria"));
  EXPECT_TRUE(answerer.seen.empty());
}

// --- the program with its real chooser ---

class FaultsTest : public ScreenTest {
 protected:
  FaultsTest() {
    for (const char* file : {"Vesk/1.bxs", "Vesk/1.txt", "Vesk/1.mid"}) folder.copyFile(file);
    std::filesystem::create_directories(folder / "FightLogs");  // not the first run
  }
  void startWithChooser(const std::string& soundFont = ui::Audio::DefaultSoundFont) {
    program = std::make_unique<ui::GameProgram>(folder.path(), "taliveria", StartupOptions{},
                                                std::filesystem::path{}, soundFont);
    program->onQuit = [this] { ++quits; };
    loadCount.countOn(*program);
    program->start();
  }
  static void choose(ui::ChooserForm& form, int row) {
    form.list()->setCurrentRow(row);
    form.confirmButton()->click();
  }
  bool playersTurn() {
    return g().FightActive && !g().Busy && g().CurrentFighter > 0 &&
           isTrue(g().F(g().CurrentFighter).Human);
  }
  LoadCount loadCount;
};

// The audio driver SDL is told to use, for one test.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    m_old = old ? old : "";
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() { setenv("SDL_AUDIODRIVER", m_old.c_str(), 1); }

 private:
  std::string m_old;
};

// The soundfont the program is given: the system's, none, or one that is there but damaged.
enum class Font { Shipped, Missing, Garbage, CutShort };

struct SoundCase {
  const char* name;
  const char* driver;
  Font soundFont;
  bool device;  // sounds play
  bool music;   // the intro's music plays, and "!" stays hidden
};

class WithoutMusic : public FaultsTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(WithoutMusic, TheGamePlaysSilentAndTheChooserTellsWhy) {
  const SoundCase& c = GetParam();
  AudioDriver driver(c.driver);
  ModalAnswerer answerer;
  std::vector<bool> playing;
  answerer.onBox = [&](const SeenBox&) { playing.push_back(program->audio().musicPlaying()); };
  bool warned = false;
  answerer.onChooser = [&](ui::ChooserForm& form) {
    // The warning is decided once the window has been shown.
    QTimer::singleShot(50, &form, [&] {
      warned = form.midiButton()->isVisible();
      if (warned) form.midiButton()->click();  // the message box, answered
      choose(form, 0);
    });
  };
  const std::filesystem::path font = folder / "font.sf2";
  if (c.soundFont == Font::Garbage) writeFile(font, std::string(100000, '\x33'));
  if (c.soundFont == Font::CutShort) {
    const std::string whole = readFile(ui::Audio::DefaultSoundFont);
    writeFile(font, whole.substr(0, whole.size() / 3));
  }
  startWithChooser(c.soundFont == Font::Shipped ? ui::Audio::DefaultSoundFont : font.string());
  ASSERT_TRUE(waitUntil([this] { return playersTurn(); }, 20000));
  EXPECT_EQ(program->audio().deviceOpen(), c.device);
  EXPECT_EQ(program->audio().musicAvailable(), c.music);
  EXPECT_EQ(warned, !c.music);
  // The intro's boxes, and the warning the player asked for; no error of the game's own.
  std::size_t intro = 0;
  for (const SeenBox& box : answerer.seen) {
    if (box.text == MidiMissingText) {
      EXPECT_EQ(box.icon, QMessageBox::Critical);
      continue;
    }
    EXPECT_EQ(box.icon, QMessageBox::Information) << box.text;
    ++intro;
  }
  EXPECT_GT(intro, 0u);
  EXPECT_EQ(answerer.seen.size(), intro + (c.music ? 0 : 1));
  for (std::size_t i = c.music ? 0 : 1; i < playing.size(); ++i)
    EXPECT_EQ(playing[i], c.music) << "box " << i;
  EXPECT_EQ(quits, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sound, WithoutMusic,
    ::testing::Values(SoundCase{"AllThere", "dummy", Font::Shipped, true, true},
                      SoundCase{"NoAudioDevice", "no-such-driver", Font::Shipped, false, false},
                      SoundCase{"NoSoundFont", "dummy", Font::Missing, true, false},
                      SoundCase{"GarbageSoundFont", "dummy", Font::Garbage, true, false},
                      SoundCase{"SoundFontCutShort", "dummy", Font::CutShort, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A settings file that cannot be read (here a pipe, which would have kept the program from ever
// showing a window) is told once the window is up; the game goes on with the defaults.
TEST_F(FaultsTest, ASettingsFileThatIsNoFileIsToldAndTheGameGoesOnWithTheDefaults) {
  ASSERT_EQ(::mkfifo((folder / "Taliveria.ini").c_str(), 0644), 0);
  ModalAnswerer answerer;
  answerer.onChooser = [](ui::ChooserForm& form) { form.cancel(); };
  startWithChooser();
  ASSERT_TRUE(waitUntil([this] { return quits == 1; }));
  EXPECT_EQ(answerer.choosersSeen, 1);
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].text,
            "Файл настроек Taliveria.ini не прочитан: это не обычный файл, а канал или "
            "устройство. Игра идёт с настройками по умолчанию.");
  EXPECT_EQ(answerer.seen[0].icon, QMessageBox::Warning);
  EXPECT_EQ(g().settings.ArchivePassword, Settings{}.ArchivePassword);
}

// A game folder without its episodes offers an empty chooser: it says why, and "Выход" ends.
TEST_F(FaultsTest, AChooserWithoutEpisodesSaysWhy) {
  std::filesystem::remove_all(folder / "Vesk");
  ModalAnswerer answerer;
  answerer.onChooser = [](ui::ChooserForm& form) {
    QTimer::singleShot(50, &form, [&form] { form.cancel(); });
  };
  startWithChooser();
  ASSERT_TRUE(waitUntil([this] { return quits == 1; }));
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].text,
            "В папке игры нет папки Vesk с эпизодами, играть нечего. Установите игру заново.");
  EXPECT_EQ(answerer.seen[0].icon, QMessageBox::Critical);
}

// What the toolkit warns of while a test runs: an exception thrown through its handling of events
// is one such warning.
std::vector<std::string>& toolkitWarnings() {
  static std::vector<std::string> warnings;
  return warnings;
}

// The window closed while a box of the chooser waits for its answer: the reason of an empty
// chooser as it shows, or the music's warning behind "!". The chooser and the program end, and
// the close unwinds the game's calls without going through the toolkit's event handling.
struct ChooserBoxCase {
  const char* name;
  bool withoutEpisodes;  // else without a soundfont, and "!" pressed
  const char* text;
};

class ClosedDuringAChoosersBox : public FaultsTest,
                                 public ::testing::WithParamInterface<ChooserBoxCase> {};

TEST_P(ClosedDuringAChoosersBox, EndsTheChooserAndTheProgramCleanly) {
  const ChooserBoxCase& c = GetParam();
  if (c.withoutEpisodes) std::filesystem::remove_all(folder / "Vesk");
  ModalAnswerer answerer;
  answerer.onBox = [this](const SeenBox&) { program->window().close(); };
  answerer.onChooser = [&](ui::ChooserForm& form) {
    if (!c.withoutEpisodes) QTimer::singleShot(50, &form, [&form] { form.midiButton()->click(); });
  };
  toolkitWarnings().clear();
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        toolkitWarnings().push_back(text.toStdString());
      });
  startWithChooser(c.withoutEpisodes ? ui::Audio::DefaultSoundFont
                                     : (folder / "no-such-font.sf2").string());
  const bool ended = waitUntil([this] {
    return quits == 1 && program->pacing().depth() == 0 && !QApplication::activeModalWidget();
  });
  qInstallMessageHandler(previous);
  ASSERT_TRUE(ended);
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].text, c.text);
  for (const std::string& warning : toolkitWarnings())
    EXPECT_EQ(warning.find("exception"), std::string::npos) << warning;
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ClosedDuringAChoosersBox,
    ::testing::Values(
        ChooserBoxCase{"WhyTheChooserIsEmpty", true,
                       "В папке игры нет папки Vesk с эпизодами, играть нечего. Установите игру "
                       "заново."},
        ChooserBoxCase{"TheMusicsWarning", false, MidiMissingText}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FaultsTest, ADamagedSituationIsToldAndTheIdleScreenStaysUsable) {
  writeFile(folder / "Vesk/1.bxs", std::string(300, '\x7F'));
  ModalAnswerer answerer;
  answerer.onChooser = [&](ui::ChooserForm& form) {
    if (answerer.choosersSeen == 1)
      choose(form, 0);
    else
      form.cancel();
  };
  startWithChooser();
  ASSERT_TRUE(waitUntil([&] { return !answerer.seen.empty() && program->pacing().depth() == 0; }));
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].text, LoadFailedText);
  EXPECT_EQ(answerer.seen[0].icon, QMessageBox::Critical);
  // The idle screen with its editing commands, and no chooser offered again.
  EXPECT_EQ(quits, 0);
  EXPECT_FALSE(g().FightActive);
  EXPECT_FALSE(g().Busy);
  EXPECT_EQ(g().FighterCount, 0);
  EXPECT_EQ(loadCount.loads, 1);
  EXPECT_EQ(screen().command3()->text().toStdString(), "Создать");
  createAt(0, -6);
  EXPECT_EQ(g().FighterCount, 1);
  // The main menu's "Загрузить ситуацию" brings the chooser back; "Выход" there ends the game.
  answerer.menuChoices = {"Загрузить ситуацию"};
  QTest::mouseClick(field(), Qt::RightButton, Qt::NoModifier, QPoint(600, 30));
  ASSERT_TRUE(waitUntil([this] { return quits == 1; }));
  EXPECT_EQ(answerer.choosersSeen, 2);
  EXPECT_EQ(loadCount.loads, 2);
}

struct BackgroundCase {
  const char* name;
  bool pictureThere;
};

class EpisodeBackground : public FaultsTest,
                          public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(EpisodeBackground, AMissingOneLeavesTheBackgroundItHadAndTellsNothing) {
  if (GetParam().pictureThere) folder.copyFile("Vesk/1.bmp");
  ModalAnswerer answerer;
  qint64 before = 0;
  answerer.onChooser = [&](ui::ChooserForm& form) {
    before = screen().background()->pixmap().cacheKey();
    choose(form, 0);
  };
  startWithChooser();
  ASSERT_TRUE(waitUntil([this] { return playersTurn(); }, 20000));
  EXPECT_NE(before, 0);
  EXPECT_EQ(screen().background()->pixmap().cacheKey() == before, !GetParam().pictureThere);
  for (const SeenBox& box : answerer.seen)
    EXPECT_EQ(box.icon, QMessageBox::Information) << box.text;
  EXPECT_EQ(quits, 0);
}

INSTANTIATE_TEST_SUITE_P(Pictures, EpisodeBackground,
                         ::testing::Values(BackgroundCase{"Shipped", true},
                                           BackgroundCase{"Missing", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tv::test

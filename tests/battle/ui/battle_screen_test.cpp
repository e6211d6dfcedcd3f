// The battle screen driven as a player drives it, on the offscreen platform:
// - from the splash to the idle screen, also with an optional picture missing, and the stop
//   with a message when a needed one is missing;
// - creating fighters with "Создать" and a click on a cell;
// - a move with its cost mark, a blow told in the protocol, long lines wrapped there, the hot keys
//   in both layouts and from a control that has the focus, the panel's right click;
// - stacking and hit testing of two overlapping fighters.
#include <sys/stat.h>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <cctype>
#include <filesystem>

#include "battle/ui/ScreenFixture.h"
#include "core/Sprites.h"
#include "fight/BlowCatalogue.h"
#include "fight/Movement.h"
#include "support/ui/ModalAnswerer.h"

namespace tv::test {
namespace {

class BattleScreenTest : public ScreenTest {
 protected:
  int protocolLines() { return screen().protocolList()->count(); }
  std::string lastLine() {
    return screen().protocolList()->item(protocolLines() - 1)->text().toStdString();
  }
};

TEST_F(BattleScreenTest, LoadsBehindTheSplashAndComesToRest) {
  startProgram();
  EXPECT_TRUE(screen().splash()->isVisible());
  EXPECT_EQ(program->window().windowTitle().toStdString(), "Таливерия");
  ASSERT_TRUE(waitUntil([this] { return !g().Busy; }));
  EXPECT_FALSE(screen().splash()->isVisible());
  EXPECT_TRUE(g().LiveOutput);
  EXPECT_FALSE(g().Screen.Masks.empty());
  EXPECT_EQ(screen().command3()->text().toStdString(), "Создать");
  EXPECT_EQ(screen().command2()->text().toStdString(), "Начало боя");
  EXPECT_TRUE(screen().surfaceList()->isEnabled());
  EXPECT_EQ(screen().surfaceList()->currentText().toStdString(), "Спортзал");
  EXPECT_TRUE(screen().hitsCover()->isVisible());
  EXPECT_FALSE(screen().imgKnife()->pixmap().isNull());
  // The idle screen asks for the chooser once.
  EXPECT_TRUE(waitUntil([this] { return chooserRequests == 1; }));
  EXPECT_EQ(quits, 0);
}

TEST_F(BattleScreenTest, AMissingOptionalPictureIsLeftEmpty) {
  folder.copyFolder("Master.dat");
  folder.copyFolder("Critter.dat");
  std::filesystem::remove(folder / "Master.dat/Knife.gif");
  std::filesystem::remove(folder / "Critter.dat/M000Dn.ico");
  startIdle();
  EXPECT_TRUE(screen().imgKnife()->pixmap().isNull());
  // The lower half of a male child facing right is gone, and with it its figure pixels.
  for (Long row = 48; row < 96; ++row)
    for (Long col = 0; col < 48; ++col) ASSERT_FALSE(g().Screen.Masks.at(0, row, col));
  bool upperHalf = false;
  for (Long row = 0; row < 48 && !upperHalf; ++row)
    for (Long col = 0; col < 48 && !upperHalf; ++col) upperHalf = g().Screen.Masks.at(0, row, col);
  EXPECT_TRUE(upperHalf);
  EXPECT_EQ(quits, 0);
}

TEST_F(BattleScreenTest, AMissingNeededPictureStopsTheProgramNamingIt) {
  folder.copyFolder("Master.dat");
  std::filesystem::remove(folder / "Master.dat/Target.ico");
  ModalAnswerer answerer;
  startProgram();
  ASSERT_TRUE(waitUntil([this] { return quits == 1; }));
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].icon, QMessageBox::Critical);
  EXPECT_NE(answerer.seen[0].text.find("Target.ico"), std::string::npos) << answerer.seen[0].text;
  // The screen never became usable.
  EXPECT_TRUE(g().Busy);
  EXPECT_EQ(chooserRequests, 0);
}

// Every picture the screen cannot do without, and the two folders of pictures (Master.dat is
// missing only when the player answered Cancel to the game-folder check).
class NeededPicture : public ScreenTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NeededPicture, StopsTheProgramWithAMessageNamingIt) {
  const std::filesystem::path missing = GetParam();
  const std::string folderName = missing.begin()->string();
  if (missing.has_parent_path()) {
    folder.copyFolder(folderName);
    std::filesystem::remove(folder / missing.string());
  } else {
    std::filesystem::remove(folder / folderName);
  }
  ModalAnswerer answerer;
  startProgram();
  ASSERT_TRUE(waitUntil([this] { return quits == 1; }));
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].icon, QMessageBox::Critical);
  EXPECT_NE(answerer.seen[0].text.find(missing.filename().string()), std::string::npos)
      << answerer.seen[0].text;
  EXPECT_TRUE(g().Busy);
  EXPECT_EQ(chooserRequests, 0);
  EXPECT_FALSE(std::filesystem::exists(folder / "FightLogs"));
}

INSTANTIATE_TEST_SUITE_P(Files, NeededPicture,
                         ::testing::Values("Critter.dat", "Master.dat", "Master.dat/Pointer.ico",
                                           "Master.dat/Look.bmp", "Master.dat/Left.bmp",
                                           "Master.dat/Right.bmp"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// A needed picture that is there but cannot be shown is told as damaged, naming it and why;
// a damaged optional one is left empty like a missing one. None of them holds the loading up.
struct DamagedPictureCase {
  const char* name;
  const char* file;
  std::function<void(const std::filesystem::path&)> damage;
  const char* reason;  // nullptr: an optional picture, left empty without a word
};

class DamagedPicture : public ScreenTest,
                       public ::testing::WithParamInterface<DamagedPictureCase> {};

TEST_P(DamagedPicture, IsToldAsDamagedNamingIt) {
  const DamagedPictureCase& c = GetParam();
  const std::filesystem::path file = c.file;
  folder.copyFolder(file.begin()->string());
  c.damage(folder / file.string());
  ModalAnswerer answerer;
  startProgram();
  if (!c.reason) {
    ASSERT_TRUE(waitUntil([this] { return !g().Busy && g().LiveOutput; }));
    EXPECT_TRUE(answerer.seen.empty());
    EXPECT_EQ(quits, 0);
    return;
  }
  ASSERT_TRUE(waitUntil([this] { return quits == 1; }));
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].icon, QMessageBox::Critical);
  EXPECT_EQ(answerer.seen[0].text, "Файл игры не читается: " + std::string(c.file) + " — " +
                                       c.reason + ". Переустановите игру.");
  EXPECT_EQ(chooserRequests, 0);
}

void truncateToHalf(const std::filesystem::path& p) {
  std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
}
void garbage(const std::filesystem::path& p) {
  writeFile(p, std::string(3000, '\x5a'));
}
void asFolder(const std::filesystem::path& p) {
  std::filesystem::remove(p);
  std::filesystem::create_directory(p);
}
void asPipe(const std::filesystem::path& p) {
  std::filesystem::remove(p);
  ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
}
// A bitmap header that claims 60,000 x 60,000 pixels.
void absurdSize(const std::filesystem::path& p) {
  std::string bytes = readFile(p);
  for (const std::size_t at : {std::size_t{18}, std::size_t{22}}) {
    bytes[at] = '\x60';
    bytes[at + 1] = '\xea';
    bytes[at + 2] = 0;
    bytes[at + 3] = 0;
  }
  writeFile(p, bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPicture,
    ::testing::Values(DamagedPictureCase{"TruncatedTarget", "Master.dat/Target.ico", truncateToHalf,
                                         "содержимое повреждено"},
                      DamagedPictureCase{"GarbagePointer", "Master.dat/Pointer.ico", garbage,
                                         "содержимое повреждено"},
                      DamagedPictureCase{"FolderForLook", "Master.dat/Look.bmp", asFolder,
                                         "на месте файла стоит папка"},
                      DamagedPictureCase{"AbsurdSizeLeft", "Master.dat/Left.bmp", absurdSize,
                                         "содержимое повреждено"},
                      DamagedPictureCase{"PipeForRight", "Master.dat/Right.bmp", asPipe,
                                         "это не обычный файл, а канал или устройство"},
                      DamagedPictureCase{"TruncatedSurface", "Master.dat/Back3.bmp", truncateToHalf,
                                         "содержимое повреждено"},
                      DamagedPictureCase{"PipeForASprite", "Critter.dat/M000Up.ico", asPipe,
                                         nullptr},
                      DamagedPictureCase{"GarbageKnife", "Master.dat/Knife.gif", garbage, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleScreenTest, CreatesFightersOnFreeCellsOnly) {
  startIdle();
  createAt(0, -6);
  ASSERT_EQ(g().FighterCount, 1);
  const Fighter& first = g().F(1);
  EXPECT_TRUE(isTrue(first.Human));
  EXPECT_FALSE(isTrue(first.TeamA));
  EXPECT_EQ(first.Hits, first.BaseHits);
  QLabel* up = screen().critterUp(1);
  ASSERT_NE(up, nullptr);
  EXPECT_TRUE(up->isVisible());
  const PixelPoint origin = SpriteOrigin(0, -6);
  EXPECT_EQ(up->pos(), QPoint(static_cast<int>(origin.x), static_cast<int>(origin.y)));
  EXPECT_EQ(screen().critterDown(1)->pos(), up->pos() + QPoint(0, 48));

  createAt(0, -6);  // taken
  EXPECT_EQ(g().FighterCount, 1);
  createAt(4, -6);
  ASSERT_EQ(g().FighterCount, 2);
  EXPECT_FALSE(isTrue(g().F(2).Human));  // a copy of the template: the computer's, team А
  EXPECT_TRUE(isTrue(g().F(2).TeamA));
}

TEST_F(BattleScreenTest, AMoveShowsItsPriceUnderThePointerAndMovesTheFighter) {
  startIdle();
  twoFightersFaceToFace();
  startFight();
  ASSERT_EQ(g().CurrentFighter, 1);
  g().Screen.ActionMode = ActionMode::Move;
  const QPoint target = centreOf(-4, -6);
  moveEvent(target);
  QLabel* mark = screen().moveMark();
  EXPECT_TRUE(mark->isVisible());
  // The cell's centre is (260, 250); the price's corner sits 24 px left of it and 39 px up.
  EXPECT_EQ(mark->pos(), QPoint(236, 211));
  Long arrival = 0;
  const Long cost = MoveCost(g(), 1, -4, -6, arrival);
  ASSERT_LT(cost, 11);
  EXPECT_EQ(g().Screen.Marks.movePicture, cost);
  EXPECT_EQ(mark->pixmap().cacheKey(),
            screen().pictures().move[static_cast<std::size_t>(cost)].cacheKey());

  const Long pointsBefore = g().F(1).ActionPoints;
  QTest::mouseClick(field(), Qt::LeftButton, Qt::NoModifier, target);
  EXPECT_EQ(g().F(1).X, -4);
  EXPECT_EQ(g().F(1).ActionPoints, pointsBefore - cost);
  const PixelPoint origin = SpriteOrigin(-4, -6);
  EXPECT_EQ(screen().critterUp(1)->pos(),
            QPoint(static_cast<int>(origin.x), static_cast<int>(origin.y)));
  // Over the panel strip the marks go away.
  moveEvent(QPoint(300, 400));
  EXPECT_FALSE(mark->isVisible());
}

TEST_F(BattleScreenTest, ABlowIsToldInTheProtocol) {
  startIdle();
  twoFightersFaceToFace();
  startFight();
  type(QStringLiteral("1"));  // the punch, and the pointer strikes
  EXPECT_EQ(g().Screen.ActionMode, ActionMode::Strike);
  const int before = protocolLines();
  const Long points = g().F(1).ActionPoints;
  QTest::mouseClick(field(), Qt::LeftButton, Qt::NoModifier, figurePixel(2));
  EXPECT_GT(protocolLines(), before);
  EXPECT_LT(g().F(1).ActionPoints, points);
  EXPECT_NE(screen().protocolList()->item(before)->text().toStdString().find("Персонаж"),
            std::string::npos);
  // The newest line is the current one, scrolled into view, and nothing stays selected.
  EXPECT_EQ(screen().protocolList()->currentRow(), protocolLines() - 1);
  EXPECT_TRUE(screen().protocolList()->selectedItems().isEmpty());
}

// The list keeps the newest lines only, so that an evening of fights does not make it grow
// without end; the newest stays the current line, and the oldest go first.
TEST_F(BattleScreenTest, TheHistoryKeepsItsNewestLines) {
  startIdle();
  const int extra = 150;
  for (int i = 0; i < ProtocolListLines + extra; ++i)
    screen().AppendLine("строка " + std::to_string(i));
  ASSERT_EQ(protocolLines(), ProtocolListLines);
  EXPECT_EQ(lastLine(), "строка " + std::to_string(ProtocolListLines + extra - 1));
  const int keptFrom = extra;
  EXPECT_EQ(screen().protocolList()->item(0)->text().toStdString(),
            "строка " + std::to_string(keptFrom));
  EXPECT_EQ(screen().protocolList()->currentRow(), protocolLines() - 1);
  EXPECT_TRUE(screen().protocolList()->selectedItems().isEmpty());
}

TEST_F(BattleScreenTest, LongProtocolLinesWrapInsteadOfScrollingSideways) {
  startIdle();
  QListWidget* list = screen().protocolList();
  const QString longLine = QStringLiteral(
      "   Персонаж нанёс размашистый удар кулаком в незащищённое место, и противник отлетел к "
      "шведской стенке спортзала");
  screen().AppendLine("Бой начат");
  screen().AppendLine(longLine.toStdString());
  QCoreApplication::processEvents();
  const QRect shortRect = list->visualItemRect(list->item(list->count() - 2));
  const QRect longRect = list->visualItemRect(list->item(list->count() - 1));
  EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
  EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
  EXPECT_LE(longRect.width(), list->viewport()->width());
  EXPECT_GE(longRect.height(), 3 * shortRect.height());
  // The whole text fits its item as the list draws it, inside the item's margins.
  const QFontMetrics metrics(list->font());
  EXPECT_LE(
      metrics.boundingRect(QRect(0, 0, longRect.width() - 8, 1 << 20), Qt::TextWordWrap, longLine)
          .height(),
      longRect.height());
}

TEST_F(BattleScreenTest, HotKeysWorkInBothLayoutsAndFromEveryControl) {
  startIdle();
  twoFightersFaceToFace();
  startFight();
  struct Case {
    QString text;
    Byte mode;
  };
  for (const Case& c :
       {Case{"q", 1}, Case{"w", 0}, Case{"Й", 1}, Case{"ц", 0}, Case{"3", 2}, Case{"W", 0}}) {
    type(c.text);
    EXPECT_EQ(g().Screen.ActionMode, c.mode) << c.text.toStdString();
  }
  // A control with the focus hands its keys to the screen as well.
  screen().command2()->setFocus();
  type(QStringLiteral("й"), screen().command2());
  EXPECT_EQ(g().Screen.ActionMode, ActionMode::Examine);
  type(QStringLiteral("1"), screen().surfaceList());
  EXPECT_EQ(g().F(1).BlowType, Punch);
  EXPECT_EQ(g().Screen.ActionMode, ActionMode::Strike);
  // "Я" ends the player's turn: its snapshot goes into the fight's archive, the computer plays.
  const std::filesystem::path archive = folder / "FightLogs" / (g().Log.FightLogName + ".zip");
  ASSERT_FALSE(std::filesystem::exists(archive));
  type(QStringLiteral("я"), screen().protocolList());
  ASSERT_TRUE(waitUntil([this] { return !g().Busy; }));
  EXPECT_TRUE(std::filesystem::exists(archive));
  EXPECT_GT(g().ComputerTurns + (g().CurrentFighter == 1 ? 1 : 0), 0);
}

// A button pressed with the keyboard runs its command while the key is still being handed on to
// it: what the command waits for (a click on a cell, the keys during computer turns) must still
// come through.
class KeyboardButtonTest : public BattleScreenTest {};

TEST_F(KeyboardButtonTest, CreateTakesTheClickOnItsCell) {
  startIdle();
  QTimer::singleShot(50, field(), [this] {
    QTest::mouseClick(field(), Qt::LeftButton, Qt::NoModifier, centreOf(0, -6));
  });
  // Should the click not come through, the window's close ends the wait.
  QTimer::singleShot(3000, &program->window(), [this] { program->window().close(); });
  pressWithSpace(screen().command3());  // "Создать"
  EXPECT_EQ(quits, 0) << "the click on the cell never reached the command";
  ASSERT_EQ(g().FighterCount, 1);
  EXPECT_EQ(g().F(1).X, 0);
  EXPECT_EQ(g().F(1).Y, -6);
}

TEST_F(KeyboardButtonTest, KeysWorkDuringTheComputerTurnsItStarted) {
  startIdle();
  createAt(-4, -6);
  createAt(4, -6);
  g().F(1).Human = False;  // nobody waits for the player: the computer plays on and on
  ModalAnswerer answerer;
  bool duringTheFight = false;
  answerer.onBox = [&](const SeenBox&) {
    duringTheFight = g().FightActive && g().Busy;
    program->window().close();
  };
  QTimer::singleShot(200, &screen(), [this] {
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&screen(), &release);  // the help
  });
  QTimer::singleShot(5000, &program->window(), [this] { program->window().close(); });
  pressWithSpace(screen().command2());  // "Начало боя"
  ASSERT_EQ(answerer.seen.size(), 1u) << "F1 did not reach the screen during the fight";
  EXPECT_TRUE(duringTheFight);
  EXPECT_EQ(answerer.seen[0].icon, QMessageBox::Information);
}

TEST_F(BattleScreenTest, APanelRightClickAdvancesTheBlowAndShowsIt) {
  startIdle();
  twoFightersFaceToFace();
  startFight();
  g().F(1).BlowType = Punch;
  QTest::mouseClick(screen().actionPanel(), Qt::RightButton, Qt::NoModifier, QPoint(200, 80));
  EXPECT_EQ(g().F(1).BlowType, Palm);
  EXPECT_EQ(g().Screen.ActionMode, ActionMode::Move);
  // The label of the chosen blow lies in front of the four others.
  const QObjectList& order = screen().actionPanel()->children();
  for (int i : {0, 2, 3, 4})
    EXPECT_LT(order.indexOf(screen().blowLabel(i)), order.indexOf(screen().blowLabel(1)));
  EXPECT_EQ(screen().blowLabel(1)->text().toStdString(), "Удар ладонью");
  EXPECT_FALSE(screen().speedBox()->isVisible());  // only the punch has a speed
}

TEST_F(BattleScreenTest, OverlappingFightersStackByRowAndAreHitByTheirFigures) {
  startIdle();
  createAt(0, -6);
  createAt(2, -6);  // 30 pixels to the right in the same screen row
  createAt(2, -8);  // one row nearer the viewer
  ASSERT_EQ(g().FighterCount, 3);
  for (Long n = 1; n <= 3; ++n) {
    g().F(n).Direction = 0;
    screen().UpdateCritter(n);
  }
  screen().ZOrders();
  // Later children are drawn over earlier ones.
  const QObjectList& order = field()->children();
  const auto position = [&](QObject* o) { return order.indexOf(o); };
  EXPECT_LT(position(screen().critterDown(1)), position(screen().critterUp(2)));
  EXPECT_LT(position(screen().critterDown(2)), position(screen().critterUp(3)));

  // Where fighter 1's figure and fighter 2's picture overlap, the press finds fighter 1 when its
  // mask is set there, although fighter 2 is drawn over it.
  const PixelPoint o1 = SpriteOrigin(0, -6), o2 = SpriteOrigin(2, -6);
  QPoint shared;
  const Long frame1 = FrameOf(g().F(1));
  for (Long x = o2.x; x < o1.x + 48 && shared.isNull(); ++x)
    for (Long y = o1.y; y < o1.y + 60 && shared.isNull(); ++y)
      if (g().Screen.Masks.at(frame1, y - o1.y, x - o1.x))
        shared = QPoint(static_cast<int>(x), static_cast<int>(y));
  ASSERT_FALSE(shared.isNull());
  QTest::mouseClick(field(), Qt::LeftButton, Qt::NoModifier, shared);
  EXPECT_EQ(g().Screen.SelectedFighter, 1);
  EXPECT_EQ(g().F(1).Direction, shared.x() > o1.x + 24 ? 1 : 5);  // outside a fight a click turns
  // A pixel on the background hits nobody.
  QTest::mouseClick(field(), Qt::LeftButton, Qt::NoModifier, QPoint(600, 20));
  EXPECT_EQ(g().Screen.SelectedFighter, 0);
}

TEST_F(BattleScreenTest, TheRightButtonOutsideAFightOpensTheMenusAndTheirCommandsRun) {
  startIdle();
  createAt(0, -6);
  createAt(4, -6);
  ModalAnswerer answerer;
  // "Переместить" waits for the next click on a cell.
  answerer.menuChoices = {"Переместить", "Удалить", "Очистить историю"};
  QTimer::singleShot(150, field(), [this] {
    QTest::mouseClick(field(), Qt::LeftButton, Qt::NoModifier, centreOf(-6, -8));
  });
  QTest::mouseClick(field(), Qt::RightButton, Qt::NoModifier, figurePixel(2));
  EXPECT_EQ(g().F(2).X, -6);
  EXPECT_EQ(g().F(2).Y, -8);
  QTest::mouseClick(field(), Qt::RightButton, Qt::NoModifier, figurePixel(2));
  EXPECT_FALSE(isTrue(g().F(2).OnField));
  EXPECT_FALSE(screen().critterUp(2)->isVisible());
  EXPECT_EQ(lastLine(), "Персонаж ушёл с поля боя");
  QTest::mouseClick(field(), Qt::RightButton, Qt::NoModifier, QPoint(600, 30));
  EXPECT_EQ(protocolLines(), 0);
  ASSERT_EQ(answerer.menusSeen.size(), 3u);
  EXPECT_EQ(answerer.menusSeen[0].front(), "Переместить");
  EXPECT_EQ(answerer.menusSeen[2].front(), "Установить правила");
}

TEST_F(BattleScreenTest, ADataFileIsFoundWhateverItsLetterCase) {
  folder.copyFolder("Master.dat");
  std::filesystem::rename(folder / "Master.dat/Target.ico", folder / "Master.dat/TARGET.ico");
  startIdle();
  EXPECT_EQ(quits, 0);
  EXPECT_FALSE(screen().curTarget()->pixmap().isNull());
}

TEST_F(BattleScreenTest, TheReleasedKeysOpenHelpAndHints) {
  startIdle();
  ModalAnswerer answerer;
  const auto release = [this](int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&screen(), &press);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(&screen(), &up);
  };
  release(Qt::Key_F1, Qt::NoModifier);
  release(Qt::Key_F12, Qt::NoModifier);
  release(Qt::Key_Return, Qt::AltModifier);
  release(Qt::Key_Return, Qt::NoModifier);  // Enter alone is no hot key
  ASSERT_EQ(answerer.seen.size(), 3u);
  EXPECT_EQ(answerer.seen[0].title, "Таливерия");
  EXPECT_NE(answerer.seen[0].text.find("Горячие клавиши: 1-5, Q, W, Z, C."), std::string::npos);
  // F12 tells this system's keys, with no word of another one.
  EXPECT_NE(answerer.seen[1].text.find("PrintScreen"), std::string::npos) << answerer.seen[1].text;
  EXPECT_EQ(answerer.seen[1].text.find("Windows"), std::string::npos);
  // Windowed: the hint names the script shipped beside the program, never a ".bat" or ".exe".
  EXPECT_NE(answerer.seen[2].text.find("640x480.sh"), std::string::npos) << answerer.seen[2].text;
  EXPECT_EQ(answerer.seen[2].text.find(".exe"), std::string::npos);
}

TEST_F(BattleScreenTest, TheAimIconTogglesTheAim) {
  startIdle();
  twoFightersFaceToFace();
  startFight();
  g().F(1).BlowType = Punch;
  g().F(1).AimInjure = False;
  screen().UpdatePicture1();
  ASSERT_TRUE(screen().imgDanger(0)->isVisible());
  QTest::mouseClick(screen().imgDanger(0), Qt::LeftButton);
  EXPECT_TRUE(isTrue(g().F(1).AimInjure));
  EXPECT_TRUE(screen().imgDanger(1)->isVisible());
  EXPECT_FALSE(screen().imgDanger(0)->isVisible());
  EXPECT_EQ(screen().imgDanger(1)->toolTip().toStdString(), "Цель: повредить");
}

}  // namespace
}  // namespace tv::test

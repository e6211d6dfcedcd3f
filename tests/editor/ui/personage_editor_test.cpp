// The personage editor window on the offscreen platform:
// - every control edited, saved to a file, changed again, loaded back: the controls come back;
// - the print-out holds the file's twenty lines (printed to a PDF file and read back);
// - OK writes the fighter's row and heals it, "Отмена" writes nothing;
// - "Рассчёт" and "~" through their questions;
// - the card during a fight: only "OK", and it goes away when that button loses the focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>

#include "battle/ui/BattleScreen.h"
#include "battle/ui/ScreenFixture.h"
#include "core/Cp1251.h"
#include "core/StartUp.h"
#include "editor/PersonageFile.h"
#include "editor/SliderRows.h"
#include "editor/ui/PersonageEditor.h"
#include "fight/CurrentCharacteristics.h"
#include "situations/GameStart.h"
#include "situations/ui/ChooserWindow.h"
#include "support/FileSizeLimit.h"
#include "support/Recording.h"
#include "support/TestFolder.h"
#include "support/ui/ModalAnswerer.h"

namespace tv::test {
namespace {

using ui::PersonageEditor;

enum Button { FromFile = 1, ToFile = 2, Print = 3, Ok = 4, Cancel = 5, Calculate = 7, Average = 8 };

PersonageEditor* openEditor() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* editor = qobject_cast<PersonageEditor*>(w); editor && editor->isVisible())
      return editor;
  }
  return nullptr;
}

class PersonageEditorTest : public ::testing::Test {
 protected:
  PersonageEditorTest() {
    InitialiseGame(g, StartupOptions{});
    g.Files.ProgramFolder = folder.path();
    g.Files.CurrentFolder = folder.path();
    g.setView(&view);
    std::filesystem::create_directories(folder / "Personages");
    g.FighterCount = 1;
    g.F(1) = g.F(0);
    g.F(1).OnField = True;
    RestoreFighter(g, 1);
  }
  // Opens the editor for row 1, lets `act` use it, and returns once it has closed.
  void run(bool card, const std::function<void(PersonageEditor&)>& act) {
    bool acted = false;
    QTimer::singleShot(30, [&] {
      PersonageEditor* editor = openEditor();
      ASSERT_NE(editor, nullptr);
      acted = true;
      act(*editor);
    });
    ui::EditorServices services;
    services.runChooser = [this](const ChooserRequest& request) {
      return ui::RunChooserWindow(g, request, 1.0, nullptr);
    };
    services.updateCritter = [this](Long n) { redrawn.push_back(n); };
    ui::RunPersonageEditor(g, 1, card, pictures, services, 1.0, nullptr);
    EXPECT_TRUE(acted);
  }
  static void click(PersonageEditor& e, int button) {
    QTest::mouseClick(e.button(button), Qt::LeftButton);
  }

  Game g;
  RecordingView view;
  TestFolder folder;
  ui::ScreenPictures pictures;
  std::vector<Long> redrawn;
};

TEST_F(PersonageEditorTest, SavingAndLoadingBackReproducesEveryControl) {
  ModalAnswerer answerer;
  answerer.onChooser = [](ui::ChooserForm& form) {
    if (!form.text()->isReadOnly()) {
      form.text()->setText(QStringLiteral("heroine"));
      emit form.text()->textEdited(form.text()->text());
    } else {
      form.list()->setCurrentRow(0);
    }
    form.confirmButton()->click();
  };
  PersonageForm saved;
  PersonageForm loaded;
  std::vector<std::string> sliderLabels;
  run(false, [&](PersonageEditor& e) {
    e.nameBox()->clear();
    QTest::keyClicks(e.nameBox(), "  Lada");
    e.sexList()->setCurrentIndex(1);
    emit e.sexList()->activated(1);
    e.ageBox()->clear();
    QTest::keyClicks(e.ageBox(), "19");
    e.dressList()->setCurrentIndex(2);
    emit e.dressList()->activated(2);
    for (const SliderRow& row : SliderRows) e.slider(row.Index)->setValue(row.Min + 1);
    saved = e.values();
    click(e, ToFile);
    ASSERT_TRUE(std::filesystem::exists(folder / "Personages/heroine.bxp"));

    e.nameBox()->setText(QStringLiteral("Другой"));
    emit e.nameBox()->textEdited(e.nameBox()->text());
    for (const SliderRow& row : SliderRows) e.slider(row.Index)->setValue(row.Max);
    click(e, FromFile);
    loaded = e.values();
    for (const SliderRow& row : SliderRows) {
      EXPECT_EQ(e.slider(row.Index)->value(), row.Min + 1) << row.Key;
      sliderLabels.push_back(e.valueLabel(row.Index)->text().toStdString());
    }
    EXPECT_EQ(e.nameBox()->text().toStdString(), "  Lada");
    EXPECT_EQ(e.sexList()->currentIndex(), 1);
    EXPECT_EQ(e.ageBox()->text().toStdString(), "19");
    EXPECT_EQ(e.ageList()->currentIndex(), 1);
    EXPECT_EQ(e.dressList()->currentIndex(), 2);
    click(e, Cancel);
  });
  EXPECT_EQ(loaded, saved);
  // Value labels: the speed row shows one more than its slider, the skills a percent sign.
  const auto rowOf = [](int index) {
    for (std::size_t i = 0; i < SliderRows.size(); ++i)
      if (SliderRows[i].Index == index) return i;
    return std::size_t{0};
  };
  EXPECT_EQ(sliderLabels[rowOf(VelocitySlider)], "5");
  EXPECT_EQ(sliderLabels[rowOf(KickSlider)], "11%");
  // "Отмена": the row is as it was.
  EXPECT_EQ(Cp1251ToUtf8(g.F(1).trimmedName()), "Персонаж");
}

TEST_F(PersonageEditorTest, ThePrintOutHoldsTheFilesTwentyLines) {
  const std::string pdf = (folder / "print.pdf").string();
  std::vector<std::string> expected;
  run(false, [&](PersonageEditor& e) {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    EXPECT_TRUE(e.printTo(printer));
    expected = PersonageLines(e.values());
    click(e, Cancel);
  });
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(10000)) << "pdftotext (poppler-utils) is needed";
  const QStringList printed =
      QString::fromUtf8(text.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  std::vector<std::string> lines;
  for (const QString& line : printed) {
    if (!line.trimmed().isEmpty() && line != QStringLiteral("\f"))
      lines.push_back(line.trimmed().toStdString());
  }
  ASSERT_EQ(expected.size(), 20u);
  EXPECT_EQ(lines, expected);
}

TEST_F(PersonageEditorTest, PrintingWithoutAPrinterTellsThePlayer) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed here";
  ModalAnswerer answerer;
  run(false, [&](PersonageEditor& e) {
    click(e, Print);
    EXPECT_TRUE(e.button(Print)->isEnabled());
    click(e, Cancel);
  });
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_NE(answerer.seen[0].text.find("Принтер не найден"), std::string::npos);
}

TEST_F(PersonageEditorTest, OkWritesTheRowAndHealsTheFighter) {
  g.F(1).Hits = 3;
  run(false, [&](PersonageEditor& e) {
    e.nameBox()->clear();
    QTest::keyClicks(e.nameBox(), "Very long name that certainly does not fit here");
    e.ageBox()->clear();
    QTest::keyClicks(e.ageBox(), "3");
    e.slider(HitsSlider)->setValue(40);
    click(e, Ok);
  });
  EXPECT_EQ(g.F(1).trimmedName(), "Very long name that certainly do");
  EXPECT_EQ(g.F(1).AgeYears, 5);  // ages below 5 are stored as 5
  EXPECT_EQ(g.F(1).BaseHits, 40);
  EXPECT_EQ(g.F(1).Hits, 40);  // healed
  EXPECT_EQ(redrawn, std::vector<Long>{1});
}

TEST_F(PersonageEditorTest, TheCalculationsAskTheirQuestions) {
  ModalAnswerer answerer;
  answerer.inputAnswers = {"175-70"};
  run(false, [&](PersonageEditor& e) {
    click(e, Calculate);
    EXPECT_EQ(e.slider(HitsSlider)->value(), 23);
    EXPECT_EQ(e.slider(VelocitySlider)->value(), 7);
    EXPECT_EQ(e.slider(AttackSlider)->value(), 6);
    EXPECT_EQ(e.slider(ShieldSlider)->value(), 5);
    EXPECT_EQ(e.slider(AttackLegSlider)->value(), 12);
    e.slider(KickSlider)->setValue(90);
    click(e, Average);  // answered OK
    EXPECT_EQ(e.slider(KickSlider)->value(), 50);
    click(e, Cancel);
  });
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].text, "Установить средние значения для выбранного возраста и пола?");
}

TEST_F(PersonageEditorTest, TheCardShowsOnlyOkAndGoesAwayWhenItLosesTheFocus) {
  bool onlyOk = false;
  run(true, [&](PersonageEditor& e) {
    onlyOk = e.button(Cancel)->isVisible() && e.button(Cancel)->text() == QStringLiteral("OK");
    for (int b : {FromFile, ToFile, Print, Ok, Calculate, Average})
      onlyOk = onlyOk && !e.button(b)->isVisible();
    ASSERT_TRUE(waitUntil([&] { return e.button(Cancel)->hasFocus(); }, 2000));
    e.setFocus();  // another part of the window took the focus
  });
  EXPECT_TRUE(onlyOk);
}

// The card is read only: every control but its button is off, a click on a slider moves nothing
// and closes the card as a click anywhere else does, and Enter presses "OK".
TEST_F(PersonageEditorTest, TheCardChangesNothingAndClosesOnAClickOrEnter) {
  const Long hits = g.F(1).BaseHits;
  bool off = false;
  run(true, [&](PersonageEditor& e) {
    off = !e.nameBox()->isEnabled() && !e.sexList()->isEnabled() && !e.ageBox()->isEnabled();
    for (int i : {HitsSlider, VelocitySlider, KickSlider}) off = off && !e.slider(i)->isEnabled();
    EXPECT_TRUE(e.button(Cancel)->isEnabled());
    // Off, the values still read in the dark text of a control that is on.
    for (QWidget* value :
         {static_cast<QWidget*>(e.nameBox()), static_cast<QWidget*>(e.sexList())}) {
      const QPalette& p = value->palette();
      for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText})
        EXPECT_EQ(p.color(QPalette::Disabled, role), p.color(QPalette::Active, role)) << role;
    }
    QScrollBar* slider = e.slider(HitsSlider);
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(slider->width() - 3, 4));
    EXPECT_EQ(e.slider(HitsSlider)->value(), hits);
  });
  EXPECT_TRUE(off);
  EXPECT_EQ(g.F(1).BaseHits, hits);
  run(true, [&](PersonageEditor& e) {
    ASSERT_TRUE(waitUntil([&] { return e.button(Cancel)->hasFocus(); }, 2000));
    QTest::keyClick(e.button(Cancel), Qt::Key_Return);
  });
}

// Saving a name the file's code page cannot hold asks first, naming the characters; "Нет" keeps
// the file unwritten.
TEST_F(PersonageEditorTest, CharactersTheFileCannotHoldAreNamedBeforeSaving) {
  ModalAnswerer answerer;
  answerer.script({QMessageBox::No, QMessageBox::Yes});
  answerer.onChooser = [](ui::ChooserForm& form) {
    form.text()->setText(QStringLiteral("zoe"));
    emit form.text()->textEdited(form.text()->text());
    form.confirmButton()->click();
  };
  run(false, [&](PersonageEditor& e) {
    e.nameBox()->setText(QStringLiteral("Zoë"));
    emit e.nameBox()->textEdited(e.nameBox()->text());
    click(e, ToFile);
    EXPECT_FALSE(std::filesystem::exists(folder / "Personages/zoe.bxp"));
    click(e, ToFile);
    click(e, Cancel);
  });
  ASSERT_EQ(answerer.seen.size(), 2u);
  EXPECT_EQ(answerer.seen[0].icon, QMessageBox::Question);
  EXPECT_NE(answerer.seen[0].text.find("«ë»"), std::string::npos) << answerer.seen[0].text;
  EXPECT_NE(readFile(folder / "Personages/zoe.bxp").find("Name=Zo?\r\n"), std::string::npos);
}

// A file name too long for the folder is refused in the chooser, which stays open for another.
TEST_F(PersonageEditorTest, ATooLongFileNameIsRefusedInTheChooser) {
  ModalAnswerer answerer;
  bool stayed = false;
  answerer.onChooser = [&](ui::ChooserForm& form) {
    const QString name(252, QLatin1Char('x'));
    form.text()->setText(name);
    emit form.text()->textEdited(name);
    form.confirmButton()->click();
    stayed = !form.model().ReadySelect;
    form.cancel();
  };
  run(false, [&](PersonageEditor& e) {
    click(e, ToFile);
    click(e, Cancel);
  });
  EXPECT_TRUE(stayed);
  EXPECT_EQ(
      view.callsStartingWith("ShowMessage"),
      std::vector<std::string>{"ShowMessage [Выбор файла] exclamation Имя файла слишком длинное."});
  EXPECT_TRUE(answerer.seen.empty());  // nothing after the chooser
  EXPECT_TRUE(std::filesystem::is_empty(folder / "Personages"));
}

// Every button of the editor and of every dialog it opens (the input box of "Рассчёт", the
// question of "~", the file chooser, a refusal) reads Russian; only the card's "OK" is Latin.
TEST_F(PersonageEditorTest, NoButtonOfTheEditorOrItsDialogsReadsEnglish) {
  writeFile(folder / "Personages/hero.bxp", "Name=Hero\r\n");
  ModalAnswerer answerer;
  std::vector<std::string> captions;
  run(false, [&](PersonageEditor& e) {
    captions = VisibleButtonCaptions(&e);
    click(e, Calculate);
    click(e, Average);
    click(e, FromFile);
    e.ageBox()->selectAll();
    QTest::keyClicks(e.ageBox(), "999");
    click(e, Ok);  // refused: the age does not fit
    click(e, Cancel);
  });
  EXPECT_EQ(answerer.inputsSeen, 1);
  EXPECT_EQ(answerer.choosersSeen, 1);
  ASSERT_EQ(answerer.seen.size(), 2u);
  EXPECT_EQ(answerer.seen[1].icon, QMessageBox::Warning);
  captions.insert(captions.end(), answerer.captions.begin(), answerer.captions.end());
  EXPECT_GE(captions.size(), 14u);
  for (const std::string& caption : captions) EXPECT_FALSE(HasLatinLetter(caption)) << caption;
  run(true, [&](PersonageEditor& e) {
    EXPECT_EQ(VisibleButtonCaptions(&e), std::vector<std::string>{"OK"});
    click(e, Cancel);
  });
}

// A personage file the editor cannot read: one gone between the listing and the choice (the
// chooser lists only regular files, and permissions do not bind a privileged user), or a damaged
// file. The player is told, the values before the bad item stay, and the editor goes on working.
struct UnreadableCase {
  const char* name;
  std::string bytes;
  bool goneBeforeTheChoice;
  const char* message;
  std::function<void(PersonageForm&)> applied;  // what the file changed before it failed
};

class UnreadablePersonage : public PersonageEditorTest,
                            public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadablePersonage, IsToldAndTheEditorStaysUsable) {
  const UnreadableCase& c = GetParam();
  const std::filesystem::path file = folder / "Personages/broken.bxp";
  writeFile(file, c.bytes);
  ModalAnswerer answerer;
  answerer.onChooser = [&](ui::ChooserForm& form) {
    if (c.goneBeforeTheChoice) std::filesystem::remove(file);
    form.list()->setCurrentRow(0);
    form.confirmButton()->click();
  };
  PersonageForm before, after;
  run(false, [&](PersonageEditor& e) {
    before = e.values();
    click(e, FromFile);
    after = e.values();
    // Still the editor: a slider moves and OK takes the values.
    e.slider(HitsSlider)->setValue(33);
    click(e, Ok);
  });
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].text, c.message);
  EXPECT_EQ(answerer.seen[0].icon, QMessageBox::Warning);
  PersonageForm expected = before;
  if (c.applied) c.applied(expected);
  EXPECT_EQ(after, expected);
  EXPECT_EQ(g.F(1).BaseHits, 33);
  EXPECT_EQ(g.F(1).Sex, expected.SexIndex);
  EXPECT_EQ(redrawn, std::vector<Long>{1});
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadablePersonage,
    ::testing::Values(
        UnreadableCase{"GoneBeforeTheChoice", "Name=Пропавший\r\n", true,
                       "Не удалось прочитать файл персонажа «broken.bxp»: файла нет.", nullptr},
        UnreadableCase{"DamagedMidway",
                       Utf8ToCp1251("Name=Кривой\r\nSex=1\r\nBaseHits=99\r\nBaseVelocity=4\r\n"),
                       false,
                       "Файл персонажа испорчен: значение BaseHits=99 вне допустимого диапазона "
                       "2..50.",
                       [](PersonageForm& v) {
                         v.NameText = "Кривой";
                         v.SexIndex = 1;
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// A personage file the editor cannot write: the disk is full, or a folder stands in its place.
// The player is told, the old file is left as it was, and the editor goes on working.
struct UnwritableCase {
  const char* name;
  bool folderInItsPlace;
  bool readOnly = false;
  const char* message = "Не удалось записать файл персонажа «hero.bxp».";
};

class UnwritablePersonage : public PersonageEditorTest,
                            public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritablePersonage, IsToldAndTheOldFileSurvives) {
  const std::filesystem::path file = folder / "Personages/hero.bxp";
  const std::string old = "Name=Old\r\nEndPersonage=OK\r\n";
  if (GetParam().folderInItsPlace) {
    std::filesystem::create_directory(file);
  } else {
    writeFile(file, old);
  }
  if (GetParam().readOnly) std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  ModalAnswerer answerer;
  answerer.onChooser = [](ui::ChooserForm& form) {
    form.text()->setText(QStringLiteral("hero"));
    emit form.text()->textEdited(form.text()->text());
    form.confirmButton()->click();
  };
  run(false, [&](PersonageEditor& e) {
    {
      FileSizeLimit full(GetParam().folderInItsPlace ? RLIM_INFINITY : 16);
      click(e, ToFile);
    }
    e.slider(HitsSlider)->setValue(40);
    click(e, Ok);
  });
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].text, GetParam().message);
  if (GetParam().folderInItsPlace) {
    EXPECT_TRUE(std::filesystem::is_directory(file));
  } else {
    EXPECT_EQ(readFile(file), old);
  }
  // Nothing half written is left beside it.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "Personages"))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"hero.bxp"});
  EXPECT_EQ(g.F(1).BaseHits, 40);
}

INSTANTIATE_TEST_SUITE_P(Files, UnwritablePersonage,
                         ::testing::Values(UnwritableCase{"DiskFull", false},
                                           UnwritableCase{"FolderInItsPlace", true},
                                           UnwritableCase{"ReadOnly", false, true,
                                                          "Файл персонажа «hero.bxp» защищён от "
                                                          "записи: персонаж в него не сохранён."}),
                         [](const auto& info) { return std::string(info.param.name); });

// The key "C" (or the Cyrillic "С") during a fight shows the card of the fighter whose turn it is.
class CardKeyTest : public ScreenTest {};

TEST_F(CardKeyTest, TheCardKeyShowsTheCurrentFightersCard) {
  startIdle();
  createAt(0, -6);
  createAt(4, -6);
  QTest::mouseClick(screen().command2(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] { return !g().Busy && g().CurrentFighter == 1; }));
  bool shown = false;
  for (const QString& key : {QStringLiteral("c"), QStringLiteral("С")}) {
    shown = false;
    QTimer::singleShot(30, [&] {
      PersonageEditor* card = openEditor();
      ASSERT_NE(card, nullptr);
      shown = !card->button(Ok)->isVisible();
      QTest::mouseClick(card->button(Cancel), Qt::LeftButton);
    });
    type(key);
    EXPECT_TRUE(shown) << key.toStdString();
  }
}

}  // namespace
}  // namespace tv::test

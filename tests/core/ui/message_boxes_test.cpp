// The game's message and input boxes, on a 2560 x 1600 screen (the platform's configuration for
// these tests):
// - every caption of a button reads Russian, with room from its frame;
// - a box opens at the zoom of the window it opens over (1, 2 and 3), all of it on the screen,
//   and a click where a button is drawn presses that button;
// - a text too long for the screen scrolls inside a box that stays on it, at any zoom;
// - Enter presses the default button, Escape and the frame's close button give the escape answer;
// - the input box at its zoom, confirmed or cancelled.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <cmath>
#include <functional>

#include "core/ui/FormView.h"
#include "core/ui/MessageBoxes.h"
#include "core/ui/QtTranslation.h"
#include "core/ui/ZoomedDialog.h"
#include "support/TestFolder.h"
#include "support/ui/ModalAnswerer.h"

namespace tv::test {
namespace {

// What a zoomed length, rounded to whole pixels, may differ from the exact one by.
constexpr double OnePixel = 1.0;

using ui::InputForm;
using ui::MessageForm;
using ui::ZoomedDialog;

// Runs `look` on the next dialog of the game once it shows; the dialog's own loop runs meanwhile.
void onNextDialog(const std::function<void(ZoomedDialog&)>& look) {
  auto* poll = new QTimer;
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, [poll, look] {
    auto* dialog = qobject_cast<ZoomedDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    look(*dialog);
  });
  poll->start();
}

// A window of the game showing it at `zoom`, for the boxes to open over.
class Opener : public QWidget {
 public:
  explicit Opener(double zoom) {
    resize(640, 480);
    ui::SetWindowZoom(this, zoom);
    show();
  }
};

// Where a control of a zoomed dialog's form is drawn, in the dialog's own pixels.
QRect drawnRect(ZoomedDialog& dialog, QWidget* control) {
  QGraphicsProxyWidget* proxy = dialog.form()->graphicsProxyWidget();
  QGraphicsView* view = proxy->scene()->views().front();
  const QRect inForm(control->mapTo(dialog.form(), QPoint(0, 0)), control->size());
  const QRect inView = view->mapFromScene(proxy->mapToScene(QRectF(inForm))).boundingRect();
  return QRect(view->viewport()->mapTo(&dialog, inView.topLeft()), inView.size());
}

void clickDrawn(ZoomedDialog& dialog, QWidget* control) {
  QGraphicsView* view = dialog.form()->graphicsProxyWidget()->scene()->views().front();
  const QPoint centre = drawnRect(dialog, control).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                    view->viewport()->mapFrom(&dialog, centre));
}

TEST(MessageBoxes, EveryButtonCaptionReadsRussian) {
  for (const QMessageBox::StandardButton b :
       {QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::No, QMessageBox::Open,
        QMessageBox::Save, QMessageBox::Close}) {
    const QString caption = ui::ButtonCaption(b);
    EXPECT_FALSE(caption.isEmpty()) << b;
    EXPECT_FALSE(HasLatinLetter(caption.toStdString())) << caption.toStdString();
  }
  const MessageForm box(QMessageBox::Question, "", "Потушить свет и скрыться?",
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QSize(800, 600));
  ASSERT_EQ(box.buttons().size(), 2);
  EXPECT_EQ(box.buttons()[0]->text().toStdString(), "Да");
  EXPECT_EQ(box.buttons()[1]->text().toStdString(), "Нет");
}

// A caption keeps clear room from its button's frame on either side, whatever its length: at 3x a
// caption fitted tightly reads as touching the frame.
TEST(MessageBoxes, EveryCaptionKeepsItsRoomFromTheFrame) {
  MessageForm box(QMessageBox::Information, "", "Текст",
                  QMessageBox::Ok | QMessageBox::Help | QMessageBox::Ignore | QMessageBox::Open |
                      QMessageBox::Save | QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel |
                      QMessageBox::Close,
                  QMessageBox::Ok, QSize(2000, 600));
  InputForm input("", "Рост-вес", "176-66", QSize(800, 600));
  QList<QPushButton*> buttons = box.buttons();
  buttons << input.okButton() << input.cancelButton();
  ASSERT_EQ(buttons.size(), 11);
  box.show();
  input.show();
  for (const QPushButton* b : buttons) {
    const int caption = b->fontMetrics().horizontalAdvance(b->text());
    EXPECT_GE(b->width(), caption + 2 * 12) << b->text().toStdString();
  }
}

// The toolkit's own texts (here the menu of a text box) come in Russian once its translation is
// installed; without the file nothing is loaded and the game's boxes still speak Russian.
TEST(QtTranslation, IsLoadedFromTheToolkitsFolderAndMissedQuietlyElsewhere) {
  const TestFolder empty;
  EXPECT_FALSE(ui::InstallQtTranslation(*qApp, QString::fromStdString(empty.path().string())));
  ASSERT_TRUE(ui::InstallQtTranslation(*qApp)) << "qt6-translations-l10n is not installed";
  EXPECT_NE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Undo"));
  for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(t);
    delete t;
  }
  EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Undo"));
}

class AtZoom : public ::testing::TestWithParam<double> {};

TEST_P(AtZoom, ABoxOpensAtTheZoomOfItsWindowOnTheScreenWithItsButtonsWhereTheyAreDrawn) {
  const double zoom = GetParam();
  Opener opener(zoom);
  bool looked = false;
  onNextDialog([&](ZoomedDialog& dialog) {
    looked = true;
    auto* box = qobject_cast<MessageForm*>(dialog.form());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(dialog.zoom(), zoom);
    EXPECT_EQ(dialog.size(), QSize(static_cast<int>(std::ceil(box->width() * zoom)),
                                   static_cast<int>(std::ceil(box->height() * zoom))));
    EXPECT_TRUE(dialog.screen()->availableGeometry().contains(dialog.frameGeometry()))
        << dialog.frameGeometry().width() << "x" << dialog.frameGeometry().height();
    EXPECT_EQ(box->scrollingText(), nullptr);
    for (QPushButton* b : box->buttons()) {
      const QRect drawn = drawnRect(dialog, b);
      EXPECT_TRUE(dialog.rect().contains(drawn)) << b->text().toStdString();
      EXPECT_NEAR(drawn.width(), b->width() * zoom, OnePixel);  // the zoomed width, rounded
    }
    clickDrawn(dialog, box->button(QMessageBox::Cancel));
  });
  const QMessageBox::StandardButton answer = ui::RunMessageBox(
      &opener, ui::WindowZoom(&opener), QMessageBox::Information, "1. Первый контакт",
      "Одна часть вступления.", QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
  EXPECT_TRUE(looked);
  EXPECT_EQ(answer, QMessageBox::Cancel);
}

TEST_P(AtZoom, ATextTooLongForTheScreenScrollsInABoxThatStaysOnIt) {
  const double zoom = GetParam();
  Opener opener(zoom);
  QString text;
  for (int line = 1; line <= 400; ++line)
    text +=
        QStringLiteral("Строка %1 очень длинного вступления, которое не помещается на экран.\r\n")
            .arg(line);
  text += QString(5000, QChar(0x0436));  // and a word longer than any line
  onNextDialog([&](ZoomedDialog& dialog) {
    auto* box = qobject_cast<MessageForm*>(dialog.form());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(dialog.screen()->availableGeometry().contains(dialog.frameGeometry()));
    QPlainTextEdit* scrolling = box->scrollingText();
    ASSERT_NE(scrolling, nullptr);
    EXPECT_EQ(scrolling->toPlainText(), QString(text).remove(QLatin1Char('\r')));
    EXPECT_TRUE(scrolling->verticalScrollBar()->maximum() > 0);
    // The keys read on.
    QTest::keyClick(box->defaultButton(), Qt::Key_PageDown);
    EXPECT_GT(scrolling->verticalScrollBar()->value(), 0);
    QTest::keyClick(box->defaultButton(), Qt::Key_Return);
  });
  EXPECT_EQ(ui::RunMessageBox(&opener, zoom, QMessageBox::Information, "", text, QMessageBox::Ok,
                              QMessageBox::Ok),
            QMessageBox::Ok);
}

TEST_P(AtZoom, TheInputBoxTakesItsZoomAndItsAnswer) {
  const double zoom = GetParam();
  Opener opener(zoom);
  onNextDialog([&](ZoomedDialog& dialog) {
    EXPECT_EQ(dialog.zoom(), zoom);
    auto* input = qobject_cast<InputForm*>(dialog.form());
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->lineEdit()->text().toStdString(), "175-70");
    EXPECT_EQ(input->okButton()->text().toStdString(), "ОК");
    EXPECT_EQ(input->cancelButton()->text().toStdString(), "Отмена");
    EXPECT_TRUE(dialog.screen()->availableGeometry().contains(dialog.frameGeometry()));
    input->lineEdit()->setText("180-80");
    QTest::keyClick(input->lineEdit(), Qt::Key_Return);
  });
  EXPECT_EQ(ui::RunInputBox(&opener, ui::WindowZoom(&opener), "Базовые характеристики",
                            "Рост-вес (средний 175-70)", "175-70"),
            std::optional<QString>("180-80"));
  onNextDialog([&](ZoomedDialog& dialog) {
    QTest::keyClick(qobject_cast<InputForm*>(dialog.form())->lineEdit(), Qt::Key_Escape);
  });
  EXPECT_FALSE(ui::RunInputBox(&opener, zoom, "", "Рост-вес", "1-2").has_value());
}

// Any dialog of the game, not only a box: a form too large for the screen at the window's zoom
// is shown as large as the screen holds it.
TEST(ZoomedDialogs, NeverGrowBeyondTheScreen) {
  for (const double zoom : {1.0, 3.0}) {
    auto* form = new QWidget;
    form->setFixedSize(900, 700);
    const ZoomedDialog dialog(form, zoom, nullptr);
    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_LE(dialog.width(), room.width());
    EXPECT_LE(dialog.height(), room.height());
    EXPECT_DOUBLE_EQ(dialog.zoom(), zoom == 1.0 ? 1.0 : 1600 * 0.95 / 700);
  }
}

INSTANTIATE_TEST_SUITE_P(Zooms, AtZoom, ::testing::Values(1.0, 2.0, 3.0), [](const auto& info) {
  return std::to_string(static_cast<int>(info.param)) + "x";
});

struct KeyCase {
  const char* name;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton;
  std::function<void(ZoomedDialog&)> act;
  QMessageBox::StandardButton answer;
};

class Answers : public ::testing::TestWithParam<KeyCase> {};

TEST_P(Answers, AreGivenAsInAnyDialog) {
  const KeyCase& c = GetParam();
  Opener opener(2);
  onNextDialog(c.act);
  EXPECT_EQ(ui::RunMessageBox(&opener, 2, QMessageBox::Question, "", "Вопрос?", c.buttons,
                              c.defaultButton),
            c.answer);
}

void pressKey(ZoomedDialog& dialog, int key) {
  QWidget* focused = QApplication::focusWidget();
  QTest::keyClick(focused && focused->window() == dialog.form() ? focused : dialog.form(),
                  static_cast<Qt::Key>(key));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Answers,
    ::testing::Values(
        KeyCase{"EnterPressesTheDefault", QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                [](ZoomedDialog& d) { pressKey(d, Qt::Key_Return); }, QMessageBox::Yes},
        KeyCase{"EscapeIsNo", QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                [](ZoomedDialog& d) { pressKey(d, Qt::Key_Escape); }, QMessageBox::No},
        KeyCase{"EscapeIsCancel", QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok,
                [](ZoomedDialog& d) { pressKey(d, Qt::Key_Escape); }, QMessageBox::Cancel},
        KeyCase{"EscapeOfALoneButton", QMessageBox::Ok, QMessageBox::Ok,
                [](ZoomedDialog& d) { pressKey(d, Qt::Key_Escape); }, QMessageBox::Ok},
        KeyCase{"TheFrameIsCancel", QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok,
                [](ZoomedDialog& d) { d.close(); }, QMessageBox::Cancel},
        KeyCase{"TheFrameIsNo", QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                [](ZoomedDialog& d) { d.close(); }, QMessageBox::No}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tv::test

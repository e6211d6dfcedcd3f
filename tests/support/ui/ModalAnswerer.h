#pragma once
// Answers the windows a program opens while a test drives it: message boxes, the chooser, the
// pop-up menus and input boxes. Each is written down and answered from the test's script, or with
// the default answer. Modal windows run their own event loop, so the answers come from a timer.
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/ui/MessageBoxes.h"
#include "core/ui/ZoomedDialog.h"
#include "situations/ui/ChooserWindow.h"

namespace tv::test {

struct SeenBox {
  std::string title;
  std::string text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool hasCancel = false;
  double zoom = 1.0;  // of the dialog that shows it
  // The captions of its buttons, in the order they stand.
  std::vector<std::string> buttons;
};

// Whether a caption holds a Latin letter: the game's buttons speak Russian.
inline bool HasLatinLetter(const std::string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// Whether a caption is one of the toolkit's English button words (a key's name such as F11 is
// none of them).
inline bool IsEnglishButtonCaption(std::string caption) {
  caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
  for (char& c : caption) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* word : {"ok", "cancel", "yes", "no", "open", "save", "close", "apply"})
    if (caption == word) return true;
  return false;
}

// The captions of the buttons of a window the player can see.
inline std::vector<std::string> VisibleButtonCaptions(const QWidget* window) {
  std::vector<std::string> captions;
  for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
    if (b->isVisibleTo(window)) captions.push_back(b->text().toStdString());
  return captions;
}

class ModalAnswerer {
 public:
  explicit ModalAnswerer(QMessageBox::StandardButton fallback = QMessageBox::Ok)
      : m_fallback(fallback) {
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer.start();
  }

  // The buttons to press, in order, for the next boxes.
  void script(std::initializer_list<QMessageBox::StandardButton> answers) {
    m_answers.insert(m_answers.end(), answers.begin(), answers.end());
  }
  // Runs when a box has been seen, before it is answered (a test may close the window then).
  std::function<void(const SeenBox&)> onBox;
  // Plays the chooser each time it shows; without it the chooser is left with "Выход".
  std::function<void(ui::ChooserForm&)> onChooser;
  // Captions of the menu items to choose, in order, for the next pop-up menus.
  std::deque<std::string> menuChoices;
  // Answers for input boxes; an empty queue cancels them.
  std::deque<std::string> inputAnswers;

  std::vector<SeenBox> seen;
  int choosersSeen = 0;
  int inputsSeen = 0;
  // The captions of the buttons of every box, input box and chooser seen.
  std::vector<std::string> captions;
  std::vector<std::vector<std::string>> menusSeen;

 private:
  void poll() {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      answerMenu(menu);
      return;
    }
    auto* zoomed = qobject_cast<ui::ZoomedDialog*>(QApplication::activeModalWidget());
    if (zoomed && zoomed->isVisible()) {
      if (auto* box = qobject_cast<ui::MessageForm*>(zoomed->form())) {
        note(box);
        answerBox(box, zoomed);
        return;
      }
      if (auto* input = qobject_cast<ui::InputForm*>(zoomed->form())) {
        note(input);
        ++inputsSeen;
        if (inputAnswers.empty()) {
          input->cancelButton()->click();
          return;
        }
        input->lineEdit()->setText(QString::fromStdString(inputAnswers.front()));
        inputAnswers.pop_front();
        input->okButton()->click();
        return;
      }
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* form = qobject_cast<ui::ChooserForm*>(w);
      if (!form || !form->isVisible() || form->model().ReadySelect) continue;
      if (form->property("answered").toBool()) continue;
      form->setProperty("answered", true);
      note(form);
      ++choosersSeen;
      if (onChooser) {
        onChooser(*form);
      } else {
        form->cancel();
      }
      return;
    }
  }

  void note(const QWidget* form) {
    for (std::string& caption : VisibleButtonCaptions(form)) captions.push_back(std::move(caption));
  }

  void answerBox(ui::MessageForm* box, const ui::ZoomedDialog* dialog) {
    SeenBox s{box->windowTitle().toStdString(),
              box->text().toStdString(),
              box->icon(),
              box->button(QMessageBox::Cancel) != nullptr,
              dialog->zoom(),
              {}};
    for (const QPushButton* b : box->buttons()) s.buttons.push_back(b->text().toStdString());
    seen.push_back(s);
    if (onBox) onBox(s);
    QMessageBox::StandardButton answer = m_fallback;
    if (!m_answers.empty()) {
      answer = m_answers.front();
      m_answers.pop_front();
    }
    QAbstractButton* button = box->button(answer);
    if (!button) button = box->button(QMessageBox::Ok);
    if (!button) button = box->button(QMessageBox::Yes);
    if (button) {
      button->click();
    } else {
      box->answerEscape();
    }
  }

  static QAction* findAction(QMenu* menu, const std::string& caption) {
    for (QAction* a : menu->actions()) {
      if (a->text().toStdString() == caption) return a;
    }
    return nullptr;
  }

  void answerMenu(QMenu* menu) {
    std::vector<std::string> items;
    for (QAction* a : menu->actions()) {
      if (!a->isSeparator()) items.push_back(a->text().toStdString());
    }
    menusSeen.push_back(items);
    QAction* chosen = nullptr;
    if (!menuChoices.empty()) {
      chosen = findAction(menu, menuChoices.front());
      menuChoices.pop_front();
    }
    if (!chosen) {
      menu->close();
      return;
    }
    menu->setActiveAction(chosen);
    QTest::keyClick(menu, Qt::Key_Return);
  }

  QTimer m_timer;
  std::deque<QMessageBox::StandardButton> m_answers;
  QMessageBox::StandardButton m_fallback;
};

}  // namespace tv::test

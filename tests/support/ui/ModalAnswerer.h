#pragma once
// Answers the message boxes a window opens while a test drives it: each box that appears is
// written down with its title and text and answered with the next button of the script (or the
// default answer). Modal boxes run their own event loop, so the answers come from a timer.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace tv::test {

struct SeenBox {
  std::string title;
  std::string text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool hasCancel = false;
};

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

  std::vector<SeenBox> seen;

 private:
  void poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    SeenBox s{box->windowTitle().toStdString(), box->text().toStdString(), box->icon(),
              box->button(QMessageBox::Cancel) != nullptr};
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
      box->reject();
    }
  }

  QTimer m_timer;
  std::deque<QMessageBox::StandardButton> m_answers;
  QMessageBox::StandardButton m_fallback;
};

}  // namespace tv::test

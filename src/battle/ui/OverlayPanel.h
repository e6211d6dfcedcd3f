#pragma once
// A panel over the battlefield in the battle screen's own look: a title in large letters, a few
// lines under it and a row of buttons. It decides nothing: it shows what it is given and reports
// which button was pressed. Compact, it is one strip of the title and the buttons.
#include <QFrame>
#include <QString>
#include <QStringList>
#include <vector>

class QBoxLayout;
class QLabel;
class QPushButton;

namespace tv::ui {

class OverlayPanel : public QFrame {
  Q_OBJECT

 public:
  explicit OverlayPanel(QWidget* parent);

  // Fills the panel and shows it, centred across its parent at `top`.
  void present(const QString& title, const QStringList& lines, const QStringList& buttons,
               bool compact, int top);

  QString title() const;
  QStringList lines() const;
  bool compact() const { return m_compact; }
  // The buttons in use, in order.
  std::vector<QPushButton*> buttons() const;

 signals:
  void pressed(int index);

 private:
  QBoxLayout* m_layout = nullptr;
  QLabel* m_title = nullptr;
  QLabel* m_text = nullptr;
  QWidget* m_buttonRow = nullptr;
  std::vector<QPushButton*> m_buttons;
  bool m_compact = false;
};

}  // namespace tv::ui

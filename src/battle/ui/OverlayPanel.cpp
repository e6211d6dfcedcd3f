/*
 * Builds one reusable panel that stays hidden until present() fills, places and raises it. Title,
 * text and button row share a single box layout, and present() turns its direction between a
 * column and a strip. The buttons form a pool that grows on demand, and a click leaves as
 * pressed() with the button's position in the row. title(), lines() and buttons() read the widgets
 * themselves, so they reflect the last present().
 */
#include "battle/ui/OverlayPanel.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "battle/ui/ScreenStyle.h"

namespace tv::ui {

namespace {

constexpr int PanelWidth = 430;

}  // namespace

OverlayPanel::OverlayPanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("overlayPanel"));
  setStyleSheet(style::overlayPanelStyle());
  setCursor(Qt::ArrowCursor);
  m_layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
  m_title = new QLabel(this);
  m_title->setObjectName(QStringLiteral("overlayTitle"));
  m_title->setAlignment(Qt::AlignCenter);
  m_text = new QLabel(this);
  m_text->setObjectName(QStringLiteral("overlayText"));
  m_text->setAlignment(Qt::AlignCenter);
  m_text->setWordWrap(true);
  m_text->setFont(style::overlayTextFont());
  m_buttonRow = new QWidget(this);
  auto* row = new QHBoxLayout(m_buttonRow);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  m_layout->addWidget(m_title);
  m_layout->addWidget(m_text);
  m_layout->addWidget(m_buttonRow);
  hide();
}

void OverlayPanel::present(const QString& title, const QStringList& lines,
                           const QStringList& buttons, bool compact, int top) {
  m_compact = compact;
  m_title->setText(title);
  m_title->setFont(compact ? style::overlayCompactTitleFont() : style::overlayTitleFont());
  m_text->setText(lines.join(QLatin1Char('\n')));
  // The text is filled in even when compact hides it, so lines() still returns what was given.
  m_text->setVisible(!compact && !lines.isEmpty());
  m_layout->setDirection(compact ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  m_layout->setContentsMargins(compact ? 10 : 16, compact ? 4 : 12, compact ? 6 : 16,
                               compact ? 4 : 14);
  m_layout->setSpacing(compact ? 14 : 8);

  // The buttons are kept and relabelled, never deleted: the panel is often refilled from the
  // click of one of them.
  auto* row = static_cast<QHBoxLayout*>(m_buttonRow->layout());
  // With three buttons in the pool, a call with two creates none and hides the third; a later call
  // with four creates just index 3.
  while (m_buttons.size() < static_cast<std::size_t>(buttons.size())) {
    const int i = static_cast<int>(m_buttons.size());
    auto* b = new QPushButton(m_buttonRow);
    b->setObjectName(QStringLiteral("overlayButton%1").arg(i));
    b->setFont(style::overlayTextFont());
    // The battle screen keeps the keyboard: its hot keys work while the panel is up.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    // The index is captured by value and stays with the button for life, which works because
    // position i is always relabelled from entry i.
    connect(b, &QPushButton::clicked, this, [this, i] { emit pressed(i); });
    row->addWidget(b);
    m_buttons.push_back(b);
  }
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    const bool used = i < static_cast<std::size_t>(buttons.size());
    if (used) m_buttons[i]->setText(buttons[static_cast<int>(i)]);
    m_buttons[i]->setVisible(used);
  }

  if (compact) {
    // Lifts the fixed width an earlier full-size showing may have left; otherwise the strip would
    // stay 430 pixels wide.
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    adjustSize();
  } else {
    // Wrapped lines make the panel taller: its height is the one its width calls for.
    setFixedWidth(PanelWidth);
    // Makes the layout take in the new texts and margins before it is asked for a height.
    m_layout->activate();
    resize(PanelWidth, m_layout->totalHeightForWidth(PanelWidth));
  }
  const int parentWidth = parentWidget() ? parentWidget()->width() : width();
  move((parentWidth - width()) / 2, top);
  show();
  raise();
}

std::vector<QPushButton*> OverlayPanel::buttons() const {
  std::vector<QPushButton*> used;
  // Asks for the button's own hidden flag, not isVisible(), which would be false for each button
  // while the panel or its parent is not shown.
  for (QPushButton* b : m_buttons)
    if (!b->isHidden()) used.push_back(b);
  return used;
}

QString OverlayPanel::title() const {
  return m_title->text();
}

QStringList OverlayPanel::lines() const {
  // Splitting an empty string would give one empty line, so no text is answered with an empty
  // list.
  return m_text->text().isEmpty() ? QStringList() : m_text->text().split(QLatin1Char('\n'));
}

}  // namespace tv::ui

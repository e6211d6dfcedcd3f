#include "battle/ui/WrappedLines.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QStyle>
#include <algorithm>

namespace tv::ui {

namespace {

// Lines are as wide as the list's inside with its vertical scroll bar shown, as it is once the
// protocol fills; the item draws its text inside a small margin on either side.
int lineWidth(const QListWidget* list) {
  const QStyle* style = list->style();
  return list->width() - 2 * list->frameWidth() -
         style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
}

int textWidth(const QListWidget* list) {
  const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
  // One pixel less than the item draws with: a line measured a hair wider than drawn could lose
  // its last word below the item.
  return std::max(1, lineWidth(list) - 2 * margin - 1);
}

}  // namespace

void MakeWrappingList(QListWidget* list) {
  list->setWordWrap(true);
  list->setTextElideMode(Qt::ElideNone);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void AppendWrappedLine(QListWidget* list, const QString& text) {
  list->addItem(text);
  QListWidgetItem* line = list->item(list->count() - 1);
  // The list measures one line of the text; the wrapped text adds its further lines to that.
  const QSize single = list->sizeHintForIndex(list->indexFromItem(line));
  const QFontMetrics metrics(list->font());
  const QRect wrapped =
      metrics.boundingRect(QRect(0, 0, textWidth(list), 1 << 20), Qt::TextWordWrap, text);
  const int height =
      std::max(single.height(), single.height() - metrics.height() + wrapped.height());
  line->setSizeHint(QSize(lineWidth(list), height));
}

}  // namespace tv::ui

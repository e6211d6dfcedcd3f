#pragma once
// A list of text lines that wraps long lines instead of scrolling sideways, each line measured
// once as it is added: the protocol list keeps many thousands of lines over an evening of fights,
// and a list that measures its lines itself would measure them all again at every new one.
#include <QSize>
#include <QString>

class QListWidget;

namespace tv::ui {

// Wrapping on, no horizontal scroll bar.
void MakeWrappingList(QListWidget* list);
// Appends the line with the size it takes wrapped to the list's width.
void AppendWrappedLine(QListWidget* list, const QString& text);

}  // namespace tv::ui

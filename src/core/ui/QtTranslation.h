#pragma once
// The toolkit's own texts in Russian (the menus of the text boxes and scroll bars, its standard
// dialogs), from the translation installed with it. The game's own boxes name their buttons
// themselves, so nothing of the game needs the file; without it those few texts stay English.
#include <QLibraryInfo>
#include <QString>

class QCoreApplication;

namespace tv::ui {

// Loads the Russian translation of the toolkit's texts from the folder; false when it is not
// there.
bool InstallQtTranslation(QCoreApplication& app, const QString& folder = QLibraryInfo::path(
                                                     QLibraryInfo::TranslationsPath));

}  // namespace tv::ui

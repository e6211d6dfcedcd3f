/*
 * Loads the toolkit's Russian qtbase translation from a folder and installs it on the application.
 */
#include "core/ui/QtTranslation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace tv::ui {

bool InstallQtTranslation(QCoreApplication& app, const QString& folder) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                        QStringLiteral("_"), folder)) {
    // Without this the application, as its parent, would keep the empty translator until exit.
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace tv::ui

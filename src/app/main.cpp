// The program's entry point: the command line, the game-folder check, where the game writes,
// then the game's window.
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <filesystem>

#include "app/EndSignals.h"
#include "app/GameFolderCheck.h"
#include "app/GameProgram.h"
#include "core/GameFolders.h"
#include "core/StartUp.h"
#include "core/ui/MessageBoxes.h"
#include "core/ui/QtTranslation.h"

// The installed data folder relative to the installed program, given by the build.
#ifndef TALIVERIA_INSTALLED_DATA
#define TALIVERIA_INSTALLED_DATA "../share/taliveria"
#endif

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Таливерия"));
  QApplication::setStyle(QStringLiteral("Fusion"));
  tv::ui::InstallQtTranslation(app);
  const std::filesystem::path programFolder = QCoreApplication::applicationDirPath().toStdString();
  const std::string programFile =
      QCoreApplication::applicationFilePath().section('/', -1).toStdString();

  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();
  const tv::StartupOptions options = tv::ParseCommandLine(arguments.join(' ').toStdString());

  const std::filesystem::path gameFolder =
      tv::FindGameFolder(programFolder, TALIVERIA_INSTALLED_DATA);
  if (!tv::ui::GameFolderAccepted(gameFolder, programFile)) return 0;
  const tv::PlayerFolderChoice player =
      tv::ChoosePlayerFolder(programFolder, gameFolder, tv::ProcessEnvironment());
  if (!player.Problem.empty()) {
    tv::ui::RunMessageBox(nullptr, tv::ui::ZoomBeforeTheWindow(), QMessageBox::Warning,
                          QStringLiteral("Таливерия"), QString::fromStdString(player.Problem),
                          QMessageBox::Ok, QMessageBox::Ok);
  }

  tv::ui::GameProgram program(gameFolder, programFile, options, player.PlayerFolder);
  tv::ui::EndSignals endSignals([&program] { program.endFromOutside(); });
  program.start();
  return app.exec();
}

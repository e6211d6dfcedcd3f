// The program's entry point: the command line, the game-folder check, then the game's window.
#include <QApplication>
#include <QStringList>
#include <filesystem>

#include "app/EndSignals.h"
#include "app/GameFolderCheck.h"
#include "app/GameProgram.h"
#include "core/StartUp.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Таливерия"));
  QApplication::setStyle(QStringLiteral("Fusion"));
  const std::filesystem::path programFolder = QCoreApplication::applicationDirPath().toStdString();
  const std::string programFile =
      QCoreApplication::applicationFilePath().section('/', -1).toStdString();

  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();
  const tv::StartupOptions options = tv::ParseCommandLine(arguments.join(' ').toStdString());

  if (!tv::ui::GameFolderAccepted(programFolder, programFile)) return 0;

  tv::ui::GameProgram program(programFolder, programFile, options);
  tv::ui::EndSignals endSignals([&program] { program.endFromOutside(); });
  program.start();
  return app.exec();
}

// The program's entry point: the command line, the game-folder check, then the game's window.
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <filesystem>

#include "app/EndSignals.h"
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

  if (const auto problem = tv::GameFolderProblem(programFolder, programFile)) {
    const auto answer = QMessageBox::critical(nullptr, QStringLiteral("Таливерия"),
                                              QString::fromStdString(*problem),
                                              QMessageBox::Ok | QMessageBox::Cancel);
    if (answer == QMessageBox::Ok) return 0;
  }

  tv::ui::GameProgram program(programFolder, programFile, options);
  tv::ui::EndSignals endSignals([&program] { program.endFromOutside(); });
  program.start();
  return app.exec();
}

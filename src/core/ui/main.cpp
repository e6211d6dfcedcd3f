// The program's entry point: the start-up procedure, then the battle screen.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPixmap>
#include <QStringList>
#include <filesystem>
#include <memory>

#include "core/Game.h"
#include "core/Settings.h"
#include "core/StartUp.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // Qt finds the program's path through the application object, so app has to exist first.
  const std::filesystem::path programFolder = QCoreApplication::applicationDirPath().toStdString();
  // Section -1 is the part after the last slash: "/games/tv/play" gives "play".
  const std::string programFile =
      QCoreApplication::applicationFilePath().section('/', -1).toStdString();

  QStringList arguments = QCoreApplication::arguments();
  // The first argument is the program's own name. The rest are joined with spaces, so a quoted "a
  // b" and separate a and b read the same.
  arguments.removeFirst();
  const tv::StartupOptions options = tv::ParseCommandLine(arguments.join(' ').toStdString());

  if (const auto problem = tv::GameFolderProblem(programFolder, programFile)) {
    const auto answer = QMessageBox::critical(nullptr, QStringLiteral("Таливерия"),
                                              QString::fromStdString(*problem),
                                              QMessageBox::Ok | QMessageBox::Cancel);
    // Only OK ends the program here, with exit code 0; Cancel or Escape lets the start go on.
    if (answer == QMessageBox::Ok) return 0;
  }

  auto game = std::make_unique<tv::Game>();
  game->ProgramFolder = programFolder;
  game->CurrentFolder = programFolder;
  game->ProgramName = programFile;
  game->settings = tv::LoadSettings(game->programPath(tv::SettingsFileName));
  // Runs once the folders, program name and settings are filled in.
  tv::InitialiseGame(*game, options);

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Таливерия"));
  window.setFixedSize(640, 480);
  // Until the battle screen is built, the window shows the start-up splash over its whole area.
  auto* splash = new QLabel(&window);
  // A picture that fails to load gives a null pixmap, and the window then opens without a splash.
  splash->setPixmap(
      QPixmap(QString::fromStdString(game->programPath("Master.dat/Splash.bmp").string())));
  splash->setScaledContents(true);
  window.setCentralWidget(splash);
  window.show();
  return app.exec();
}

// The program's entry point: a display to show windows on, the command line, the game-folder
// check, where the game writes and that no other copy writes there, then the game's window.
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <cstdio>
#include <filesystem>

#include "app/EndSignals.h"
#include "app/GameFolderCheck.h"
#include "app/GameProgram.h"
#include "app/GraphicalSession.h"
#include "core/FolderLock.h"
#include "core/GameFolders.h"
#include "core/StartUp.h"
#include "core/ui/MessageBoxes.h"
#include "core/ui/QtTranslation.h"
#include "files/ReplaceFile.h"

// The installed data folder relative to the installed program, given by the build.
#ifndef TALIVERIA_INSTALLED_DATA
#define TALIVERIA_INSTALLED_DATA "../share/taliveria"
#endif

int main(int argc, char* argv[]) {
  if (const std::string problem = tv::ui::GraphicalSessionProblem(tv::ProcessEnvironment());
      !problem.empty()) {
    std::fputs(problem.c_str(), stderr);
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Таливерия"));
  QApplication::setStyle(QStringLiteral("Fusion"));
  tv::ui::InstallQtTranslation(app);
  // The system's bytes: Qt's own idea of the program's folder is text, which loses a folder name
  // that is no UTF-8.
  const std::filesystem::path programPath = tv::ProgramFile(argc > 0 ? argv[0] : nullptr);
  const std::filesystem::path programFolder = programPath.parent_path();
  const std::string programFile = programPath.filename().string();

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
  const std::filesystem::path writable =
      player.PlayerFolder.empty() ? gameFolder : player.PlayerFolder;
  const tv::FolderLock lock(writable);
  if (lock.heldElsewhere()) {
    const std::string text = tv::GameAlreadyRunningText(writable);
    std::fprintf(stderr, "taliveria: %s\n", text.c_str());
    tv::ui::RunMessageBox(nullptr, tv::ui::ZoomBeforeTheWindow(), QMessageBox::Warning,
                          QStringLiteral("Таливерия"), QString::fromStdString(text),
                          QMessageBox::Ok, QMessageBox::Ok);
    return 1;
  }
  // What a copy killed in the middle of writing a file left behind.
  tv::RemoveLeftoverTemporaries(writable);

  tv::ui::GameProgram program(gameFolder, programFile, options, player.PlayerFolder);
  tv::ui::EndSignals endSignals([&program] { program.endFromOutside(); });
  // The player plays through the windows: the first fights teach with their tips.
  program.game().TipsWanted = true;
  program.start();
  return app.exec();
}

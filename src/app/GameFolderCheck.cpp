/*
 * Asks about a wrong game folder in a message box without a parent, at the zoom found for the
 * game's logical screen size.
 */
#include "app/GameFolderCheck.h"

#include "battle/ui/ScaledWindow.h"
#include "core/ScreenLayout.h"
#include "core/StartUp.h"
#include "core/ui/MessageBoxes.h"

namespace tv::ui {

double ZoomBeforeTheWindow() {
  return ScaledWindow::comfortableZoomOnScreen(
      QSize(static_cast<int>(layout::ScreenWidth), static_cast<int>(layout::ScreenHeight)));
}

bool GameFolderAccepted(const std::filesystem::path& programFolder,
                        const std::string& programFile) {
  const auto problem = GameFolderProblem(programFolder, programFile);
  if (!problem) return true;
  const auto answer = RunMessageBox(nullptr, ZoomBeforeTheWindow(), QMessageBox::Critical,
                                    QStringLiteral("Таливерия"), QString::fromStdString(*problem),
                                    QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
  // Every answer but OK lets the program go on; false makes main return 0 before the player's
  // folder is chosen or locked.
  return answer != QMessageBox::Ok;
}

}  // namespace tv::ui

#include "app/GameFolderCheck.h"

#include <QMessageBox>

#include "core/StartUp.h"

namespace tv::ui {

bool GameFolderAccepted(const std::filesystem::path& programFolder, const std::string& programFile) {
  const auto problem = GameFolderProblem(programFolder, programFile);
  if (!problem) return true;
  const auto answer = QMessageBox::critical(nullptr, QStringLiteral("Таливерия"),
                                            QString::fromStdString(*problem),
                                            QMessageBox::Ok | QMessageBox::Cancel);
  return answer != QMessageBox::Ok;
}

}  // namespace tv::ui

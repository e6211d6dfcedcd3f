/*
 * Opens the windows around the fights by passing each call on: the chooser and the settings to
 * hooks set by the program, music to Audio, links to the desktop. The chooser and settings calls
 * end with checkOpen(), since the program may have been closed while their window was up.
 */
#include "app/ProgramScreen.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QString>
#include <QUrl>

#include "core/DataFiles.h"
#include "core/ui/Audio.h"
#include "core/ui/EventPacing.h"

namespace tv::ui {

ProgramScreen::ProgramScreen(Game& game, EventPacing& pacing, Audio& audio)
    : BattleScreen(game, pacing, audio), m_pacing(pacing), m_audio(audio) {}

// With okOnly the box still has two buttons, OK and Ignore; without it Cancel joins them. Any
// answer other than those two counts as Cancel, even when no such button was shown.
GameWindows::IntroAnswer ProgramScreen::AskOkSkipCancel(const std::string& text,
                                                        const std::string& title, MessageIcon icon,
                                                        bool okOnly) {
  int buttons = QMessageBox::Ok | QMessageBox::Ignore;
  if (!okOnly) buttons |= QMessageBox::Cancel;
  // The Ignore button of the game's boxes reads "Пропустить".
  switch (askBox(text, title, icon, buttons, QMessageBox::Ok)) {
    case QMessageBox::Ok:
      return IntroAnswer::Ok;
    case QMessageBox::Ignore:
      return IntroAnswer::Skip;
    default:
      return IntroAnswer::Cancel;
  }
}

ChooserResult ProgramScreen::RunChooser(const ChooserRequest& request) {
  m_pacing.checkOpen();
  ChooserResult result;
  // Without a hook the caller gets a default ChooserResult.
  if (runChooser) result = runChooser(request);
  m_pacing.checkOpen();
  return result;
}

void ProgramScreen::ShowSettings() {
  if (runSettings) runSettings();
  m_pacing.checkOpen();
}

bool ProgramScreen::OpenUrl(const std::string& url) {
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

bool ProgramScreen::MusicAvailable() {
  return m_audio.musicAvailable();
}

void ProgramScreen::PlayMusic(const std::string& path) {
  m_audio.playMusic(FindDataFile(path).string());
}

void ProgramScreen::StopMusic() {
  m_audio.stopMusic();
}

}  // namespace tv::ui

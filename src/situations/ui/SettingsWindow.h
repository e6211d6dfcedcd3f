#pragma once
// The settings window "Настройки": sound and music with their loudness, full screen, the zoom,
// the aids drawn on the field and the tips. Every change holds at once (the rules' ChangeSettings
// tells the program, which applies and keeps it); the window itself decides nothing.
#include <QWidget>

#include "core/Game.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace tv::ui {

class SettingsForm : public QWidget {
  Q_OBJECT

 public:
  explicit SettingsForm(Game& game, QWidget* parent = nullptr);

  QCheckBox* soundBox() const { return m_sound; }
  QSlider* soundVolume() const { return m_soundVolume; }
  QCheckBox* musicBox() const { return m_music; }
  QSlider* musicVolume() const { return m_musicVolume; }
  QCheckBox* fullScreenBox() const { return m_fullScreen; }
  QComboBox* zoomList() const { return m_zoom; }
  QCheckBox* reachBox() const { return m_reach; }
  QCheckBox* gridBox() const { return m_grid; }
  QCheckBox* tipsBox() const { return m_tips; }
  // Forgets the tips already shown, so each is told again.
  QPushButton* tipsAgainButton() const { return m_tipsAgain; }
  QPushButton* closeButton() const { return m_close; }

  // Shows the values again (F11 may change full screen while the window is up).
  void showValues();

 signals:
  void finished();

 protected:
  // Enter and Escape close the window, as in any dialog.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The player changed one value of what the window shows.
  void change(const std::function<void(Preferences&)>& edit);

  Game& m_game;
  bool m_showing = false;
  QCheckBox* m_sound;
  QSlider* m_soundVolume;
  QLabel* m_soundPercent;
  QCheckBox* m_music;
  QSlider* m_musicVolume;
  QLabel* m_musicPercent;
  QCheckBox* m_fullScreen;
  QComboBox* m_zoom;
  QCheckBox* m_reach;
  QCheckBox* m_grid;
  QCheckBox* m_tips;
  QPushButton* m_tipsAgain;
  QPushButton* m_close;
};

// Shows the settings window modally at the zoom; returns when the player has closed it.
void RunSettingsWindow(Game& game, double zoom, QWidget* parent);

}  // namespace tv::ui

/*
 * Shows the player's settings and applies each change at once, with no separate confirmation.
 * Every control's handler gives change() a small edit of a Preferences copy; change() passes the
 * old and new values to ChangeSettings, refreshes the cursor and calls showValues to read the
 * controls back. m_showing keeps that reading back from being taken for new input. Closing the
 * window therefore saves and undoes nothing.
 */
#include "situations/ui/SettingsWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <functional>

#include "control/PlayerInput.h"
#include "core/PlayerSettings.h"
#include "core/ui/MessageBoxes.h"
#include "core/ui/ZoomedDialog.h"

namespace tv::ui {

namespace {

constexpr const char* SettingsTitle = "Настройки";
// The position in this list is the value of Preferences::Zoom: choosing "3×" stores 3, and 0 is
// automatic. A new or moved entry changes what the stored numbers mean.
constexpr const char* ZoomEntries[] = {"автоматически", "1×", "2×", "3×", "4×"};
constexpr int Margin = 10;
constexpr int SliderWidth = 140;

QString percentText(int percent) {
  return QStringLiteral("%1 %").arg(percent);
}

QSlider* volumeSlider(QWidget* parent) {
  auto* slider = new QSlider(Qt::Horizontal, parent);
  // The range matches the percentages of the volume fields: an arrow key moves by 5, a page step
  // by 20.
  slider->setRange(0, 100);
  slider->setSingleStep(5);
  slider->setPageStep(20);
  slider->setFixedWidth(SliderWidth);
  return slider;
}

}  // namespace

SettingsForm::SettingsForm(Game& game, QWidget* parent) : QWidget(parent), m_game(game) {
  setObjectName(QStringLiteral("frmSettings"));
  setWindowTitle(QString::fromUtf8(SettingsTitle));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(Margin, Margin, Margin, Margin);
  grid->setVerticalSpacing(6);

  m_sound = new QCheckBox(QStringLiteral("Звук"), this);
  m_soundVolume = volumeSlider(this);
  m_soundPercent = new QLabel(this);
  m_music = new QCheckBox(QStringLiteral("Музыка"), this);
  m_musicVolume = volumeSlider(this);
  m_musicPercent = new QLabel(this);
  // Keeps the column at least 40 wide even when a text is as short as "5 %".
  for (QLabel* percent : {m_soundPercent, m_musicPercent}) percent->setMinimumWidth(40);
  grid->addWidget(m_sound, 0, 0);
  grid->addWidget(m_soundVolume, 0, 1);
  grid->addWidget(m_soundPercent, 0, 2);
  grid->addWidget(m_music, 1, 0);
  grid->addWidget(m_musicVolume, 1, 1);
  grid->addWidget(m_musicPercent, 1, 2);

  m_fullScreen = new QCheckBox(QStringLiteral("Полный экран (F11)"), this);
  grid->addWidget(m_fullScreen, 2, 0, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("Масштаб:"), this), 3, 0);
  m_zoom = new QComboBox(this);
  for (const char* entry : ZoomEntries) m_zoom->addItem(QString::fromUtf8(entry));
  grid->addWidget(m_zoom, 3, 1, 1, 2, Qt::AlignLeft);

  m_reach = new QCheckBox(QStringLiteral("Показывать, куда можно дойти"), this);
  m_grid = new QCheckBox(QStringLiteral("Показывать клетки поля"), this);
  m_tips = new QCheckBox(QStringLiteral("Подсказки в бою"), this);
  grid->addWidget(m_reach, 4, 0, 1, 3);
  grid->addWidget(m_grid, 5, 0, 1, 3);
  m_tipsAgain = new QPushButton(QStringLiteral("Показать все снова"), this);
  m_tipsAgain->setToolTip(QStringLiteral("Подсказки, которые уже были, покажутся ещё раз"));
  grid->addWidget(m_tips, 6, 0, 1, 2);
  grid->addWidget(m_tipsAgain, 6, 2, Qt::AlignRight);

  m_close = new QPushButton(QStringLiteral("Закрыть"), this);
  m_close->setMinimumWidth(80);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(m_close);
  grid->addLayout(row, 7, 0, 1, 3);

  for (QPushButton* button : {m_tipsAgain, m_close}) GiveCaptionRoom(button);
  // Comes before the connects, so the first values reach no handler, and before adjustSize(), so
  // the percent texts count in the measured size.
  showValues();

  connect(m_sound, &QCheckBox::toggled, this,
          [this](bool on) { change([on](Preferences& p) { p.SoundOn = on; }); });
  connect(m_music, &QCheckBox::toggled, this,
          [this](bool on) { change([on](Preferences& p) { p.MusicOn = on; }); });
  // A slider reports its value while it is being dragged, so the volume follows the handle and
  // change() runs at each new value.
  connect(m_soundVolume, &QSlider::valueChanged, this,
          [this](int v) { change([v](Preferences& p) { p.SoundVolume = v; }); });
  connect(m_musicVolume, &QSlider::valueChanged, this,
          [this](int v) { change([v](Preferences& p) { p.MusicVolume = v; }); });
  connect(m_fullScreen, &QCheckBox::toggled, this,
          [this](bool on) { change([on](Preferences& p) { p.FullScreen = on; }); });
  // currentIndexChanged also has a text overload in some Qt versions; QOverload picks the one with
  // the index, which is the zoom value itself.
  connect(m_zoom, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          [this](int z) { change([z](Preferences& p) { p.Zoom = z; }); });
  connect(m_reach, &QCheckBox::toggled, this,
          [this](bool on) { change([on](Preferences& p) { p.ShowReach = on; }); });
  connect(m_grid, &QCheckBox::toggled, this,
          [this](bool on) { change([on](Preferences& p) { p.ShowGrid = on; }); });
  connect(m_tips, &QCheckBox::toggled, this,
          [this](bool on) { change([on](Preferences& p) { p.TipsOn = on; }); });
  connect(m_tipsAgain, &QPushButton::clicked, this, [this] {
    // Both fields change in one edit, so ChangeSettings sees them together. Tips are switched on
    // as well, even if the player had them off.
    change([](Preferences& p) {
      p.TipsOn = true;
      p.TipsShown.clear();
    });
  });
  connect(m_close, &QPushButton::clicked, this, &SettingsForm::finished);

  // Focus given to the form lands on the close button.
  setFocusProxy(m_close);
  // The size comes from the layout, so it can be fixed only after every row has been added and
  // filled.
  adjustSize();
  setFixedSize(size());
}

void SettingsForm::showValues() {
  // setChecked, setValue and setCurrentIndex emit their signals whenever the value differs.
  // Without the flag each of them would enter change() and from there showValues again, with some
  // controls still holding old values.
  m_showing = true;
  const Preferences shown = ShownSettings(m_game);
  m_sound->setChecked(shown.SoundOn);
  m_soundVolume->setValue(shown.SoundVolume);
  m_soundPercent->setText(percentText(shown.SoundVolume));
  m_music->setChecked(shown.MusicOn);
  m_musicVolume->setValue(shown.MusicVolume);
  m_musicPercent->setText(percentText(shown.MusicVolume));
  m_fullScreen->setChecked(shown.FullScreen);
  m_zoom->setCurrentIndex(shown.Zoom);
  m_reach->setChecked(shown.ShowReach);
  m_grid->setChecked(shown.ShowGrid);
  m_tips->setChecked(shown.TipsOn);
  // With no tip recorded as shown there is nothing to bring back, so the button is disabled.
  m_tipsAgain->setEnabled(!m_game.preferences.TipsShown.empty());
  m_showing = false;
}

// Only the edited field differs between the two copies. Moving the sound slider from 40 to 45
// gives before.SoundVolume 40 and after.SoundVolume 45, with everything else equal.
void SettingsForm::change(const std::function<void(Preferences&)>& edit) {
  if (m_showing) return;
  // Read afresh for each change, so a setting altered elsewhere while the window is open is not
  // overwritten with an older value.
  const Preferences before = ShownSettings(m_game);
  Preferences after = before;
  edit(after);
  ChangeSettings(m_game, before, after);
  // The field's aids follow at once, as after their key.
  RefreshCursor(m_game);
  // Updates the percent texts and the tips button, and puts a control back if ShownSettings
  // reports another value than the one just entered.
  showValues();
}

void SettingsForm::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    // Escape does the same as Enter, since the changes have already been applied.
    case Qt::Key_Escape:
      emit finished();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

// Returns nothing, because the form has passed every change to the game by the time exec() ends.
void RunSettingsWindow(Game& game, double zoom, QWidget* parent) {
  auto* form = new SettingsForm(game);
  ZoomedDialog dialog(form, zoom, parent);
  QObject::connect(form, &SettingsForm::finished, &dialog, &QDialog::accept);
  dialog.exec();
}

}  // namespace tv::ui
